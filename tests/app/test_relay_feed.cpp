// SPDX-License-Identifier: GPL-3.0-or-later
// The relay in the program core: switched on by [Relay] in the settings
// file, fed by real cycles (each spot once, whichever site lists it and
// however often), a port in use told in the state log, a demo that takes
// [Relay] from the user's file without writing it, and Konec leaving the
// hand-written section as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Program.h"
#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "fakes/TelnetClient.h"
#include "fakes/TempDir.h"
#include "relay/SpotLine.h"
#include "settings/SettingsStore.h"

namespace spotsieve {
namespace {

using test::at;
using test::TelnetClient;
using test::TempDir;

constexpr std::time_t kFirstCycle = 1797097685;   // 2026-12-12T17:48:05Z
constexpr std::time_t kSecondCycle = 1797097760;  // 2026-12-12T17:49:20Z

const std::string kFirstUrl = "http://first.test/html/last.html";
const std::string kSecondUrl = "http://start.test/top_250_ALL.html";

class RelayFeedTest : public ::testing::Test {
 protected:
  RelayFeedTest() : h(SiteHosts{"first.test", "second.test", "start.test"}) {
    h.useSettingsFile();
    h.stateLogPath = h.dir.file("state/spotsieve.log");
    h.http.serve(kFirstUrl, firstSitePage(firstSpots));
    // OK2DEF at 14:04 is listed by both sites.
    h.http.serve(kSecondUrl, secondSitePage({{"OK2DEF", at(14, 4)}}));
    h.clock.time = kFirstCycle;
  }

  // The program starts with the members and these sections after [Form]
  // in its settings file (which it reads as it is built).
  void startWith(const std::string& sections) {
    const std::string members = h.dir.write("dig.dip", "1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    std::filesystem::create_directories(std::filesystem::path(h.settingsFile()).parent_path());
    std::ofstream(h.settingsFile()) << "[Form]\neddig=" + members + "\n" + sections;
    h.start();
  }
  [[nodiscard]] std::string relaySection() const {
    return "[Relay]\n; for the logger\nenabled = 1\nport=" + std::to_string(port) + "\n";
  }
  std::unique_ptr<TelnetClient> logIn() {
    auto user = std::make_unique<TelnetClient>(port);
    EXPECT_TRUE(user->connected());
    user->readUntil("login: ");
    user->send("ok1xyz\r\n");
    EXPECT_NE(user->readUntil("OK1XYZ de SPOTSIEVE >\r\n").find("Hello OK1XYZ"), std::string::npos);
    return user;
  }

  test::ProgramHarness h;
  std::vector<Spot> firstSpots = {
      {"OK2DEF", at(14, 4)}, {"OK1ABC/P", at(14, 3), "7012.5", "OM3KFF", "QRP"}, {"DL9ZZ", at(14, 2)}};
  std::uint16_t port = test::freePort();
};

TEST_F(RelayFeedTest, ACyclesMemberSpotsReachTheUserEachOnce) {
  startWith(relaySection());
  auto user = logIn();

  h.press(ControlEvent::startovacitlacitkoClick);
  const std::string both = "DX de DL1XX:     14025.0  OK2DEF       CW                             1404Z\r\n";
  const std::string portable =
      "DX de OM3KFF:     7012.5  OK1ABC       QRP                            1403Z\r\n";
  // OK2DEF once, though both sites list it.
  EXPECT_EQ(user->readUntil(portable), both + portable);

  // The next cycle: one new spot; those listed before are not sent again.
  firstSpots.insert(firstSpots.begin(), {"OK1ABC", at(14, 10), "3525.0", "OK1KZ", "tnx"});
  h.http.serve(kFirstUrl, firstSitePage(firstSpots));
  h.clock.time = kSecondCycle;
  h.press(ControlEvent::kuk);
  const std::string later = "DX de OK1KZ:      3525.0  OK1ABC       tnx                            1410Z\r\n";
  EXPECT_EQ(user->readUntil("1410Z\r\n"), later);

  user->send("sh/dx\r\n");
  EXPECT_EQ(user->readUntil(" >\r\n"), later + portable + both + "OK1XYZ de SPOTSIEVE >\r\n");
  EXPECT_NE(TempDir::read(h.stateLogPath).find("relay listening on 127.0.0.1:" + std::to_string(port)),
            std::string::npos);
}

TEST_F(RelayFeedTest, APortInUseIsToldAndTheProgramGoesOn) {
  RelayServer taken(RelayOptions{.port = port});
  ASSERT_EQ(taken.start(), "");
  startWith(relaySection());
  h.press(ControlEvent::startovacitlacitkoClick);

  const std::string stateLog = TempDir::read(h.stateLogPath);
  EXPECT_NE(stateLog.find("relay not started: cannot listen on 127.0.0.1:" + std::to_string(port) + ": "),
            std::string::npos)
      << stateLog;
  EXPECT_NE(stateLog.find("in use"), std::string::npos) << stateLog;
  // The window's status line said so too, before the cycle had its say.
  EXPECT_NE(std::find_if(h.view.statusHistory.begin(), h.view.statusHistory.end(),
                         [](const std::string& text) { return text.starts_with("relay not started: "); }),
            h.view.statusHistory.end());
  EXPECT_FALSE(h.view.firstList.empty());
}

TEST_F(RelayFeedTest, KonecLeavesTheHandWrittenSectionAsItIs) {
  const std::string relay = "[Relay]\r\n  ; by hand\r\nenabled=0\r\naddress = 0.0.0.0 \r\nPORT=7300\r\n\r\n";
  startWith(relay + "[Other]\r\nx=1\r\n");
  h.press(ControlEvent::Button3Click);
  ASSERT_EQ(h.endings, std::vector<int>{0});
  const std::string written = TempDir::read(h.settingsFile());
  EXPECT_NE(written.find(relay + "[Other]"), std::string::npos) << written;
}

TEST(RelaySettingsRead, KeysDefaultsAndWhereTheyComeFrom) {
  struct Case {
    const char* name;
    std::string file;
    RelaySettings expected;
  };
  const Case cases[] = {
      {"Missing", "", {}},
      {"Enabled", "[relay]\nenabled=1\n", {.enabled = true}},
      {"AllKeys", "[Relay]\nenabled=1\naddress=0.0.0.0\nport=7300\n", {true, "0.0.0.0", 7300}},
      {"PortOutOfRange", "[Relay]\nport=70000\n", {}},
      {"PortNoNumber", "[Relay]\nport=telnet\n", {}},
      {"EmptyAddress", "[Relay]\naddress=\n", {}},
      {"AnotherSectionsKeys", "[Form]\nenabled=1\nport=1\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readRelaySettings(IniFile::parse(c.file)), c.expected);
  }

  // A run that keeps the user's settings untouched reads [Relay] from the
  // user's file, and nothing else.
  const TempDir dir;
  const std::string user = dir.write("spotsieve.ini", "[Relay]\nenabled=1\nport=7300\n[Spotsieve]\ntray=1\n");
  const SettingsStore demo("", SiteHosts{}, user);
  EXPECT_EQ(demo.relay(), (RelaySettings{true, "127.0.0.1", 7300}));
  EXPECT_FALSE(demo.own().minimizeToTray);
  EXPECT_TRUE(demo.saveOnExit(demo.stored()).ok);
  EXPECT_EQ(TempDir::read(user), "[Relay]\nenabled=1\nport=7300\n[Spotsieve]\ntray=1\n");
}

}  // namespace
}  // namespace spotsieve
