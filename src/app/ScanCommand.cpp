// SPDX-License-Identifier: GPL-3.0-or-later
// The window-less scan command: saved pages go through the real scanners,
// one pass per page, and the lists are printed instead of shown.
#include "app/ScanCommand.h"

#include <exception>
#include <map>
#include <ostream>
#include <utility>

#include "app/CommandLine.h"
#include "app/ListKeepingView.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "base/FileRead.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SecondSiteScanner.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

constexpr int kUsageStatus = 2;

// A saved page may be longer than the page capacity (it is cut as a download
// would be), but a file larger than this is no saved page.
constexpr std::size_t kPageFileMaxBytes = std::size_t{16} * 1024 * 1024;

// The page fetcher's part played by files: the "URL" is a file name whose
// bytes were read before the first pass (once, so a pipe can be given too),
// and the page is cut at the capacity as a download would be.
class FilePageLoader final : public PageLoader {
 public:
  FilePageLoader(PageBuffer& page, const std::map<std::string, std::string>& files)
      : m_page(page), m_files(files) {}

  void otevriclust(const std::string& url) override {
    m_page.clear();
    if (const auto file = m_files.find(url); file != m_files.end()) {
      m_page.append(file->second.data(), file->second.size());
    }
  }

 private:
  PageBuffer& m_page;
  const std::map<std::string, std::string>& m_files;
};

void printRows(std::ostream& out, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
    out << '\n';
  }
}

}  // namespace

int runScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandLine line = readScanCommand(args);
  if (!line.error.empty()) {
    err << "spotsieve: " << line.error << '\n' << usageAfterError(line);
    return kUsageStatus;
  }
  return runScan(line.scan, out, err);
}

int runScan(const ScanArguments& request, std::ostream& out, std::ostream& err) {
  MemberTable members;
  if (const MemberFileLoad load = LoadMemberFile(request.members, members, FileKinds::kRegularOrPipe);
      load.result == 0) {
    err << "spotsieve: cannot load the member file " << request.members << ": " << load.problem << '\n';
    return kUsageStatus;
  }
  // Every page is read before the first pass, so a typing error does not
  // show up halfway through the output. A name given twice is read once.
  std::map<std::string, std::string> files;
  for (const std::string& path : request.pages) {
    if (files.count(path) != 0) {
      continue;
    }
    FileReadResult file = readWholeFile(path, kPageFileMaxBytes, FileKinds::kRegularOrPipe);
    if (!file.ok()) {
      err << "spotsieve: cannot load the page file " << path << ": " << describe(file.status) << '\n';
      return kUsageStatus;
    }
    files.emplace(path, std::move(file.bytes));
  }

  PageBuffer page;
  FilePageLoader loader(page, files);
  ListKeepingView view;
  const SystemClock clock;
  DiagnosticLog log(clock, view);  // stays switched off: nothing is written
  const MessageTable messages;
  FirstSiteScanner first(page, members, log, messages);
  SecondSiteScanner second(page, members);
  second.resetRemembered();

  int pass = 1;
  for (const std::string& path : request.pages) {
    out << "pass " << pass << ": ";
    try {
      const int found = request.firstSite ? first.scan(loader, path) : second.scan(loader, path);
      const int listed = request.firstSite ? first.listedCount() : second.listedCount();
      out << "new " << found << ", listed " << listed << '\n';
      printRows(out, request.firstSite ? first.listedRows() : second.listedRows());
    } catch (const std::exception& failure) {
      out << "failed: " << failure.what() << '\n';
    }
    ++pass;
  }
  return 0;
}

}  // namespace spotsieve
