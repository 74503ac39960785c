// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the first site's page. Passes over it, from the
// start-up state and with remembered times, must not crash, overrun or hang,
// and what they list must keep to the table limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/ListKeepingView.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "texts/MessageTable.h"

namespace {

using namespace spotsieve;

using fuzz::check;
using fuzz::NoLoader;

void checkPass(int found, const FirstSiteScanner& scanner) {
  check(found >= 0 && found <= kNewLinesRows);
  check(scanner.listedCount() >= 0 && scanner.listedCount() <= kListedRows);
  const std::vector<std::string> listed = scanner.listedRows();
  check(listed.size() == static_cast<std::size_t>(scanner.listedCount()));
  for (const std::string& row : listed) {
    check(row.size() <= kLineTextChars);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PageBuffer page;
  page.append(reinterpret_cast<const char*>(data), size);
  NoLoader loader;
  ListKeepingView view;
  const SystemClock clock;
  DiagnosticLog log(clock, view, "/dev/null");
  // The log and the diagnostic copies cost a file open per line: only some
  // inputs take that path.
  log.setEnabled(size > 0 && data[0] == 'L');
  const MessageTable messages;
  MemberTable members;
  members.replace({"OK1ABC", "OK2XYZ", "OK1RR", "OK1ABC", "DL1AA"});
  FirstSiteScanner scanner(page, members, log, messages);
  scanner.setDiagnosticFiles("/dev/null", "/dev/null");

  checkPass(scanner.scan(loader, "first"), scanner);
  checkPass(scanner.scan(loader, "again"), scanner);

  // A remembered time taken from the input, so the old-line and year-wrap
  // paths see all kinds of values.
  int remembered = 0;
  std::memcpy(&remembered, data, std::min(size, sizeof remembered));
  scanner.setLastSpotTime(remembered);
  checkPass(scanner.scan(loader, "remembered"), scanner);
  return 0;
}
