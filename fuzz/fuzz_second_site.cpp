// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the second site's page (longer inputs are cut at
// the page capacity, as a download is). A scan either reads the table or
// raises PageFormatError leaving its state as it was; a cut page never fails
// for the table end it lost. It never crashes, overruns or hangs, and its
// lines keep to their columns.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SpotTime.h"

namespace {

using namespace spotsieve;

using fuzz::check;
using fuzz::NoLoader;

void scanOnce(SecondSiteScanner& scanner, PageLoader& loader, const PageBuffer& page) {
  const int lastSpotTime = scanner.lastSpotTime();
  const int rowCount = scanner.rowCount();
  const std::vector<std::string> history = scanner.history();
  try {
    const int taken = scanner.scan(loader, "page");
    check(taken >= 0 && taken <= kNewLinesRows);
    check(scanner.rowCount() >= 0 && scanner.rowCount() <= kListedRows);
    const std::vector<std::string> listed = scanner.listedRows();
    check(listed.size() == static_cast<std::size_t>(scanner.rowCount()));
    for (const std::string& row : listed) {
      check(row.size() >= kTimeColumn + kSecondSiteTimeChars && row.size() <= kTimeColumn + kRowFieldChars);
    }
  } catch (const PageFormatError& failure) {
    check(!page.cut() || std::string_view(failure.what()) != "no \"</table>\" in the page");
    check(scanner.lastSpotTime() == lastSpotTime && scanner.rowCount() == rowCount);
    check(scanner.history() == history);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PageBuffer page;
  page.append(reinterpret_cast<const char*>(data), size);
  NoLoader loader;
  MemberTable members;
  members.replace({"OK1ABC", "OK2XYZ", "OK1RR", "OK1ABC", "DL1AA"});
  SecondSiteScanner scanner(page, members);

  scanOnce(scanner, loader, page);
  scanOnce(scanner, loader, page);
  int remembered = 0;
  std::memcpy(&remembered, data, std::min(size, sizeof remembered));
  scanner.setLastSpotTime(remembered);
  scanOnce(scanner, loader, page);
  return 0;
}
