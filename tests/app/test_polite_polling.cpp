// SPDX-License-Identifier: GPL-3.0-or-later
// Cycle after cycle against two real local sites through the real libcurl
// clients, one per site as the program has them: the connection to each
// site is kept, an unchanged page comes as 304 Not Modified, and the lists
// and alerts are exactly those of sites that send every page whole each
// time, whether the two downloads run one after the other or at once. Each
// cycle's cost goes to the state log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "fakes/SpotSite.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {
namespace {

using test::at;
using test::ProgramHarness;
using test::SpotSite;
using test::TempDir;

const CurlGlobal kCurl;

constexpr const char* kFirstPath = "/html/last.html";
constexpr const char* kSecondPath = "/top_250_ALL.html";
constexpr int kCycles = 5;

const std::vector<Spot> kSpots = {{"OK1ABC", at(9, 30)}, {"W1AW", at(9, 29)}, {"OK2DEF", at(9, 28)}};
const std::vector<Spot> kMoreSpots = {{"OK2DEF/P", at(9, 41)}, {"OK1ABC", at(9, 30)}, {"W1AW", at(9, 29)}};

// What a cycle showed and announced.
struct Outcome {
  std::vector<std::string> firstRows;
  int firstNew = 0;
  std::vector<std::string> secondRows;
  int secondNew = 0;
  int alerts = 0;
  bool bothFetched = false;
  bool operator==(const Outcome&) const = default;
};

// Five cycles, and what the servers saw of them.
struct Polled {
  std::vector<Outcome> outcomes;
  std::vector<int> firstStatuses;
  std::vector<int> secondStatuses;
  std::size_t firstConnections = 0;
  std::size_t secondConnections = 0;
  std::vector<std::string> stateLines;
};

struct PollCase {
  const char* name;
  std::function<void(SpotSite&)> setUp;
  // Before the cycle of this number (from 0), both pages change.
  int changeBefore;
  std::vector<int> statuses;
  std::size_t connections;
};

void PrintTo(const PollCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&part](const std::string& line) { return line.find(part) != std::string::npos; });
  return found;
}

Polled poll(const PollCase& c, SpotSite::Validators validators, WorkerMode mode = WorkerMode::kInline) {
  SpotSite first;
  SpotSite second;
  for (SpotSite* site : {&first, &second}) {
    site->sendValidators(validators);
    c.setUp(*site);
  }
  first.serve(kFirstPath, firstSitePage(kSpots));
  second.serve(kSecondPath, secondSitePage(kSpots));
  CurlHttpClient http;
  CurlHttpClient secondHttp;
  ProgramHarness harness(SiteHosts{first.host(), second.host(), second.host()}, &http);
  harness.secondSiteHttp = &secondHttp;
  harness.workMode = mode;
  harness.stateLogPath = harness.dir.file("state/spotsieve.log");
  harness.members("1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
  std::vector<CycleReport> reports;
  harness.program().addCycleListener([&reports](const CycleReport& report) { reports.push_back(report); });
  harness.start();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    if (cycle == c.changeBefore) {
      first.serve(kFirstPath, firstSitePage(kMoreSpots));
      second.serve(kSecondPath, secondSitePage(kMoreSpots));
    }
    harness.press(cycle == 0 ? ControlEvent::startovacitlacitkoClick : ControlEvent::kuk);
  }
  Polled polled;
  for (const CycleReport& report : reports) {
    polled.outcomes.push_back(Outcome{report.first.rows, report.first.newCount, report.second.rows,
                                      report.second.newCount, report.alertCount,
                                      report.first.fetched && report.second.fetched});
  }
  for (const auto& [site, statuses] :
       {std::pair{&first, &polled.firstStatuses}, std::pair{&second, &polled.secondStatuses}}) {
    for (const SpotSite::Exchange& exchange : site->exchanges()) {
      statuses->push_back(exchange.status);
    }
  }
  polled.firstConnections = first.connections();
  polled.secondConnections = second.connections();
  polled.stateLines = linesOf(TempDir::read(harness.stateLogPath));
  return polled;
}

const PollCase kPollCases[] = {
    {"unchanged pages come once, over one connection per site",
     [](SpotSite&) {},
     kCycles,
     {200, 304, 304, 304, 304},
     1},
    {"a page that changes is fetched again", [](SpotSite&) {}, 2, {200, 304, 200, 304, 304}, 1},
    {"sites that close each connection still answer every cycle",
     [](SpotSite& site) { site.closeAfterEachAnswer(); },
     3,
     {200, 304, 304, 200, 304},
     kCycles},
};

class PolitePollingTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(PolitePollingTest, CyclesShowWhatWholePagesWouldShow) {
  const PollCase& c = GetParam();
  const Polled polite = poll(c, SpotSite::Validators::kBoth);
  const Polled whole = poll(c, SpotSite::Validators::kNone);
  const Polled atOnce = poll(c, SpotSite::Validators::kBoth, WorkerMode::kThread);

  ASSERT_EQ(polite.outcomes.size(), static_cast<std::size_t>(kCycles));
  EXPECT_EQ(polite.outcomes, whole.outcomes);
  // Not a comparison of two empty runs: the first cycle found both members.
  EXPECT_EQ(polite.outcomes[0].firstNew, 2);
  EXPECT_EQ(polite.outcomes[0].secondNew, 2);
  for (const Outcome& outcome : polite.outcomes) {
    EXPECT_TRUE(outcome.bothFetched);
  }
  EXPECT_EQ(polite.firstStatuses, c.statuses);
  EXPECT_EQ(polite.secondStatuses, c.statuses);
  EXPECT_EQ(whole.firstStatuses, std::vector<int>(kCycles, 200));
  EXPECT_EQ(polite.firstConnections, c.connections);
  EXPECT_EQ(polite.secondConnections, c.connections);
  // Both downloads at once, on threads: the same cycles, the same requests.
  EXPECT_EQ(atOnce.outcomes, polite.outcomes);
  EXPECT_EQ(atOnce.firstStatuses, c.statuses);
  EXPECT_EQ(atOnce.secondStatuses, c.statuses);
  EXPECT_EQ(atOnce.firstConnections, c.connections);
  EXPECT_EQ(atOnce.secondConnections, c.connections);

  // The state log holds one cost line per cycle, and no site failure.
  EXPECT_EQ(linesWith(polite.stateLines, " site: "), std::vector<std::string>{});
  const std::vector<std::string> costs = linesWith(polite.stateLines, " cost: ");
  ASSERT_EQ(costs.size(), static_cast<std::size_t>(kCycles)) << ::testing::PrintToString(polite.stateLines);
  const std::string kept = c.connections == 1 ? "kept" : "new";
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE(cycle);
    const std::string state = c.statuses[cycle] == 304 ? "unchanged \\(304\\)" : "new page";
    const std::string connection = cycle == 0 ? "new" : kept;
    const std::string part = state + ", ([0-9]+) bytes, " + connection + " connection";
    const std::regex line(".* cost: ([0-9]+) bytes; first site " + part + "; second site " + part);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(costs[cycle], match, line)) << costs[cycle];
    EXPECT_EQ(std::stoul(match[1]), std::stoul(match[2]) + std::stoul(match[3]));
  }
}

INSTANTIATE_TEST_SUITE_P(FiveCycles, PolitePollingTest, ::testing::ValuesIn(kPollCases),
                         [](const ::testing::TestParamInfo<PollCase>& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                               name += *c;
                             }
                           }
                           return name;
                         });

// The second site's page is on its way while the first site's is still
// coming: a first site that stalls in the middle of its page holds up
// nothing of the second's download.
TEST(SiteClientsTest, TheSecondPageIsAskedForWhileTheFirstIsStillComing) {
  SpotSite first;
  SpotSite second;
  first.serve(kFirstPath, firstSitePage(kSpots));
  second.serve(kSecondPath, secondSitePage(kSpots));
  // Longer than the wait below: a second request that only follows the
  // first page could not come in time.
  first.stallMidBody(kFirstPath, std::chrono::seconds(30));
  CurlHttpClient http;
  CurlHttpClient secondHttp;
  {
    ProgramHarness harness(SiteHosts{first.host(), second.host(), second.host()}, &http);
    harness.secondSiteHttp = &secondHttp;
    harness.workMode = WorkerMode::kThread;
    harness.members("1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    harness.start();
    harness.handle(ControlEvent::startovacitlacitkoClick);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((second.requests().empty() || first.stallsBegun() == 0) &&
           std::chrono::steady_clock::now() < deadline) {
      harness.loop.runOnce(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(first.stallsBegun(), 1);
    EXPECT_EQ(second.requests(), std::vector<std::string>{kSecondPath});
    // The program ends here, in the middle of the first page: its download
    // is cancelled and nothing waits for the stall to end.
  }
  EXPECT_EQ(first.requests(), std::vector<std::string>{kFirstPath});
}

}  // namespace
}  // namespace spotsieve
