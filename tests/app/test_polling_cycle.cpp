// SPDX-License-Identifier: GPL-3.0-or-later
// The polling cycle on the program core with fakes: Start, the cycle's
// counts and alerts, the choice of sites, every failure row with the timers
// re-armed after it, the period, and a Start nested in a running cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "fakes/WavImages.h"
#include "polling/WavFile.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::at;
using test::ProgramHarness;
using test::RecordingSoundOutput;

const SiteHosts kHosts{"first.test", "second.test", "start.test"};
const std::string kFirstUrl = "http://first.test/html/last.html";
const std::string kSecondUrl = "http://start.test/top_250_ALL.html";
const std::string kMembers = "1;OK1ABC;Jan\n2;OK2DEF;Eva\n3;OK3GHI;Petr\n";

std::string cp(const char* utf8) {
  return utf8ToCp1250(utf8);
}

// Three member spots and a stranger on each site.
std::vector<Spot> spots() {
  return {{"OK1ABC/P", at(14, 3)}, {"DL9ZZ", at(14, 2)}, {"OK2DEF", at(14, 1)}, {"OK3GHI", at(14, 0)}};
}

class PollingCycleTest : public ::testing::Test {
 protected:
  PollingCycleTest() : h(kHosts) {
    h.members(kMembers);
    h.http.serve(kFirstUrl, firstSitePage(spots()));
    h.http.serve(kSecondUrl, secondSitePage(spots()));
    h.controls.setChecked(CheckControl::chbeep, true);
    h.controls.setChecked(CheckControl::cbdiagnostika, true);
    h.start();
  }
  void start() { h.press(ControlEvent::startovacitlacitkoClick); }
  void cycle() { h.press(ControlEvent::kuk); }
  [[nodiscard]] int repetitions() const { return h.sound.beeps() / 3; }
  // The lines the cycle itself writes, in order, from the whole log.
  [[nodiscard]] std::vector<std::string> cycleLog() const {
    static const std::vector<std::string> own = {
        "zacina kuk", "konec hledani dig v kolpa",           "zpracovani HAM v kuk",
        "ve zvuku",   "nemaka - kuk konci s nejakou chybou", "konec kuk"};
    std::vector<std::string> lines;
    const std::string log = h.log();
    std::size_t from = 0;
    while (from < log.size()) {
      std::size_t end = log.find('\n', from);
      end = end == std::string::npos ? log.size() : end;
      const std::string line = log.substr(from, end - from);
      const std::size_t text = line.find(": ");
      if (text != std::string::npos) {
        for (const std::string& mine : own) {
          if (line.compare(text + 2, std::string::npos, mine) == 0) {
            lines.push_back(mine);
          }
        }
      }
      from = end + 1;
    }
    return lines;
  }
  void expectTimersRearmed() const {
    EXPECT_EQ(h.timer1.interval(), 75000);
    EXPECT_EQ(h.timer2.interval(), 2500);
  }

  ProgramHarness h;
};

TEST_F(PollingCycleTest, StartRunsACycleThatListsAndAnnouncesEveryNewHit) {
  start();

  EXPECT_TRUE(h.program().cycle().PollingStarted());
  EXPECT_EQ(h.http.fetched, (std::vector<std::string>{kFirstUrl, kSecondUrl}));
  // The first site's list shows its new lines followed by as many earlier
  // rows as the pass met members: on the first pass, empty ones.
  EXPECT_EQ(h.view.firstList,
            (std::vector<std::string>{firstSiteLineText(spots()[0]), firstSiteLineText(spots()[2]),
                                      firstSiteLineText(spots()[3]), "", "", ""}));
  EXPECT_EQ(h.view.secondList.size(), 3u);
  EXPECT_EQ(repetitions(), 6);  // three new hits on each site
  ASSERT_EQ(h.sound.calls.size(), 18u);
  const std::vector<test::SoundCall> sequence = RecordingSoundOutput::beepSequence();
  for (std::size_t i = 0; i < h.sound.calls.size(); ++i) {
    EXPECT_EQ(h.sound.calls[i], sequence[i % 3]) << "call " << i;
  }
  EXPECT_EQ(h.program().cycle().ListedHitTotal(), 9);
  // Each step showed in the status line, which ends empty.
  const auto& shown = h.view.statusHistory;
  EXPECT_NE(std::find(shown.begin(), shown.end(), cp("Zpracování HAM radio")), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), cp("Běží zvuková signalizace, čekej!")), shown.end());
  EXPECT_EQ(h.view.status, "");
  EXPECT_EQ(cycleLog(), (std::vector<std::string>{"zacina kuk", "konec hledani dig v kolpa",
                                                  "zpracovani HAM v kuk", "konec kuk"}));
  expectTimersRearmed();
  EXPECT_TRUE(h.view.countdownVisible);
}

TEST_F(PollingCycleTest, TheSamePagesAgainBringNoNewHitUnlessEveryDownloadIsAnnounced) {
  start();
  h.sound.calls.clear();
  cycle();
  EXPECT_EQ(repetitions(), 0);
  EXPECT_EQ(h.view.firstList.size(), 1u);   // the newest known line
  EXPECT_EQ(h.view.secondList.size(), 3u);  // the rows kept

  h.controls.setItemIndex(ItemControl::panelopak, kAlertAtEveryDownload);
  cycle();
  EXPECT_EQ(repetitions(), 4);  // once per listed row of both lists
  EXPECT_EQ(h.program().cycle().ListedHitTotal(), 4);
}

TEST_F(PollingCycleTest, TheSitesChoiceSkipsTheOtherSite) {
  struct Case {
    int sites;
    std::vector<std::string> urls;
    std::size_t firstRows, secondRows;
  };
  for (const Case& c : {Case{kFirstSiteOnly, {kFirstUrl}, 6, 0}, Case{kSecondSiteOnly, {kSecondUrl}, 0, 3}}) {
    SCOPED_TRACE(c.sites);
    ProgramHarness other(kHosts);
    other.members(kMembers);
    other.http.serve(kFirstUrl, firstSitePage(spots()));
    other.http.serve(kSecondUrl, secondSitePage(spots()));
    other.controls.setChecked(CheckControl::chbeep, true);
    other.start();
    other.controls.setItemIndex(ItemControl::kterycluster, c.sites);
    other.press(ControlEvent::startovacitlacitkoClick);
    EXPECT_EQ(other.http.fetched, c.urls);
    EXPECT_EQ(other.view.firstList.size(), c.firstRows);
    EXPECT_EQ(other.view.secondList.size(), c.secondRows);
    EXPECT_EQ(other.sound.beeps(), 9);
  }
}

TEST_F(PollingCycleTest, ASecondSiteFailureIsReportedAndTheFirstSitesHitsAreStillAnnounced) {
  h.http.serve(kSecondUrl, "<html><body>No table today</body></html>");
  start();
  EXPECT_EQ(h.view.status, "");  // cleared after the alerts
  const auto& shown = h.view.statusHistory;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Jinz problem HAM"), shown.end());
  EXPECT_EQ(repetitions(), 3);
  EXPECT_EQ(cycleLog(), (std::vector<std::string>{"zacina kuk", "konec hledani dig v kolpa",
                                                  "zpracovani HAM v kuk", "konec kuk"}));
  expectTimersRearmed();
}

// The status line as the user sees it step by step, for each choice of
// sites and for a second site whose page has no table.
TEST_F(PollingCycleTest, EachStepShowsItsStatusInTurn) {
  const std::string downloadingFirst = cp("Stahuji z KOLPA, čekej!");
  const std::string searchingFirst = cp("Hledání ROZ...");
  const std::string listingFirst = cp("Zpracování dat KOLPA");
  const std::string secondSite = cp("Zpracování HAM radio");
  const std::string downloadingSecond = cp("Stahování z ham-radio, čekej!");
  const std::string searchingSecond = cp("Hledání ROZ z ham-radia");
  const std::string alerts = cp("Běží zvuková signalizace, čekej!");
  struct Case {
    const char* name;
    int sites;
    bool secondSiteReadable;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"both sites",
       kBothSites,
       true,
       {downloadingFirst, "", searchingFirst, listingFirst, secondSite, downloadingSecond, searchingSecond,
        "", "", "", alerts, ""}},
      {"first site only",
       kFirstSiteOnly,
       true,
       {downloadingFirst, "", searchingFirst, listingFirst, secondSite, "", alerts, ""}},
      {"second site only",
       kSecondSiteOnly,
       true,
       {secondSite, downloadingSecond, searchingSecond, "", "", "", alerts, ""}},
      {"second site without its table",
       kBothSites,
       false,
       {downloadingFirst, "", searchingFirst, listingFirst, secondSite, downloadingSecond, searchingSecond,
        "Jinz problem HAM", alerts, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness other(kHosts);
    other.members(kMembers);
    other.http.serve(kFirstUrl, firstSitePage(spots()));
    other.http.serve(kSecondUrl, c.secondSiteReadable ? secondSitePage(spots()) : "<html>No table</html>");
    other.controls.setChecked(CheckControl::chbeep, true);
    other.start();
    other.controls.setItemIndex(ItemControl::kterycluster, c.sites);
    other.view.statusHistory.clear();
    other.press(ControlEvent::startovacitlacitkoClick);
    EXPECT_EQ(other.view.statusHistory, c.shown);
  }
}

// What one cycle did, as far as the user can tell.
struct CycleOutcome {
  std::vector<std::string> fetched;
  std::vector<std::string> firstList;
  std::vector<std::string> secondList;
  int beeps = 0;
  std::string error;
  friend bool operator==(const CycleOutcome&, const CycleOutcome&) = default;
};

void PrintTo(const CycleOutcome& outcome, std::ostream* out) {
  *out << "fetched " << ::testing::PrintToString(outcome.fetched) << ", first list "
       << ::testing::PrintToString(outcome.firstList) << ", second list "
       << ::testing::PrintToString(outcome.secondList) << ", " << outcome.beeps << " beeps, error \""
       << outcome.error << "\"";
}

// A control changed while a cycle runs reaches the next cycle, exactly as
// the same change made between the two cycles would; the cycle in progress
// goes on with what it began with.
TEST_F(PollingCycleTest, AControlChangedDuringACycleReachesOnlyTheNextCycle) {
  struct Case {
    const char* name;
    std::function<void(ProgramHarness&)> change;
  };
  const Case cases[] = {
      {"the sites choice",
       [](ProgramHarness& p) { p.controls.setItemIndex(ItemControl::kterycluster, kFirstSiteOnly); }},
      {"the first site's band", [](ProgramHarness& p) { p.controls.setItemIndex(ItemControl::rgkolpa, 3); }},
      {"the second site's band", [](ProgramHarness& p) { p.controls.setItemIndex(ItemControl::rgpasmo, 4); }},
      {"a test call",
       [](ProgramHarness& p) {
         p.controls.setText(TextControl::edcall, "DL9ZZ");
         p.handle(ControlEvent::Button2Click);
       }},
      {"the member file",
       [](ProgramHarness& p) {
         p.controls.setText(TextControl::eddig, p.dir.write("other.dip", "1;DL9ZZ;Hans\n2;OK3GHI;Petr\n"));
       }},
  };
  const auto outcome = [](ProgramHarness& p) {
    CycleOutcome seen{p.http.fetched, p.view.firstList, p.view.secondList, p.sound.beeps(), p.view.error};
    p.http.fetched.clear();
    p.sound.calls.clear();
    return seen;
  };
  const auto prepared = [](ProgramHarness& p) {
    p.members(kMembers);
    p.http.serve(kFirstUrl, firstSitePage(spots()));
    p.http.serve(kSecondUrl, secondSitePage(spots()));
    p.controls.setChecked(CheckControl::chbeep, true);
    p.start();
    p.press(ControlEvent::startovacitlacitkoClick);
    p.http.fetched.clear();
    p.sound.calls.clear();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed between the second and the third cycle.
    ProgramHarness between(kHosts);
    prepared(between);
    between.press(ControlEvent::kuk);
    const CycleOutcome before = outcome(between);
    c.change(between);
    between.press(ControlEvent::kuk);
    const CycleOutcome after = outcome(between);
    ASSERT_NE(before, after) << "the change shows in the cycle after it";

    // Changed while the second cycle's first page is on its way.
    ProgramHarness during(kHosts);
    prepared(during);
    during.handle(ControlEvent::kuk);
    ASSERT_TRUE(during.program().cycle().running());
    c.change(during);
    during.loop.runPending();
    ASSERT_FALSE(during.program().cycle().running());
    EXPECT_EQ(outcome(during), before);
    during.press(ControlEvent::kuk);
    EXPECT_EQ(outcome(during), after);
  }
}

class ThrowingSound : public SoundOutput {
 public:
  void beep(int, int) override { throw std::runtime_error("the sound card went away"); }
  void play(std::span<const std::uint8_t>) override {}
};

TEST_F(PollingCycleTest, AFailureOfTheAlertsIsLoggedAndTheStatusKeepsItsText) {
  ThrowingSound sound;
  ProgramHarness other(kHosts);
  // The harness's own sound output is replaced by one that fails.
  Program program(
      programServices(RunConfig{.hosts = kHosts, .diagnosticLogPath = other.dir.file("diagnostika.txt")},
                      ProgramParts{.http = other.http,
                                   .fileDialogs = other.dialogs,
                                   .errorDisplay = other.errors,
                                   .clock = other.clock,
                                   .sound = sound,
                                   .events = other.loop,
                                   .timer1 = other.timer1,
                                   .timer2 = other.timer2,
                                   .view = other.view,
                                   .controls = other.controls,
                                   .workMode = WorkerMode::kInline}));
  other.controls.onEvent = [&program](ControlEvent event) { program.handle(event); };
  other.members(kMembers);
  other.http.serve(kFirstUrl, firstSitePage(spots()));
  other.http.serve(kSecondUrl, secondSitePage(spots()));
  other.controls.setChecked(CheckControl::chbeep, true);
  other.controls.setChecked(CheckControl::cbdiagnostika, true);
  program.handle(ControlEvent::FormCreate);
  program.handle(ControlEvent::startovacitlacitkoClick);
  other.loop.runPending();

  EXPECT_EQ(other.view.status, cp("Běží zvuková signalizace, čekej!"));
  EXPECT_NE(other.log().find("ve zvuku\n"), std::string::npos) << other.log();
  EXPECT_LT(other.log().find("ve zvuku\n"), other.log().find("konec kuk\n"));
  EXPECT_TRUE(other.errors.messages.empty());
  EXPECT_EQ(other.timer1.interval(), 75000);
  EXPECT_EQ(other.timer2.interval(), 2500);
}

TEST_F(PollingCycleTest, AnUnexpectedFailureInTheFirstSiteEndsTheCycleAtItsTail) {
  h.http.throwOn(kFirstUrl);
  start();
  EXPECT_EQ(h.http.fetched, std::vector<std::string>{kFirstUrl});  // no second site
  EXPECT_EQ(repetitions(), 0);
  EXPECT_EQ(cycleLog(),
            (std::vector<std::string>{"zacina kuk", "nemaka - kuk konci s nejakou chybou", "konec kuk"}));
  EXPECT_TRUE(h.errors.messages.empty());
  expectTimersRearmed();
}

TEST_F(PollingCycleTest, AFetchThatFailsNeverStopsPolling) {
  ProgramHarness other(kHosts);
  other.members(kMembers);  // no page is served: neither URL can be opened
  other.start();
  other.press(ControlEvent::startovacitlacitkoClick);
  EXPECT_NE(other.view.error.find(cp("Neni možné vytvorit spojení se souborem")), std::string::npos);
  EXPECT_EQ(other.timer1.interval(), 75000);
  EXPECT_EQ(other.timer2.interval(), 2500);
}

TEST_F(PollingCycleTest, APeriodChangeReachesTheTimersOnlyAtTheNextTail) {
  start();
  h.controls.setTrackBarPosition(1);
  EXPECT_EQ(h.program().cycle().RefreshPeriod(), 5000);
  EXPECT_EQ(h.view.period, cp("Mezera = 5 vteřin"));
  expectTimersRearmed();  // untouched until the next cycle ends
  cycle();
  EXPECT_EQ(h.timer1.interval(), 5000);
  EXPECT_EQ(h.timer2.interval(), 166);
  h.controls.setTrackBarPosition(99);  // clamped to the bar's end
  EXPECT_EQ(h.view.period, cp("Mezera = 120 vteřin"));
}

TEST_F(PollingCycleTest, StartWithoutMembersOnlyForgetsTheSecondSitesState) {
  ProgramHarness other(kHosts);
  other.start();  // there is no member file
  ASSERT_FALSE(other.program().MembersLoaded());
  other.probe().secondSiteScanner().setLastSpotTime(12345);
  other.timer1.changes.clear();
  other.press(ControlEvent::startovacitlacitkoClick);
  EXPECT_EQ(other.probe().secondSiteScanner().lastSpotTime(), 0);
  EXPECT_FALSE(other.program().cycle().PollingStarted());
  EXPECT_TRUE(other.http.fetched.empty());
  EXPECT_TRUE(other.timer1.changes.empty());
  EXPECT_TRUE(other.view.captionRuns.empty());
}

TEST_F(PollingCycleTest, StartRelabelsTheWindowAndAStartDuringACycleRunsOneCycleAfterIt) {
  start();
  ASSERT_EQ(h.view.captionRuns.size(), 1u);
  const auto& captions = h.view.captionRuns.back();
  const auto startButton = std::find_if(captions.begin(), captions.end(), [](const CaptionChange& change) {
    return change.control == "startovacitlacitko";
  });
  ASSERT_NE(startButton, captions.end());
  EXPECT_EQ(startButton->text, "Aktualizace");

  // Start pressed twice while the first site's page is on its way starts
  // no second cycle over it: one more cycle runs right after its tail.
  h.http.fetched.clear();
  h.handle(ControlEvent::kuk);
  ASSERT_TRUE(h.program().cycle().running());
  h.handle(ControlEvent::startovacitlacitkoClick);
  h.handle(ControlEvent::startovacitlacitkoClick);
  // The cycle's two pages (asked for one after the other), nothing more.
  EXPECT_EQ(h.http.fetched, (std::vector<std::string>{kFirstUrl, kSecondUrl}));
  h.loop.runPending();
  EXPECT_FALSE(h.program().cycle().running());
  EXPECT_EQ(h.http.fetched, (std::vector<std::string>{kFirstUrl, kSecondUrl, kFirstUrl, kSecondUrl}));
  // The late Start forgot the second site's state, so its cycle announced
  // the second site's rows again; the cycle before found nothing new.
  EXPECT_EQ(h.view.secondList.size(), 3u);
  EXPECT_EQ(cycleLog(), (std::vector<std::string>{"zacina kuk", "konec hledani dig v kolpa",
                                                  "zpracovani HAM v kuk", "konec kuk"}))
      << "the late Start begins a new log: it ran after the tail";
  expectTimersRearmed();
}

TEST_F(PollingCycleTest, TheWavSoundPlaysItsImageAndAFailedLoadPlaysTheDefault) {
  const std::string wav = h.dir.write("alert.wav", "RIFF....WAVEfmt pretend");
  h.controls.setChecked(CheckControl::chbeep, false);
  h.controls.setChecked(CheckControl::chzvuk, true);
  h.controls.setText(TextControl::edwav, wav);
  EXPECT_TRUE(h.probe().wav().WavLoaded);
  EXPECT_EQ(h.view.sound, "");
  start();
  ASSERT_EQ(h.sound.plays(), 6);
  EXPECT_EQ(std::string(h.sound.calls[0].image.begin(), h.sound.calls[0].image.end()),
            "RIFF....WAVEfmt pretend");

  // A file too big to copy: lzvuk says so (not a lack of memory), and the
  // alert plays an empty image, for which the output sounds its default
  // tone.
  const std::string huge = h.dir.file("huge.wav");
  std::filesystem::resize_file(h.dir.write("huge.wav", "RIFF"), kWavFileMaxBytes + 1);
  h.controls.setText(TextControl::edwav, huge);
  EXPECT_TRUE(h.probe().wav().WavLoaded);
  EXPECT_EQ(h.view.sound, cp("zvukový soubor je větší než 256 MiB"));
  h.sound.calls.clear();
  h.controls.setItemIndex(ItemControl::panelopak, kAlertAtEveryDownload);
  cycle();
  ASSERT_GT(h.sound.plays(), 0);
  EXPECT_TRUE(h.sound.calls[0].image.empty());

  // Ten minutes at 8 Hz in 4.8 KB: it loads, and lzvuk says that only its
  // first minute plays.
  const WavImage slow = test::makeToneWav({.rate = 8, .seconds = 600, .hz = {1}});
  h.controls.setText(TextControl::edwav, h.dir.write("slow.wav", std::string(slow.begin(), slow.end())));
  EXPECT_TRUE(h.probe().wav().WavLoaded);
  EXPECT_EQ(h.view.sound, cp("Zvuk je delší než 60 s, hraje se jen začátek"));

  // A file that cannot be opened: nothing plays for it, lzvuk says so.
  h.controls.setText(TextControl::edwav, h.dir.file("missing.wav"));
  EXPECT_FALSE(h.probe().wav().WavLoaded);
  EXPECT_EQ(h.view.sound, cp("Zvukový soubor nelze otevřít"));
}

TEST_F(PollingCycleTest, TheCountdownBarRunsBetweenCycles) {
  start();
  const auto& bar = h.probe().cycle().bar();
  EXPECT_EQ(bar.BarStep(), 21);
  for (int tick = 0; tick < 40; ++tick) {
    h.press(ControlEvent::casovacpasku);
  }
  EXPECT_EQ(bar.BarTicks(), 40);
  h.controls.setChecked(CheckControl::cbcekani, false);
  EXPECT_FALSE(h.view.countdownVisible);
  cycle();
  EXPECT_EQ(bar.BarTicks(), 0);  // the tail starts it over
  EXPECT_FALSE(h.view.countdownVisible);
  EXPECT_EQ(h.view.rectangles.back(), (test::FakeMainView::Rectangle{553, 15, kBarStartColour}));
}

}  // namespace
}  // namespace spotsieve
