// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: the kept place when its grip lies on one of the
// screens of this run, the layout's place otherwise.
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace spotsieve {
namespace {

// A laptop's screen with a panel on top, and a second screen to its right
// that is taller and starts higher.
const std::vector<ScreenArea> kTwoScreens = {
    ScreenArea{.left = 0, .top = 32, .width = 1366, .height = 736},
    ScreenArea{.left = 1366, .top = -200, .width = 1920, .height = 1080},
};

struct PlaceCase {
  const char* name;
  std::optional<WindowPosition> kept;
  std::optional<WindowPosition> opened;  // nothing: the layout's place
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr WindowPosition at(int x, int y) {
  return WindowPosition{.x = x, .y = y};
}

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, OpensAtTheKeptPlaceOnlyWhereItsGripIsOnAScreen) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(restoredWindowPosition(c.kept, kTwoScreens), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceTest,
    ::testing::Values(PlaceCase{"NothingKept", std::nullopt, std::nullopt},
                      PlaceCase{"OnTheFirstScreen", at(200, 100), at(200, 100)},
                      PlaceCase{"TopLeftCornerOfTheArea", at(0, 32), at(0, 32)},
                      PlaceCase{"UnderThePanel", at(0, 31), std::nullopt},
                      PlaceCase{"GripJustFitsAtTheRightEdge", at(1366 + 1920 - kGripWidth, 0),
                                at(1366 + 1920 - kGripWidth, 0)},
                      PlaceCase{"GripOnePixelPastTheRightEdge", at(1366 + 1920 - kGripWidth + 1, 0),
                                std::nullopt},
                      PlaceCase{"GripAcrossTwoScreens", at(1366 - 50, 100), std::nullopt},
                      PlaceCase{"OnTheSecondScreenAboveTheFirst", at(1500, -200), at(1500, -200)},
                      PlaceCase{"BelowTheFirstScreen", at(100, 32 + 736 - kGripHeight + 1), std::nullopt},
                      PlaceCase{"WhereAScreenWasUnplugged", at(4000, 300), std::nullopt},
                      PlaceCase{"LeftOfEveryScreen", at(-300, 100), std::nullopt},
                      PlaceCase{"HandEditedNearTheEndOfInt", at(INT_MAX - 10, INT_MAX - 10), std::nullopt}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return std::string(param.param.name); });

TEST(WindowPlace, WithoutScreensTheLayoutsPlaceIsUsed) {
  EXPECT_EQ(restoredWindowPosition(at(10, 10), {}), std::nullopt);
}

}  // namespace
}  // namespace spotsieve
