// The two hit lists, one per site, and where they stand for a choice of
// sites.
#pragma once

namespace spotsieve {

enum class SpotList { First, Second };  // lbkolpa, lb2

// Where the two hit lists and their title labels go for a choice of sites.
struct ListLayout {
  int firstListTop, firstListHeight;    // lbkolpa
  int secondListTop, secondListHeight;  // lb2
  int firstLabelTop;                    // lkolpa
  int secondLabelTop;                   // lhamradio

  friend bool operator==(const ListLayout&, const ListLayout&) = default;
};

}  // namespace spotsieve
