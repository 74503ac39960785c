// The ranges of the controls that stored settings go into, by the names the
// file formats use; the controls' own rules are in base/FormControls.h.
#pragma once

#include "base/FormControls.h"

namespace spotsieve {

inline constexpr int kKteryclusterItems = itemCount(ItemControl::kterycluster);
inline constexpr int kPanelopakItems = itemCount(ItemControl::panelopak);
inline constexpr int kRgkolpaItems = itemCount(ItemControl::rgkolpa);
inline constexpr int kRgpasmoItems = itemCount(ItemControl::rgpasmo);
inline constexpr int kRgkolikspotuItems = itemCount(ItemControl::rgkolikspotu);
inline constexpr int kRgjazykItems = itemCount(ItemControl::rgjazyk);

inline constexpr int kTb1Min = kTrackBarMinimum;
inline constexpr int kTb1Max = kTrackBarMaximum;

}  // namespace spotsieve
