// SPDX-License-Identifier: GPL-3.0-or-later
// The demo feed as the program meets it: a server on 127.0.0.1 fetched with
// the real libcurl client and page fetcher, its pages read by the program's
// own scanners with the shipped demo member file loaded. Both sites give
// hits, each new batch is announced once, every URL the band tables can name
// answers, nothing else does, and the pages stay within the page buffer.
#include "demo/DemoFeed.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "base/DiagnosticLog.h"
#include "demo/DemoMemberFile.h"
#include "demo/SpotPages.h"
#include "fakes/FakeMainView.h"
#include "fakes/FixedClock.h"
#include "fakes/TempDir.h"
#include "members/MemberTable.h"
#include "sources/CurlHttpClient.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SiteUrls.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using namespace std::chrono_literals;
using test::FakeMainView;
using test::FixedClock;
using test::TempDir;

const CurlGlobal kCurl;

std::time_t utc(int year, int month, int day, int hour, int minute) {
  return test::FixedClock::utc(year, month, day, hour, minute);
}

// The path part of a URL the program builds ("http://host/path").
std::string pathOf(const std::string& url) {
  return url.substr(url.find('/', std::string("http://").size()));
}

// Every page path the program's URL building can produce.
std::vector<std::string> everyPagePath() {
  std::vector<std::string> paths;
  SiteUrls urls;
  for (int band = 0; band < kFirstSiteBandCount; ++band) {
    urls.zmenamodu(band);
    paths.push_back(pathOf(urls.firstSiteUrl()));
  }
  for (int count = 0; count < kSpotCountCount; ++count) {
    for (int band = 0; band < kSecondSiteBandCount; ++band) {
      urls.rgpasmoClick(band, count);
      paths.push_back(pathOf(urls.secondSiteUrl()));
    }
  }
  return paths;
}

long memberSpots(const std::vector<DemoSpot>& spots) {
  return std::count_if(spots.begin(), spots.end(), [](const DemoSpot& spot) { return spot.member; });
}

struct Response {
  long status = 0;
  std::string body;
};

// A plain GET through the program's HTTP client, whatever the status.
Response get(const std::string& url) {
  CurlHttpClient http;
  Response response;
  if (!http.open("demo test") || !http.openUrl(url) || !http.queryStatusCode(response.status)) {
    return response;
  }
  std::string chunk(4096, '\0');
  std::size_t received = 0;
  while (http.read(chunk.data(), chunk.size(), received) && received > 0) {
    response.body.append(chunk.data(), received);
  }
  http.closeRequest();
  http.closeRoot();
  return response;
}

class DemoFeedTest : public ::testing::Test {
 protected:
  explicit DemoFeedTest(std::time_t start = utc(2024, 5, 17, 12, 0)) : feed(optionsFrom(start)) {
    EXPECT_GT(LoadMemberFile(SPOTSIEVE_DEMO_MEMBERS, members), 1);
    EXPECT_TRUE(feed.start());
  }

  DemoFeedOptions optionsFrom(std::time_t start) {
    DemoFeedOptions options;
    options.memberCalls = loadDemoMemberCalls(SPOTSIEVE_DEMO_MEMBERS).value_or(std::vector<std::string>{});
    options.startTime = start;
    options.now = [this] {
      return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_ticks.load()));
    };
    return options;
  }
  void stepClock(std::chrono::steady_clock::duration step) { m_ticks += step.count(); }

  std::string url(const std::string& path) const { return "http://" + feed.firstHost() + path; }
  int scanFirst(const std::string& path) { return first.scan(fetcher, url(path)); }
  int scanSecond(const std::string& path) { return second.scan(fetcher, url(path)); }

  // The feed's pacing clock, stepped by hand; the server threads read it.
  std::atomic<std::chrono::steady_clock::rep> m_ticks{0};
  MemberTable members;
  DemoFeed feed;

  TempDir dir;
  FixedClock clock;
  FakeMainView view;
  MessageTable messages;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};
  PageBuffer page;
  CurlHttpClient http;
  PageFetcher fetcher{http, page, log, messages};
  FirstSiteScanner first{page, members, log, messages};
  SecondSiteScanner second{page, members};
};

TEST_F(DemoFeedTest, BothSitesGiveHitsOnTheFirstPass) {
  const long firstHits = memberSpots(feed.spots().newest(0, kFirstSitePageSpots));
  const long secondHits = memberSpots(feed.spots().newest(0, kSecondSiteLargePageSpots));
  ASSERT_GT(firstHits, 0);
  EXPECT_EQ(scanFirst("/html/last.html"), firstHits);
  EXPECT_EQ(scanSecond("/top_250_ALL.html"), secondHits);
  EXPECT_EQ(view.error, "");

  // The newest member spot heads both lists.
  const std::vector<DemoSpot> newest = feed.spots().newest(0, kFirstSitePageSpots);
  const auto top = std::find_if(newest.begin(), newest.end(), [](const DemoSpot& s) { return s.member; });
  const std::vector<Spot> shown = *feed.spots().firstSiteSpots("last", 0);
  EXPECT_EQ(first.listedRows().front(),
            firstSiteLineText(shown[static_cast<std::size_t>(top - newest.begin())]));
  EXPECT_TRUE(second.listedRows().front().ends_with(shown.front().time));
}

struct StartCase {
  const char* name;
  std::time_t start;
};

class DemoFeedBatchTest : public DemoFeedTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  DemoFeedBatchTest() : DemoFeedTest(GetParam().start) {}
};

TEST_P(DemoFeedBatchTest, EachNewBatchIsAnnouncedOnceOnTheNextPass) {
  ASSERT_GT(scanFirst("/html/last.html"), 0);
  ASSERT_GT(scanSecond("/top_50_ALL.html"), 0);
  for (long batch = 1; batch <= 3; ++batch) {
    SCOPED_TRACE(batch);
    feed.addBatch();
    ASSERT_EQ(feed.newestBatch(), batch);
    const std::vector<DemoSpot> added = feed.spots().batch(batch);
    EXPECT_EQ(scanFirst("/html/last.html"), memberSpots(added));
    EXPECT_EQ(scanSecond("/top_50_ALL.html"), memberSpots(added));

    // The new member lines are the ones now on top of the first list.
    const std::vector<Spot> shown = *feed.spots().firstSiteSpots("last", batch);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < added.size(); ++i) {
      if (added[i].member) {
        expected.push_back(firstSiteLineText(shown[i]));
      }
    }
    const std::vector<std::string> listed = first.listedRows();
    ASSERT_GE(listed.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + expected.size()), expected);

    // Without a new batch nothing is new.
    EXPECT_EQ(scanFirst("/html/last.html"), 0);
    EXPECT_EQ(scanSecond("/top_50_ALL.html"), 0);
  }
}

// The new batches cross midnight, the end of February and the turn of the year.
INSTANTIATE_TEST_SUITE_P(OverTheCalendar, DemoFeedBatchTest,
                         ::testing::Values(StartCase{"Noon", utc(2024, 5, 17, 12, 0)},
                                           StartCase{"Midnight", utc(2024, 5, 17, 23, 58)},
                                           StartCase{"LeapDay", utc(2024, 2, 29, 23, 59)},
                                           StartCase{"NewYear", utc(2023, 12, 31, 23, 58)}),
                         [](const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; });

TEST_F(DemoFeedTest, EveryPageTheUrlsCanNameAnswersAndScans) {
  for (const std::string& path : everyPagePath()) {
    SCOPED_TRACE(path);
    const bool firstSite = path.starts_with("/html/");
    const std::size_t spots = firstSite                      ? kFirstSitePageSpots
                              : path.starts_with("/top_50_") ? kSecondSiteSmallPageSpots
                                                             : kSecondSiteLargePageSpots;
    const long hits = memberSpots(feed.spots().newest(0, spots));
    first.setLastSpotTime(-1);
    second.resetRemembered();
    if (firstSite) {
      EXPECT_EQ(scanFirst(path), hits);
    } else {
      EXPECT_EQ(scanSecond(path), hits);
    }
    EXPECT_EQ(get(url(path)).status, 200);
  }
  EXPECT_EQ(view.error, "");
}

TEST_F(DemoFeedTest, AnyOtherPathIsNotFound) {
  const char* const paths[] = {"/",
                               "/html/",
                               "/html/.html",
                               "/html/ALL.html",
                               "/html/last.htm",
                               "/html/last.html/x",
                               "/top_50_all.html",
                               "/top_100_ALL.html",
                               "/top_250_last.html",
                               "/top_ALL.html",
                               "/index.html"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(get(url(path)).status, 404);
  }
}

TEST_F(DemoFeedTest, PagesStayWithinThePageBufferAfterManyBatches) {
  for (int i = 0; i < 20000; ++i) {  // about two weeks of spot time
    feed.addBatch();
  }
  for (const std::string& path : everyPagePath()) {
    SCOPED_TRACE(path);
    const Response response = get(url(path));
    EXPECT_EQ(response.status, 200);
    EXPECT_LE(response.body.size(), kPageTextCapacity);
    EXPECT_EQ(response.body, feed.page(path));
  }
}

TEST_F(DemoFeedTest, BatchesArriveWithTime) {
  EXPECT_EQ(feed.newestBatch(), 0);
  stepClock(kDemoBatchInterval * 3 - 1ms);
  EXPECT_EQ(feed.newestBatch(), 2);
  stepClock(1ms);
  EXPECT_EQ(feed.newestBatch(), 3);
  feed.addBatch();
  EXPECT_EQ(feed.newestBatch(), 4);
  // Four minutes after the start, on the page.
  EXPECT_NE(get(url("/top_50_ALL.html")).body.find("17 May 12:04&nbsp;"), std::string::npos);
}

TEST_F(DemoFeedTest, StartsOnAGivenPortOrSaysItCannot) {
  const int port = feed.port();
  EXPECT_GT(port, 0);
  EXPECT_EQ(feed.firstHost(), "127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(feed.secondHost(), feed.firstHost());
  EXPECT_FALSE(feed.start());  // already running

  DemoFeed other(DemoFeedOptions{});
  EXPECT_FALSE(other.start(port));
  EXPECT_FALSE(other.running());
  EXPECT_EQ(other.port(), 0);

  feed.stop();
  EXPECT_FALSE(feed.running());
  EXPECT_EQ(get("http://127.0.0.1:" + std::to_string(port) + "/html/last.html").status, 0);
  ASSERT_TRUE(other.start(port));
  EXPECT_EQ(other.port(), port);
  EXPECT_EQ(get("http://127.0.0.1:" + std::to_string(port) + "/html/last.html").status, 200);
}

// Clients that connect and send nothing each hold a worker; the program's
// own request is answered while all of them are still connected, that is
// without waiting for any of them to time out.
TEST_F(DemoFeedTest, IdleClientsDoNotStarveTheOthers) {
  constexpr int kIdleClients = 50;
  std::vector<int> idle;
  for (int i = 0; i < kIdleClients; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(feed.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    idle.push_back(fd);
  }
  EXPECT_EQ(get(url("/html/last.html")).status, 200);
  int stillOpen = 0;
  for (const int fd : idle) {
    char byte = 0;
    const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    stillOpen += got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
    ::close(fd);
  }
  EXPECT_EQ(stillOpen, kIdleClients);
}

// The feed runs inside the program, whose standard output must still end it
// when the reader goes away: the server leaves the disposition of SIGPIPE as
// it found it.
TEST(DemoFeedSignalTest, LeavesSigpipeAsItFoundIt) {
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &before), 0);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ASSERT_EQ(::sigaction(SIGPIPE, &byDefault, nullptr), 0);
  {
    DemoFeed feed(DemoFeedOptions{});
    ASSERT_TRUE(feed.start());
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  ::sigaction(SIGPIPE, &before, nullptr);
}

}  // namespace
}  // namespace spotsieve
