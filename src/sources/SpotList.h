// SPDX-License-Identifier: GPL-3.0-or-later
// The two hit lists, one per site, and where they stand for a choice of
// sites.
#pragma once

#include <string_view>

namespace spotsieve {

enum class SpotList { First, Second };  // lbkolpa, lb2

// Each site's name in the program's own files and output.
inline constexpr std::string_view kFirstSiteName = "first";
inline constexpr std::string_view kSecondSiteName = "second";
[[nodiscard]] constexpr std::string_view siteName(SpotList list) {
  return list == SpotList::First ? kFirstSiteName : kSecondSiteName;
}

// Where the two hit lists and their title labels go for a choice of sites.
struct ListLayout {
  int firstListTop, firstListHeight;    // lbkolpa
  int secondListTop, secondListHeight;  // lb2
  int firstLabelTop;                    // lkolpa
  int secondLabelTop;                   // lhamradio

  friend bool operator==(const ListLayout&, const ListLayout&) = default;
};

}  // namespace spotsieve
