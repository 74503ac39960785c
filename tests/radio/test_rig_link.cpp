// SPDX-License-Identifier: GPL-3.0-or-later
// The link to the radio on a fake rig: it opens once and stays open, a
// failure closes it and the next tune opens it again, outcomes come back on
// the loop's thread in order, and the loop runs on while the radio is slow.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/EventLoop.h"
#include "fakes/FakeRig.h"
#include "radio/RigLink.h"

namespace spotsieve {
namespace {

using test::FakeRigRecord;
using Calls = std::vector<std::string>;

constexpr auto kDeadline = std::chrono::seconds(10);

class RigLinkTest : public testing::Test {
 protected:
  RigLinkTest() {
    link = std::make_unique<RigLink>(loop, [this] { return test::fakeRigFactory(record)(RigAddress{}); });
  }

  // Asks for a tune; its outcome is added to outcomes when it comes back.
  void tune(double kilohertz, const std::string& mode) {
    link->tune(TuneRequest{.frequencyKhz = kilohertz, .mode = mode}, [this](const TuneOutcome& outcome) {
      outcomes.push_back(outcome);
      onLoopThread = onLoopThread && std::this_thread::get_id() == loopThread;
    });
  }

  // Runs the loop until n outcomes came back.
  void waitForOutcomes(std::size_t n) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (outcomes.size() < n && std::chrono::steady_clock::now() < deadline) {
      loop.runOnce(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(outcomes.size(), n);
  }

  EventLoop loop;
  std::shared_ptr<FakeRigRecord> record = std::make_shared<FakeRigRecord>();
  std::vector<TuneOutcome> outcomes;
  std::thread::id loopThread = std::this_thread::get_id();
  bool onLoopThread = true;
  std::unique_ptr<RigLink> link;
};

TEST_F(RigLinkTest, OpensAtTheFirstTuneAndKeepsTheRigOpen) {
  EXPECT_EQ(record->made, 0);  // nothing is opened before a tune
  tune(14025.0, "CW");
  waitForOutcomes(1);
  tune(7150.0, "LSB");
  waitForOutcomes(2);
  EXPECT_EQ(record->callList(), (Calls{"open", "tune 140250 CW", "tune 71500 LSB"}));
  EXPECT_TRUE(outcomes[0].error.empty());
  EXPECT_EQ(outcomes[1].request, (TuneRequest{.frequencyKhz = 7150.0, .mode = "LSB"}));
  EXPECT_TRUE(onLoopThread);
  EXPECT_EQ(record->made, 1);
}

TEST_F(RigLinkTest, AFailedTuneClosesTheRigAndTheNextOneReopensIt) {
  record->tuneError = "Communication timed out";
  tune(14025.0, "CW");
  waitForOutcomes(1);
  EXPECT_EQ(outcomes[0].error, "Communication timed out");
  EXPECT_FALSE(record->opened);

  record->tuneError.clear();
  tune(14026.0, "");
  waitForOutcomes(2);
  EXPECT_TRUE(outcomes[1].error.empty());
  EXPECT_EQ(record->callList(), (Calls{"open", "tune 140250 CW", "close", "open", "tune 140260 "}));
  EXPECT_EQ(record->made, 1);
}

TEST_F(RigLinkTest, AFailedOpenIsToldAndTriedAgainAtTheNextTune) {
  record->openError = "Connection refused";
  tune(14025.0, "CW");
  waitForOutcomes(1);
  EXPECT_EQ(outcomes[0].error, "Connection refused");

  record->openError.clear();
  tune(14025.0, "CW");
  waitForOutcomes(2);
  EXPECT_TRUE(outcomes[1].error.empty());
  EXPECT_EQ(record->callList(), (Calls{"open", "close", "open", "tune 140250 CW"}));
}

TEST_F(RigLinkTest, TheLoopRunsOnWhileTheRadioIsSlowAndOnlyTheLatestWaitingTuneIsSent) {
  record->held = true;
  tune(14025.0, "CW");
  ASSERT_TRUE(record->waitUntilHolding(kDeadline));
  tune(7010.0, "CW");
  tune(3510.0, "CW");
  // The timer fires again and again while the radio holds the first tune.
  int ticks = 0;
  LoopTimer timer(
      loop, [&ticks] { ++ticks; }, 10);
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (ticks < 5 && std::chrono::steady_clock::now() < deadline) {
    loop.runOnce(std::chrono::milliseconds(50));
  }
  EXPECT_GE(ticks, 5);
  EXPECT_TRUE(outcomes.empty());

  record->release();
  waitForOutcomes(3);
  EXPECT_FALSE(outcomes[0].superseded);
  EXPECT_TRUE(outcomes[1].superseded);
  EXPECT_FALSE(outcomes[2].superseded);
  EXPECT_EQ(record->callList(), (Calls{"open", "tune 140250 CW", "tune 35100 CW"}));
}

TEST_F(RigLinkTest, TheRigIsClosedWhenTheLinkGoes) {
  tune(14025.0, "CW");
  waitForOutcomes(1);
  link.reset();
  EXPECT_EQ(record->callList(), (Calls{"open", "tune 140250 CW", "close"}));
}

}  // namespace
}  // namespace spotsieve
