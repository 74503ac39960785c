// SPDX-License-Identifier: GPL-3.0-or-later
// The Hamlib rig behind the link, against a real rigctld running Hamlib's
// dummy radio: what a tune sets is read back from rigctld itself; a refused
// port, an unknown model and a rigctld that never answers are told and
// leave the loop running; a rigctld restarted is found again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/EventLoop.h"
#include "fakes/Rigctld.h"
#include "radio/HamlibRig.h"
#include "radio/RigLink.h"

namespace spotsieve {
namespace {

using test::LocalSocket;
using test::Rigctld;

constexpr auto kDeadline = std::chrono::seconds(30);

// The link to a rig at an address, as the program builds it.
class HamlibLink {
 public:
  explicit HamlibLink(RigAddress address)
      : m_link(m_loop, [address] { return std::make_unique<HamlibRig>(address); }) {}

  // Tunes and runs the loop until the outcome is back; every timer tick of
  // the loop meanwhile is counted in ticks.
  TuneOutcome tune(double kilohertz, const std::string& mode) {
    std::optional<TuneOutcome> outcome;
    m_link.tune(TuneRequest{.frequencyKhz = kilohertz, .mode = mode},
                [&outcome](const TuneOutcome& o) { outcome = o; });
    LoopTimer timer(
        m_loop, [this] { ++ticks; }, kTickMs);
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!outcome && std::chrono::steady_clock::now() < deadline) {
      m_loop.runOnce(std::chrono::milliseconds(kTickMs));
    }
    return outcome.value_or(TuneOutcome{.error = "(no outcome in time)"});
  }

  static constexpr int kTickMs = 20;
  int ticks = 0;

 private:
  EventLoop m_loop;
  RigLink m_link;
};

RigAddress netRigctl(const std::string& address) {
  return RigAddress{.model = kNetRigctlModel, .port = address};
}

struct TuneCase {
  const char* name;
  double kilohertz;
  const char* mode;
  const char* hertzRead;
  const char* modeRead;
};

class HamlibTuneTest : public testing::TestWithParam<TuneCase> {};

TEST_P(HamlibTuneTest, RigctldReportsWhatTheTuneSet) {
  const TuneCase& c = GetParam();
  Rigctld rigctld;
  HamlibLink link(netRigctl(rigctld.address()));
  ASSERT_EQ(link.tune(c.kilohertz, c.mode).error, "");
  EXPECT_EQ(rigctld.frequency(), c.hertzRead);
  EXPECT_EQ(rigctld.mode(), c.modeRead);
}

INSTANTIATE_TEST_SUITE_P(Modes, HamlibTuneTest,
                         testing::Values(TuneCase{"cw", 14025.0, "CW", "14025000", "CW"},
                                         TuneCase{"lsb_tenth_of_khz", 7150.5, "LSB", "7150500", "LSB"},
                                         TuneCase{"packet_usb", 14074.0, "PKTUSB", "14074000", "PKTUSB"},
                                         TuneCase{"fm", 145500.0, "FM", "145500000", "FM"}),
                         [](const testing::TestParamInfo<TuneCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(HamlibRigTest, ATuneWithoutAModeKeepsTheRadiosMode) {
  Rigctld rigctld;
  HamlibLink link(netRigctl(rigctld.address()));
  ASSERT_EQ(link.tune(7010.0, "CW").error, "");
  ASSERT_EQ(link.tune(7012.3, "").error, "");
  EXPECT_EQ(rigctld.frequency(), "7012300");
  EXPECT_EQ(rigctld.mode(), "CW");
}

TEST(HamlibRigTest, ARefusedPortIsToldAndARigctldStartedThereLaterIsFound) {
  const int port = test::freeLocalPort();
  HamlibLink link(netRigctl("127.0.0.1:" + std::to_string(port)));
  const TuneOutcome refused = link.tune(14025.0, "CW");
  EXPECT_NE(refused.error.find("cannot open the radio at 127.0.0.1:" + std::to_string(port)),
            std::string::npos)
      << refused.error;

  Rigctld rigctld(port);
  ASSERT_EQ(link.tune(14025.0, "CW").error, "");
  EXPECT_EQ(rigctld.frequency(), "14025000");
}

TEST(HamlibRigTest, ARestartedRigctldIsOpenedAgain) {
  Rigctld rigctld;
  HamlibLink link(netRigctl(rigctld.address()));
  ASSERT_EQ(link.tune(14025.0, "CW").error, "");
  rigctld.stop();
  EXPECT_NE(link.tune(14030.0, "CW").error, "");
  rigctld.start();
  ASSERT_EQ(link.tune(10110.0, "CW").error, "");
  EXPECT_EQ(rigctld.frequency(), "10110000");
}

TEST(HamlibRigTest, AnUnknownModelIsTold) {
  HamlibLink link(RigAddress{.model = 987654, .port = "127.0.0.1:1"});
  EXPECT_EQ(link.tune(14025.0, "CW").error, "Hamlib knows no rig model 987654");
}

TEST(HamlibRigTest, ARigctldThatNeverAnswersIsGivenUpOnWhileTheLoopRunsOn) {
  const LocalSocket silent(true);  // takes connections, says nothing
  HamlibLink link(netRigctl(silent.address()));
  const auto began = std::chrono::steady_clock::now();
  const TuneOutcome outcome = link.tune(14025.0, "CW");
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_NE(outcome.error, "");
  EXPECT_NE(outcome.error, "(no outcome in time)");
  // The loop's timer kept ticking all the while.
  const auto tickTime = std::chrono::milliseconds(HamlibLink::kTickMs);
  EXPECT_GE(link.ticks, static_cast<int>(waited / tickTime) / 2);
}

}  // namespace
}  // namespace spotsieve
