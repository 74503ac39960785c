// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile spot comments: what a terminal would act on is shown, not done.
#include <gtest/gtest.h>

#include "texts/Cp1250.h"
#include "texts/VisibleControls.h"

namespace spotsieve {
namespace {

struct EscapeCase {
  const char* name;
  std::string row;  // Windows-1250, as the sites give it
  std::string shown;
};

class VisibleControlsTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(VisibleControlsTest, RowStaysOneHarmlessLine) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ(withVisibleControls(cp1250ToUtf8(c.row)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VisibleControlsTest,
    ::testing::Values(EscapeCase{"Esc", "OK1ABC \x1b[2J\x1b[31mred", "OK1ABC \\x1b[2J\\x1b[31mred"},
                      EscapeCase{"OscTitleWithBel", "\x1b]0;owned\x07 CW", "\\x1b]0;owned\\x07 CW"},
                      EscapeCase{"CarriageReturnAndLineFeed", "fake\rDX de\n", "fake\\x0dDX de\\x0a"},
                      EscapeCase{"NulTabAndDelete", std::string("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7f"},
                      // Windows-1250 has no C1 characters: its bytes 80 .. 9F are letters and
                      // signs, which stay.
                      EscapeCase{"Cp1250HighBytesStay", "\x8a\x9a \x84quoted\x93 \x80", "Š\u0161 „quoted“ €"},
                      EscapeCase{"PlainRowUnchanged",
                                 "DX de DL1XX:     14025.0  OK1ABC/P     CW \\ 5NN               1403Z",
                                 "DX de DL1XX:     14025.0  OK1ABC/P     CW \\ 5NN               1403Z"}),
    [](const ::testing::TestParamInfo<EscapeCase>& row) { return std::string(row.param.name); });

// C1 controls reach us only as UTF-8 (a page in another code page, or a
// conversion that passed them); the 8-bit CSI is one of them.
TEST(VisibleControlsUtf8Test, C1ControlsAreEscapedOtherCharactersKept) {
  EXPECT_EQ(withVisibleControls("\xc2\x9b"
                                "2J \xc2\x85 \xc2\xa0 \xc2\xae \xc4\x8d"),
            "\\x9b2J \\x85 \xc2\xa0 \xc2\xae \xc4\x8d");
}

}  // namespace
}  // namespace spotsieve
