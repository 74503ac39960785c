// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while a cycle waits: on pages that come late,
// on a page that stalls (where Konec still ends the program at once), and
// during the alerts, which Escape silences. Real libcurl against a local
// server; in the alerts, the real SDL sound output on SDL's disk driver.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/Controls.h"
#include "app/window/QtTimer.h"
#include "app/window/Tspotsieve.h"
#include "fakes/ScopedEnv.h"
#include "fakes/SpotPages.h"
#include "fakes/SpotSite.h"
#include "fakes/WindowFakes.h"
#include "polling/SdlSoundOutput.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {
namespace {

using namespace std::chrono_literals;
using test::at;
using test::ScopedEnv;

const std::string kFirstPath = "/html/last.html";
const std::string kSecondPath = "/top_250_ALL.html";

// A 10 ms timer of the test's own, run by the window's event loop: while the
// loop runs it keeps firing, and each tick notes the status line. A loop
// held up by the cycle would fire it once at most.
class Probe {
 public:
  explicit Probe(Tspotsieve& window) {
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &window] {
      ++ticks;
      statuses.insert(window.lsituace->text());
    });
    m_timer.start(10);
  }

  int ticks = 0;
  std::set<QString> statuses;

 private:
  QTimer m_timer;
};

class WindowResponsiveTest : public ::testing::Test, protected test::WindowFakes {
 protected:
  WindowResponsiveTest() {
    // Two member spots on each site: four alerts.
    const std::vector<Spot> spots = {
        {"OK1ABC", at(9, 30)}, {"W1AW", at(9, 29)}, {"DL/OK2DEF", at(9, 28)}, {"G0XYZ", at(9, 27)}};
    site.serve(kFirstPath, firstSitePage(spots));
    site.serve(kSecondPath, secondSitePage(spots));
  }

  // The window on the real libcurl client, with the club's member file
  // named and the beeps on; with a settings file when one is named.
  std::unique_ptr<Tspotsieve> openWindow(SoundOutput& speaker, std::function<void(int)> endProgram = {},
                                         std::string settingsPath = {}) {
    WindowServices parts =
        test::scratchWindowServices(http, dialogs, errors, clock, speaker, dir,
                                    {site.host(), site.host(), site.host()}, std::move(settingsPath));
    parts.endProgram = std::move(endProgram);
    auto window = std::make_unique<Tspotsieve>(std::move(parts));
    dialogs.cancel();
    window->eddig->setText(QString::fromStdString(dir.write("club.dip", "1;OK1ABC;Jan\n2;OK2DEF;Eva\n")));
    window->chbeep->setChecked(true);
    window->show();
    return window;
  }

  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient http;
};

TEST_F(WindowResponsiveTest, TheWindowAnswersWhilePagesComeLate) {
  site.delayAnswers(1s);
  const auto window = openWindow(sound);
  Probe probe(*window);

  QTest::mouseClick(window->startovacitlacitko, Qt::LeftButton);
  // The click has been handled; the cycle now waits for its first page.
  ASSERT_TRUE(window->program().cycle().running());
  const int ticksAtStart = probe.ticks;
  ASSERT_TRUE(finishCycle(*window));

  EXPECT_GT(probe.ticks - ticksAtStart, 20) << "two pages of a second each";
  EXPECT_TRUE(probe.statuses.contains(QString::fromUtf8("Stahuji z KOLPA, čekej!")));
  EXPECT_TRUE(probe.statuses.contains(QString::fromUtf8("Stahování z ham-radio, čekej!")));
  // The late pages were read as any others.
  EXPECT_EQ(window->lb2->count(), 2);
  EXPECT_EQ(sound.beeps(), 4 * 3);
  EXPECT_EQ(window->lsituace->text(), QString());
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(WindowResponsiveTest, KonecDuringAStalledDownloadEndsAtOnceAndSavesTheSettings) {
  // Longer than the client's own stall limit: only a cancel ends it sooner.
  site.stallMidBody(kFirstPath, 60s);
  std::vector<int> endings;
  const std::string settingsPath = dir.file("spotsieve.ini");
  auto window = openWindow(
      sound, [&endings](int status) { endings.push_back(status); }, settingsPath);
  QTest::mouseClick(window->startovacitlacitko, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return site.stallsBegun() == 1; }, 10000));

  QTest::mouseClick(window->Button3, Qt::LeftButton);
  EXPECT_EQ(endings, std::vector<int>{0});
  EXPECT_NE(test::TempDir::read(settingsPath).find("eddig=" + dir.file("club.dip")), std::string::npos);

  // The window goes away with the program; its downloads worker ends with
  // it, which it can only do once the transfer has given up.
  const auto closing = std::chrono::steady_clock::now();
  window.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, 3s) << "the transfer was not cancelled";
}

// The frames from the first sound to the last in raw 16-bit samples of the
// given number of channels, in seconds at the output's rate.
double soundSpan(const std::string& raw, int channels) {
  constexpr int kQuiet = 64;  // of 32767
  std::vector<std::int16_t> samples(raw.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(std::int16_t));
  std::size_t first = samples.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > kQuiet) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first > last) {
    return 0.0;
  }
  const std::size_t frames = (last - first) / static_cast<std::size_t>(channels) + 1;
  return static_cast<double>(frames) / SdlSoundOutput::kRate;
}

TEST_F(WindowResponsiveTest, TheWindowAnswersDuringTheAlertsAndEscapeSilencesThem) {
  const std::string recording = dir.file("alerts.raw");
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv file("SDL_DISKAUDIOFILE", recording);
  // The driver's own pace, that of a sound card: the alerts take their time.
  const ScopedEnv pace("SDL_DISKAUDIODELAY", nullptr);
  std::ostringstream soundErrors;
  int channels = 0;
  {
    SdlSoundOutput speaker({}, soundErrors);
    auto window = openWindow(speaker);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Probe probe(*window);

    // Four alerts of three seconds each.
    QTest::mouseClick(window->startovacitlacitko, Qt::LeftButton);
    const QString alerting = QString::fromUtf8("Běží zvuková signalizace, čekej!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->lsituace->text() == alerting; }, 10000));
    const int ticksAtAlerts = probe.ticks;
    QTest::qWait(500);
    EXPECT_GT(probe.ticks - ticksAtAlerts, 5) << "half a second into the alerts";
    ASSERT_TRUE(window->program().cycle().running());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The rest of the alerts would take more than ten seconds.
    ASSERT_TRUE(finishCycle(*window, 3000));
    EXPECT_EQ(window->lsituace->text(), QString());
    EXPECT_TRUE(window->Timer1->isActive());
    ASSERT_TRUE(speaker.deviceFormat().has_value());
    channels = speaker.deviceFormat()->channels;
  }  // the device is closed, the recording complete
  EXPECT_EQ(soundErrors.str(), "");
  // At most the beeps of the first alert, which was playing: 800 Hz and
  // 1200 Hz for a second each.
  const double heard = soundSpan(test::TempDir::read(recording), channels);
  EXPECT_GT(heard, 0.0);
  EXPECT_LE(heard, 2.05);
}

}  // namespace
}  // namespace spotsieve
