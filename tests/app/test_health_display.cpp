// SPDX-License-Identifier: GPL-3.0-or-later
// The sites' health beside their lists: the text and colour each state is
// shown in once three passes in a row said so, and nothing for a site
// that works again.
#include "app/HealthDisplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fakes/FakeMainView.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {

struct HealthCase {
  const char* name;
  PassReport pass;
  std::string text;  // UTF-8
  BgrColour colour;
};

void PrintTo(const HealthCase& c, std::ostream* out) {
  *out << c.name;
}

namespace {

PassReport notReachable() {
  return PassReport{.ran = true};
}
PassReport unreadable() {
  return PassReport{.ran = true, .fetched = true, .scanned = true};
}

class HealthDisplayTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthDisplayTest, ThreeFailingPassesShowTheStateInItsColour) {
  const HealthCase& c = GetParam();
  test::FakeMainView view;
  MessageTable messages("first.test", "second.test");
  HealthDisplay display(view, messages);
  for (int i = 0; i < kFailingCyclesShown; ++i) {
    display(CycleReport{.first = c.pass, .second = {}});
  }
  EXPECT_EQ(cp1250ToUtf8(view.firstHealth), c.text);
  EXPECT_EQ(view.healthColour, c.colour);
  EXPECT_EQ(view.secondHealth, "");

  // A good pass clears the text at once.
  display(CycleReport{.first = PassReport{.ran = true, .fetched = true, .scanned = true, .readable = true},
                      .second = {}});
  EXPECT_EQ(view.firstHealth, "");
}

INSTANTIATE_TEST_SUITE_P(
    States, HealthDisplayTest,
    ::testing::Values(HealthCase{"NotReachable", notReachable(), "nedostupný", 0x000000D0},
                      HealthCase{"Unreadable", unreadable(), "nečitelná stránka", 0x000070E0}),
    [](const ::testing::TestParamInfo<HealthCase>& param) { return param.param.name; });

}  // namespace
}  // namespace spotsieve
