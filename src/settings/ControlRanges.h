// The ranges of the controls that stored settings go into, and the clamping
// those controls do when a value is put into them. Both file formats keep
// the raw numbers; these functions tell what the window would show.
#pragma once

#include <algorithm>

namespace spotsieve {

// Item counts of the radio groups.
inline constexpr int kKteryclusterItems = 3;  // both sites, first only, second only
inline constexpr int kPanelopakItems = 2;     // repeat at every download, only for new spots
inline constexpr int kRgkolpaItems = 29;      // the first site's bands and modes
inline constexpr int kRgpasmoItems = 26;      // the second site's bands
inline constexpr int kRgkolikspotuItems = 2;  // 50 or 250 spots
inline constexpr int kRgjazykItems = 3;       // Czech, English, German

// The range of the track bar tb1 (the period in steps of five seconds).
inline constexpr int kTb1Min = 1;
inline constexpr int kTb1Max = 24;

// A radio group takes -1 (nothing selected) up to its last item; anything
// below or beyond becomes the nearest end.
[[nodiscard]] constexpr int clampItemIndex(int index, int itemCount) {
  return std::clamp(index, -1, itemCount - 1);
}

[[nodiscard]] constexpr int clampTrackBarPosition(int position) {
  return std::clamp(position, kTb1Min, kTb1Max);
}

}  // namespace spotsieve
