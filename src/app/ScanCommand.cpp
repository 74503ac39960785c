// The window-less scan command: saved pages go through the real scanners,
// one pass per page, and the lists are printed instead of shown.
#include "app/ScanCommand.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

#include "app/ListKeepingView.h"
#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageLoader.h"
#include "sources/SecondSiteScanner.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

constexpr std::string_view kScanFirst = "--scan-first";
constexpr std::string_view kScanSecond = "--scan-second";
constexpr std::string_view kMembers = "--members";
constexpr int kUsageStatus = 2;

constexpr const char* kUsage =
    "usage: spotsieve --scan-first PAGE... --members FILE\n"
    "       spotsieve --scan-second PAGE... --members FILE\n";

// The page fetcher's part played by files: the "URL" is a file name, read as
// bytes and cut at the page capacity as a download would be.
class FilePageLoader final : public PageLoader {
 public:
  explicit FilePageLoader(PageBuffer& page) : m_page(page) {}

  void otevriclust(const std::string& url) override {
    m_page.clear();
    std::ifstream in(url, std::ios::binary);
    char chunk[4096];
    while (in && !m_page.full()) {
      in.read(chunk, sizeof chunk);
      m_page.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
  }

 private:
  PageBuffer& m_page;
};

struct ScanRequest {
  bool firstSite = true;
  std::vector<std::string> pages;
  std::string members;
};

// Parses the command line; returns an error text for a bad one.
std::string parse(const std::vector<std::string>& args, ScanRequest& request) {
  bool modeSeen = false;
  bool membersSeen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kScanFirst || arg == kScanSecond) {
      if (modeSeen) {
        return "give --scan-first or --scan-second once";
      }
      modeSeen = true;
      request.firstSite = arg == kScanFirst;
    } else if (arg == kMembers) {
      if (membersSeen || i + 1 == args.size()) {
        return "give --members FILE once";
      }
      membersSeen = true;
      request.members = args[++i];
    } else if (arg.starts_with("--")) {
      return "unknown option " + arg;
    } else {
      request.pages.push_back(arg);
    }
  }
  if (!modeSeen) {
    return "give --scan-first or --scan-second";
  }
  if (!membersSeen) {
    return "give the member file with --members FILE";
  }
  if (request.pages.empty()) {
    return "give at least one page file";
  }
  return {};
}

void printRows(std::ostream& out, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
    out << '\n';
  }
}

}  // namespace

bool isScanCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == kScanFirst || arg == kScanSecond) {
      return true;
    }
  }
  return false;
}

int runScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ScanRequest request;
  if (const std::string problem = parse(args, request); !problem.empty()) {
    err << "spotsieve: " << problem << '\n' << kUsage;
    return kUsageStatus;
  }

  MemberTable members;
  if (LoadMemberFile(request.members, members) == 0) {
    err << "spotsieve: cannot open the member file " << request.members << '\n';
    return kUsageStatus;
  }
  // Every page is checked before the first pass, so a typing error does not
  // show up halfway through the output.
  for (const std::string& path : request.pages) {
    if (std::filesystem::is_directory(path) || !std::ifstream(path, std::ios::binary)) {
      err << "spotsieve: cannot open the page file " << path << '\n';
      return kUsageStatus;
    }
  }

  PageBuffer page;
  FilePageLoader loader(page);
  ListKeepingView view;
  const SystemClock clock;
  DiagnosticLog log(clock, view);  // stays switched off: nothing is written
  const MessageTable messages;
  FirstSiteScanner first(loader, page, members, log, messages, view);
  SecondSiteScanner second(loader, page, members, messages, view);
  second.resetRemembered();

  const SpotList list = request.firstSite ? SpotList::First : SpotList::Second;
  int pass = 1;
  for (const std::string& path : request.pages) {
    out << "pass " << pass << ": ";
    try {
      const int found = request.firstSite ? first.scan(path) : second.scan(path);
      const int listed = request.firstSite ? first.listedCount() : second.listedCount();
      out << "new " << found << ", listed " << listed << '\n';
      printRows(out, view.rows(list));
    } catch (const std::exception& failure) {
      out << "failed: " << failure.what() << '\n';
    }
    ++pass;
  }
  return 0;
}

}  // namespace spotsieve
