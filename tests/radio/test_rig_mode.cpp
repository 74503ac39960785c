// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's mode for each spot mode, on both sides of the sideband split.
#include <gtest/gtest.h>

#include <string>

#include "radio/RigMode.h"

namespace spotsieve {
namespace {

// One row of the table: name becomes the test's name, and spotMode and kilohertz go into
// rigModeFor, whose answer must equal rigMode.
struct ModeCase {
  const char* name;
  const char* spotMode;
  double kilohertz;
  const char* rigMode;  // "" keeps the radio's mode
};

class RigModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(RigModeTest, SpotModeGivesTheRadiosMode) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(rigModeFor(c.spotMode, c.kilohertz), c.rigMode);
  // isTuneMode must agree with rigModeFor: a spot mode tunes only when it maps to a non-empty
  // radio mode, so every row that keeps the radio's mode also checks that isTuneMode is false.
  EXPECT_EQ(isTuneMode(c.spotMode), std::string(c.rigMode) != "");
}

// The rows cover mode names in any case, SSB giving LSB below 10000 kHz and USB from 10000 kHz up
// (9999.9 and 10000.0 sit on either side), USB and LSB kept whatever the frequency, the data modes
// giving PKTUSB, and empty, unknown, prefix or longer words giving "". The last argument names
// each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, RigModeTest,
    testing::Values(ModeCase{"cw_on_40m", "CW", 7025.0, "CW"}, ModeCase{"cw_lower_case", "cw", 14025.0, "CW"},
                    ModeCase{"ssb_on_40m_is_lsb", "SSB", 7150.0, "LSB"},
                    ModeCase{"ssb_just_below_10mhz_is_lsb", "SSB", 9999.9, "LSB"},
                    ModeCase{"ssb_at_10mhz_is_usb", "ssb", 10000.0, "USB"},
                    ModeCase{"ssb_on_20m_is_usb", "SSB", 14250.0, "USB"},
                    ModeCase{"usb_named_below_10mhz_stays_usb", "USB", 7074.0, "USB"},
                    ModeCase{"lsb_named_on_20m_stays_lsb", "LSB", 14200.0, "LSB"},
                    ModeCase{"ft8_on_80m_is_packet_usb", "FT8", 3573.0, "PKTUSB"},
                    ModeCase{"ft4", "Ft4", 14080.0, "PKTUSB"}, ModeCase{"rtty", "RTTY", 14085.0, "PKTUSB"},
                    ModeCase{"psk", "PSK", 14070.0, "PKTUSB"}, ModeCase{"data", "data", 7040.0, "PKTUSB"},
                    ModeCase{"digi", "DIGI", 28120.0, "PKTUSB"}, ModeCase{"am", "AM", 3700.0, "AM"},
                    ModeCase{"fm", "fm", 145500.0, "FM"}, ModeCase{"no_mode_keeps", "", 14025.0, ""},
                    ModeCase{"unknown_mode_keeps", "SSTV", 14230.0, ""},
                    ModeCase{"prefix_of_a_mode_is_none", "C", 14025.0, ""},
                    ModeCase{"longer_word_is_none", "CWX", 14025.0, ""}),
    [](const testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace spotsieve
