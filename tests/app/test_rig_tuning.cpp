// SPDX-License-Identifier: GPL-3.0-or-later
// Tuning from a hit in the program core on a fake radio: [Rig] decides
// whether anything is opened, the spot's frequency and mode reach the
// radio, the outcome is shown and logged; Konec leaves [Rig] as the user
// wrote it. Also the lookup page's address and --tune as the real program.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CallLookup.h"
#include "app/CommandLine.h"
#include "app/HitEvents.h"
#include "fakes/FakeRig.h"
#include "fakes/ProgramHarness.h"
#include "fakes/Rigctld.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::FakeRigRecord;
using test::ProgramHarness;
using test::TempDir;

// The three rows are shaped like cluster lines, each with a frequency in kilohertz, the call and a
// comment. The CW and FT8 rows carry a mode word. The SSB row carries none, so its expected LSB
// rests on 7150.0 kHz alone, as its case name below says.
constexpr const char* kCwRow =
    "DX de DL1XX: 14025.0 OK1ABC        CW 599                           1405Z       Dec 12";
constexpr const char* kFt8Row =
    "DX de DL1XX:  3573.0 OK1ABC        FT8 -12                          1405Z       Dec 12";
constexpr const char* kSsbRow =
    "DX de DL1XX:  7150.0 OK1ABC        up 5                             1405Z       Dec 12";

// Each test first writes the settings file and then starts the harness, so the program reads [Rig]
// as it is built.
class RigTuningTest : public testing::Test {
 protected:
  RigTuningTest() {
    h.useSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(h.settingsFile()).parent_path());
    h.stateLogPath = h.dir.file("spotsieve.log");
    // The factory is set in the constructor, before any test starts the program, so every radio
    // the program makes is a fake that writes its calls into record.
    h.newRig = test::fakeRigFactory(record);
  }
  // Binary mode writes the text byte for byte, so later searches for that same text in the
  // rewritten file compare like with like.
  void storeSettings(const std::string& text) { std::ofstream(h.settingsFile(), std::ios::binary) << text; }
  // Acts as if a row of the first list had been chosen for tuning. runPending then runs the queued
  // work, so the status, the log and record are settled by the time tune returns.
  void tune(const std::string& row) {
    h.program().handle(TuneAsked{.list = SpotList::First, .row = row});
    h.loop.runPending();
  }
  // The status is kept in CP1250. Converting it to UTF-8 lets it be compared with the UTF-8
  // literals that hold accented letters.
  [[nodiscard]] std::string status() const { return cp1250ToUtf8(h.view.status); }

  ProgramHarness h;
  // Shared, so the test still sees every call after the fake rigs the program made are gone.
  std::shared_ptr<FakeRigRecord> record = std::make_shared<FakeRigRecord>();
};

// Without enabled=1 the status names the settings file to edit, and made stays 0 because no radio
// was even built.
TEST_F(RigTuningTest, WithTheRadioOffATuneSaysHowToSwitchItOnAndOpensNothing) {
  storeSettings("[Rig]\nport=/dev/ttyUSB0\n");
  h.start();
  tune(kCwRow);
  EXPECT_EQ(status(), "Radiostanice není zapnuta: nastavte enabled=1 v [Rig] souboru " + h.settingsFile());
  EXPECT_EQ(record->made, 0);
  EXPECT_TRUE(record->callList().empty());
}

struct SpotTuneCase {
  const char* name;
  const char* row;
  // What the fake radio must receive. shown is the tail of the "Tuned to " message.
  TuneRequest sent;
  const char* shown;
};

class SpotTuneTest : public RigTuningTest, public testing::WithParamInterface<SpotTuneCase> {};

TEST_P(SpotTuneTest, TheSpotReachesTheRadioAndTheOutcomeIsShownAndLogged) {
  const SpotTuneCase& c = GetParam();
  storeSettings("[Rig]\nenabled=1\n");
  h.start();
  // English is chosen and the zmenamodu event follows, as a user's change would raise it, so the
  // messages below read "Tuned to" rather than the default language's text.
  h.controls.setItemIndex(ItemControl::rgjazyk, kEnglish);
  h.press(ControlEvent::zmenamodu);
  tune(c.row);
  // ASSERT stops the test before tunes[0] is read from an empty list.
  ASSERT_EQ(record->tunes.size(), 1u);
  EXPECT_EQ(record->tunes[0], c.sent);
  EXPECT_EQ(status(), std::string("Tuned to ") + c.shown);
  // The trailing newline checks that the whole message sits on one log line.
  EXPECT_NE(TempDir::read(h.stateLogPath).find(std::string("Tuned to ") + c.shown + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, SpotTuneTest,
    testing::Values(SpotTuneCase{"cw", kCwRow, {14025.0, "CW"}, "14025.0 kHz CW"},
                    SpotTuneCase{"ft8_as_packet", kFt8Row, {3573.0, "PKTUSB"}, "3573.0 kHz PKTUSB"},
                    SpotTuneCase{"phone_segment_of_40m_is_lsb", kSsbRow, {7150.0, "LSB"}, "7150.0 kHz LSB"}),
    [](const testing::TestParamInfo<SpotTuneCase>& param) { return std::string(param.param.name); });

// The first tune fails at open and the second succeeds. The call list shows the failed open still
// followed by a close, and a fresh open next time. The fake writes 14025.0 kHz as 140250, ten
// times the kilohertz.
TEST_F(RigTuningTest, AFailureIsShownAndLoggedAsAProblemAndTheRadioIsTriedAgainNextTime) {
  storeSettings("[Rig]\nenabled=1\nmodel=2\nport=127.0.0.1:4532\n");
  h.start();
  record->openError = "cannot open the radio at 127.0.0.1:4532: IO error";
  tune(kCwRow);
  EXPECT_EQ(status(), "Radiostanici nelze naladit: cannot open the radio at 127.0.0.1:4532: IO error");
  EXPECT_NE(TempDir::read(h.stateLogPath).find("radio not tuned: cannot open the radio at 127.0.0.1:4532"),
            std::string::npos);

  record->openError.clear();
  tune(kCwRow);
  // Language is left at the default here, so success reads in that language and not in English.
  EXPECT_EQ(status(), "Naladěno na 14025.0 kHz CW");
  EXPECT_EQ(record->callList(), (std::vector<std::string>{"open", "close", "open", "tune 140250 CW"}));
}

TEST_F(RigTuningTest, ARowWithoutAFrequencyTunesNothing) {
  storeSettings("[Rig]\nenabled=1\n");
  h.start();
  // An empty row has no frequency, so the radio is not even opened.
  tune("");
  EXPECT_TRUE(record->callList().empty());
}

// The section has a comment, blanks around '=', a quoted port and a key the program does not know.
// It is read with the quotes stripped, and Konec (Button3Click) must write it back unchanged. No
// lookup_url key may appear when the user wrote none.
TEST_F(RigTuningTest, KonecKeepsTheRigSectionAsTheUserWroteItAndWritesNoEmptyLookupKey) {
  const std::string rig =
      "[Rig]\n; the shack's rigctld\nenabled = 1\nmodel=2\nport=\"shack:4532\"\nextra=kept\n";
  storeSettings("[Form]\ntb1=3\n" + rig + "[Spotsieve]\nhits_log=1\n");
  h.start();
  EXPECT_EQ(h.program().rigSettings(), (RigSettings{.enabled = true, .model = 2, .port = "shack:4532"}));
  h.press(ControlEvent::Button3Click);
  const std::string written = TempDir::read(h.settingsFile());
  EXPECT_NE(written.find(rig), std::string::npos) << written;
  EXPECT_EQ(written.find("lookup_url"), std::string::npos) << written;
}

TEST_F(RigTuningTest, TheLookupTemplateIsReadAndWrittenBackAsItWas) {
  storeSettings("[Spotsieve]\nlookup_url=https://example.org/db/{call}?x=1\n");
  h.start();
  EXPECT_EQ(h.program().ownSettings().lookupUrl, "https://example.org/db/{call}?x=1");
  h.press(ControlEvent::Button3Click);
  EXPECT_NE(TempDir::read(h.settingsFile()).find("lookup_url=https://example.org/db/{call}?x=1\n"),
            std::string::npos);
}

struct LookupCase {
  const char* name;
  const char* urlTemplate;
  const char* call;
  const char* url;
};

class LookupUrlTest : public testing::TestWithParam<LookupCase> {};

// Each {call} becomes the percent-encoded call, and a template without one gets the call appended.
// The inserted call is not scanned again, so a call of "{call}" ends up as %7Bcall%7D. An empty
// template or an empty call gives an empty address.
TEST_P(LookupUrlTest, TheCallGoesWhereTheTemplateSays) {
  EXPECT_EQ(lookupUrl(GetParam().urlTemplate, GetParam().call), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, LookupUrlTest,
    testing::Values(
        LookupCase{"placeholder", "https://www.qrz.com/db/{call}", "OK1ABC", "https://www.qrz.com/db/OK1ABC"},
        LookupCase{"no_placeholder_appends", "https://hamcall.net/call?callsign=", "DL1XX",
                   "https://hamcall.net/call?callsign=DL1XX"},
        LookupCase{"slash_and_blank_encoded", "https://x.org/{call}", "OK1ABC/P x",
                   "https://x.org/OK1ABC%2FP%20x"},
        LookupCase{"two_placeholders", "https://x.org/{call}?q={call}", "S5A", "https://x.org/S5A?q=S5A"},
        LookupCase{"placeholder_text_in_call_not_refilled", "https://x.org/{call}", "{call}",
                   "https://x.org/%7Bcall%7D"},
        LookupCase{"empty_template", "", "OK1ABC", ""},
        LookupCase{"empty_call", "https://x.org/{call}", "", ""}),
    [](const testing::TestParamInfo<LookupCase>& param) { return std::string(param.param.name); });

// --tune as the command line reads it.
struct TuneLineCase {
  const char* name;
  std::vector<std::string> args;
  // The zero sentinel works because the "zero" input itself is refused, so no accepted case ever
  // expects 0.
  double kilohertz;  // 0: a usage error
  const char* mode;
};

class TuneLineTest : public testing::TestWithParam<TuneLineCase> {};

TEST_P(TuneLineTest, ReadsTheFrequencyAndModeOrRefuses) {
  const TuneLineCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.args);
  if (c.kilohertz == 0) {
    EXPECT_NE(line.error, "");
    return;
  }
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.mode, RunMode::kTune);
  // Exact equality is sound here: 14025 and 7074.5 are exactly representable as doubles.
  EXPECT_EQ(line.tune.frequencyKhz, c.kilohertz);
  // An empty expected mode means none was given on the line.
  EXPECT_EQ(line.tune.mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TuneLineTest,
    testing::Values(TuneLineCase{"frequency_alone", {"--tune", "14025"}, 14025.0, ""},
                    TuneLineCase{"with_mode", {"--tune", "7074.5", "ft8"}, 7074.5, "ft8"},
                    TuneLineCase{"no_frequency", {"--tune"}, 0, ""},
                    TuneLineCase{"option_for_frequency", {"--tune", "--headless"}, 0, ""},
                    TuneLineCase{"not_a_number", {"--tune", "14o25"}, 0, ""},
                    TuneLineCase{"zero", {"--tune", "0"}, 0, ""},
                    TuneLineCase{"negative", {"--tune", "-7000"}, 0, ""},
                    TuneLineCase{"unknown_mode", {"--tune", "14025", "SSTV"}, 0, ""},
                    TuneLineCase{"extra_word", {"--tune", "14025", "CW", "now"}, 0, ""},
                    TuneLineCase{"with_headless", {"--tune", "14025", "--headless"}, 0, ""}),
    [](const testing::TestParamInfo<TuneLineCase>& param) { return std::string(param.param.name); });

// The real program, its output and exit status, against a real rigctld.
struct CommandRun {
  // The exit status taken from std::system through WEXITSTATUS.
  int status;
  std::string out;
  std::string err;
};

class TuneCommandTest : public testing::Test {
 protected:
  // Gives the settings file its folder under the private XDG_CONFIG_HOME.
  TuneCommandTest() { std::filesystem::create_directories(dir.path() / "config" / "spotsieve"); }
  void settings(const std::string& text) const { dir.write("config/spotsieve/spotsieve.ini", text); }
  CommandRun run(const std::string& args, const std::string& program = SPOTSIEVE_BINARY) const {
    // Config, state and HOME all point into the temporary folder, so the run reads this test's
    // settings and not the user's. Output and errors go to files that are read back after the run.
    const std::string command = "XDG_CONFIG_HOME=" + dir.file("config") +
                                " XDG_STATE_HOME=" + dir.file("state") + " HOME=" + dir.path().string() +
                                " " + program + " " + args + " >" + dir.file("out") + " 2>" + dir.file("err");
    const int status = std::system(command.c_str());
    return CommandRun{WEXITSTATUS(status), TempDir::read(dir.file("out")), TempDir::read(dir.file("err"))};
  }

  TempDir dir;
};

// --tune ignores enabled=0. rigctld reports hertz, so 14025 kHz shows as "14025000".
TEST_F(TuneCommandTest, TunesTheRadioOfTheSettingsEvenWhenTheWindowHasItOff) {
  test::Rigctld rigctld;
  settings("[Rig]\nenabled=0\nport=" + rigctld.address() + "\n");
  const CommandRun cw = run("--tune 14025 cw");
  EXPECT_EQ(cw.status, 0);
  EXPECT_EQ(cw.out, "Tuned to 14025.0 kHz CW\n");
  EXPECT_EQ(cw.err, "");
  EXPECT_EQ(rigctld.frequency(), "14025000");
  EXPECT_EQ(rigctld.mode(), "CW");

  // With no mode given, only the frequency changes and the radio stays in CW. 7012.5 kHz becomes
  // 7012500 Hz.
  const CommandRun keep = run("--tune 7012.5");
  EXPECT_EQ(keep.out, "Tuned to 7012.5 kHz\n");
  EXPECT_EQ(rigctld.frequency(), "7012500");
  EXPECT_EQ(rigctld.mode(), "CW");

  // SSB at 3700 kHz is sent as LSB.
  EXPECT_EQ(run("--tune 3700 SSB").out, "Tuned to 3700.0 kHz LSB\n");
  EXPECT_EQ(rigctld.mode(), "LSB");
}

TEST_F(TuneCommandTest, ARefusedPortIsAFailureAndBadArgumentsAUsageError) {
  // freeLocalPort gives a port nothing listens on, so opening the radio is refused. That counts as
  // a failure with exit status 1 and nothing on stdout.
  settings("[Rig]\nport=127.0.0.1:" + std::to_string(test::freeLocalPort()) + "\n");
  const CommandRun refused = run("--tune 14025 CW");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("cannot tune the radio: cannot open the radio at 127.0.0.1:"), std::string::npos)
      << refused.err;

  const CommandRun bad = run("--tune 14025 SSTV");
  // An unknown mode is a usage error, exit status 2, whose message lists the accepted modes.
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--tune takes CW, SSB"), std::string::npos) << bad.err;
}

// spotsieve hands the window, --tune and a headless run with sound to
// spotsieve-desktop beside it; a copy without it says what is missing, and
// its other modes still work.
TEST_F(TuneCommandTest, WithoutTheDesktopProgramBesideItWhatNeedsItSaysWhatIsMissing) {
  std::filesystem::create_directories(dir.path() / "alone");
  const std::filesystem::path alone = dir.path() / "alone" / "spotsieve";
  // The copy sits alone in its folder, with no spotsieve-desktop beside it.
  std::filesystem::copy_file(SPOTSIEVE_BINARY, alone);
  const std::string missing = "spotsieve: cannot start " +
                              (dir.path() / "alone" / "spotsieve-desktop").string() +
                              ": No such file or directory\n";
  // Each mode that needs the desktop program exits with status 1, prints nothing to stdout and
  // names the missing path with the system's error text.
  for (const std::string args : {"--tune 14025 CW", "--demo", "--demo --headless --once"}) {
    SCOPED_TRACE(args);
    const CommandRun run = this->run(args, alone.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, missing);
  }
  const CommandRun version = run("--version", alone.string());
  EXPECT_EQ(version.status, 0);
  // Only the "spotsieve " prefix is checked, so the version number itself is not pinned.
  EXPECT_EQ(version.out.substr(0, 10), "spotsieve ");
}

}  // namespace
}  // namespace spotsieve
