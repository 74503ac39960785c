// SPDX-License-Identifier: GPL-3.0-or-later
// The state log's lines about the sites: a reason when it is new, one line
// when the site works again, nothing while nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polling/SiteProblemLog.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

PassReport working() {
  PassReport pass;
  pass.ran = pass.fetched = pass.scanned = pass.readable = true;
  pass.url = "http://first.example/html/last.html";
  return pass;
}

PassReport unreachable(TransferFailure failure) {
  PassReport pass;
  pass.ran = true;
  pass.transfer = failure;
  pass.url = "http://first.example/html/last.html";
  return pass;
}

CycleReport firstSite(const PassReport& pass) {
  CycleReport cycle;
  cycle.first = pass;
  return cycle;
}

TEST(SiteProblemLogTest, TellsANewReasonOnceAndTheRecoveryOnce) {
  MessageTable messages;
  messages.setLanguageIndex(kEnglish);
  std::vector<std::string> lines;
  SiteProblemLog log([&lines](const std::string& line) { lines.push_back(line); });

  log.record(firstSite(working()), messages);
  EXPECT_TRUE(lines.empty());
  for (int cycle = 0; cycle < 3; ++cycle) {
    log.record(firstSite(unreachable(TransferFailure::kHostNotFound)), messages);
  }
  log.record(firstSite(unreachable(TransferFailure::kTimedOut)), messages);
  log.record(CycleReport{}, messages);  // neither site chosen: says nothing
  log.record(firstSite(working()), messages);
  log.record(firstSite(working()), messages);

  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].rfind("first site: ", 0), 0U) << lines[0];
  EXPECT_NE(lines[0].find("(http://first.example/html/last.html)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1], lines[0]);
  EXPECT_EQ(lines[1].rfind("first site: ", 0), 0U) << lines[1];
  EXPECT_EQ(lines[2], "first site: works again");
}

}  // namespace
}  // namespace spotsieve
