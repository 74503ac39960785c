// SPDX-License-Identifier: GPL-3.0-or-later
// Why nothing shows: each site's reason beside its list after a cycle, in
// words the user can act on, and the built-in hosts told as not set up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::at;
using test::ProgramHarness;

const SiteHosts kHosts{"first.test", "second.test", "start.test"};
const std::string kFirstUrl = "http://first.test/html/last.html";
const std::string kSecondUrl = "http://start.test/top_250_ALL.html";

std::string cp(const char* utf8) {
  return utf8ToCp1250(utf8);
}

struct FailureCase {
  const char* name;
  std::function<void(test::UrlPageClient&)> serve;  // what both sites give
  const char* firstReason;                          // Czech, as the view shows it
  const char* secondReason;
};

const FailureCase kFailures[] = {
    {"host not found", [](test::UrlPageClient&) {}, "server nenalezen", "server nenalezen"},
    {"connection refused",
     [](test::UrlPageClient& http) {
       http.failWith(kFirstUrl, TransferFailure::kRefused);
       http.failWith(kSecondUrl, TransferFailure::kRefused);
     },
     "spojení odmítnuto", "spojení odmítnuto"},
    {"timed out",
     [](test::UrlPageClient& http) {
       http.failWith(kFirstUrl, TransferFailure::kTimedOut);
       http.failWith(kSecondUrl, TransferFailure::kTimedOut);
     },
     "server neodpovídá (čas vypršel)", "server neodpovídá (čas vypršel)"},
    {"any other failure to connect",
     [](test::UrlPageClient& http) {
       http.failWith(kFirstUrl, TransferFailure::kOther);
       http.failWith(kSecondUrl, TransferFailure::kOther);
     },
     "nelze se spojit", "nelze se spojit"},
    {"HTTP 404",
     [](test::UrlPageClient& http) {
       http.serve(kFirstUrl, "<html>Not found</html>", 404);
       http.serve(kSecondUrl, "<html>Not found</html>", 404);
     },
     "server odpověděl HTTP 404", "server odpověděl HTTP 404"},
    {"a body that breaks off",
     [](test::UrlPageClient& http) {
       http.serve(kFirstUrl, firstSitePage({{"OK1ABC", at(14, 3)}}));
       http.serve(kSecondUrl, secondSitePage({{"OK1ABC", at(14, 3)}}));
       http.breakAfter(kFirstUrl);
       http.breakAfter(kSecondUrl);
     },
     "stahování přerušeno", "stahování přerušeno"},
    {"a page without what the scan reads",
     [](test::UrlPageClient& http) {
       http.serve(kFirstUrl, "<html><body>We moved.</body></html>");
       http.serve(kSecondUrl, "<html><body>We moved.</body></html>");
     },
     "stránka nemá řádky spotů", "stránka nemá tabulku spotů"},
};

TEST(SiteProblemsTest, EachKindOfFailureReachesTheViewInItsOwnWords) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    ProgramHarness h(kHosts);
    h.members("1;OK1ABC;Jan\n");
    c.serve(h.http);
    h.start();
    h.press(ControlEvent::startovacitlacitkoClick);
    EXPECT_EQ(h.view.firstProblem, cp(c.firstReason));
    EXPECT_EQ(h.view.secondProblem, cp(c.secondReason));
    EXPECT_EQ(h.view.firstHealth, "");  // the health mark still waits for three cycles
  }
}

TEST(SiteProblemsTest, AFailureAfterAGoodCycleTellsWhenTheSiteLastWorked) {
  ProgramHarness h(kHosts);
  h.members("1;OK1ABC;Jan\n");
  h.http.serve(kFirstUrl, firstSitePage({{"OK1ABC", at(14, 3)}}));
  h.http.serve(kSecondUrl, secondSitePage({{"OK1ABC", at(14, 3)}}));
  h.start();
  h.press(ControlEvent::startovacitlacitkoClick);
  EXPECT_EQ(h.view.firstProblem, "");
  EXPECT_EQ(h.view.secondProblem, "");

  h.http.serve(kSecondUrl, "gone", 503);
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.firstProblem, "");
  EXPECT_EQ(h.view.secondProblem, cp("server odpověděl HTTP 503 – naposledy v pořádku 14:05"));

  // Told in the language chosen meanwhile; the first good cycle clears it.
  h.controls.setItemIndex(ItemControl::rgjazyk, kEnglish);
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.secondProblem, "the server answered HTTP 503 \x96 last good 14:05");
  h.http.serve(kSecondUrl, secondSitePage({{"OK1ABC", at(14, 3)}}));
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.secondProblem, "");
}

// The built-in hosts never resolve: the user is told that the sites are not
// set up and where to set them, from the start and after each cycle, and
// the error line no longer blames the internet.
TEST(SiteProblemsTest, TheBuiltInHostsAreToldAsNotConfigured) {
  ProgramHarness h;  // the built-in hosts
  h.members("1;OK1ABC;Jan\n");
  h.start();
  const std::string notConfigured = cp("web není nastaven: menu File > Weby…");
  EXPECT_EQ(h.view.firstProblem, notConfigured);
  EXPECT_EQ(h.view.secondProblem, notConfigured);

  h.press(ControlEvent::startovacitlacitkoClick);
  EXPECT_EQ(h.view.firstProblem, notConfigured);
  EXPECT_EQ(h.view.secondProblem, notConfigured);
  EXPECT_EQ(h.view.error, "dx.ham-radio.example: " + notConfigured);
  EXPECT_EQ(h.view.error.find(cp("asi nejde internet")), std::string::npos);
}

}  // namespace
}  // namespace spotsieve
