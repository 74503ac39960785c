// SPDX-License-Identifier: GPL-3.0-or-later
// The Sites dialog's Test, on scanners of its own: the page goes through the
// same fetch and the same walk as in a cycle, with no members, so nothing of
// the cycle's state is touched.
#include "app/SiteCheck.h"

#include "base/DiagnosticLog.h"
#include "base/ErrorLine.h"
#include "members/MemberTable.h"
#include "polling/PassProblem.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageFetcher.h"
#include "sources/SecondSiteScanner.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

// The test's log is never switched on: nothing is shown or written.
class NoErrorLine final : public ErrorLine {
 public:
  void setErrorText(const std::string&) override {}
};

}  // namespace

std::string checkSitePage(HttpClient& http, const MessageTable& messages, const Clock& clock, SiteRole role,
                          const std::string& url) {
  PageFetch fetch = fetchPage(http, messages, url);
  PassReport pass;
  pass.ran = true;
  pass.fetched = fetch.ok;
  pass.transfer = fetch.transfer;
  pass.status = fetch.status;
  pass.url = url;
  PageBuffer page;
  std::swap(page, fetch.page);
  const MemberTable noMembers;
  const SpotList list = role == SiteRole::kFirst ? SpotList::First : SpotList::Second;
  int found = 0;
  if (pass.fetched) {
    if (list == SpotList::First) {
      NoErrorLine noErrors;
      DiagnosticLog noLog(clock, noErrors, std::string());
      FirstSiteScanner scanner(page, noMembers, noLog, messages);
      static_cast<void>(scanner.readPage());
      found = scanner.linesSeen();
      pass.readable = found > 0;
    } else {
      SecondSiteScanner scanner(page, noMembers);
      try {
        static_cast<void>(scanner.readPage());
        found = scanner.rowsSeen();
        pass.readable = true;
      } catch (const PageFormatError&) {
        pass.readable = false;
      }
    }
  }
  const std::string problem = passProblemText(pass, list, messages);
  if (!problem.empty()) {
    return problem;
  }
  return filledRow(
      messages.text(list == SpotList::First ? MessageRow::kSpotLinesFound : MessageRow::kTableRowsFound),
      std::to_string(found));
}

}  // namespace spotsieve
