// SPDX-License-Identifier: GPL-3.0-or-later
// The ranges of the controls that stored settings go into, by the names the
// file formats use; the controls' own rules are in base/FormValues.h.
#pragma once

#include "base/FormValues.h"

namespace spotsieve {

inline constexpr int kKteryclusterItems = itemCount(ItemControl::kterycluster);
inline constexpr int kPanelopakItems = itemCount(ItemControl::panelopak);
inline constexpr int kRgkolpaItems = itemCount(ItemControl::rgkolpa);
inline constexpr int kRgpasmoItems = itemCount(ItemControl::rgpasmo);
inline constexpr int kRgkolikspotuItems = itemCount(ItemControl::rgkolikspotu);
inline constexpr int kRgjazykItems = itemCount(ItemControl::rgjazyk);

inline constexpr int kTb1Min = kTrackBarMinimum;
inline constexpr int kTb1Max = kTrackBarMaximum;

// What the controls make of the ten values both files keep: the settings
// file's values and a configuration file's alike.
template <class Values>
[[nodiscard]] Values clampedCommonValues(Values values) {
  values.kterycluster = clampItemIndex(values.kterycluster, kKteryclusterItems);
  values.panelopak = clampItemIndex(values.panelopak, kPanelopakItems);
  values.tb1 = clampTrackBarPosition(values.tb1);
  values.rgkolpa = clampItemIndex(values.rgkolpa, kRgkolpaItems);
  values.rgpasmo = clampItemIndex(values.rgpasmo, kRgpasmoItems);
  values.rgkolikspotu = clampItemIndex(values.rgkolikspotu, kRgkolikspotuItems);
  return values;
}

}  // namespace spotsieve
