// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: at the place kept in the settings when that place
// still lies on one of the screens, else where the layout puts it.
#pragma once

#include <optional>
#include <span>

#include "settings/OwnSettings.h"

namespace spotsieve {

// A screen's area for windows (without the desktop's panels), in the
// desktop's coordinates.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The part of the window that must be on a screen: its top left corner with
// the start of the title bar and of the menu, so that the user can grab it
// and move it further. The rest may hang past the screen's edge, as the
// layout's own place does on a small screen.
inline constexpr int kGripWidth = 100;
inline constexpr int kGripHeight = 30;

// The kept place when its grip lies wholly within one screen's area;
// nothing (the layout's place) otherwise, or when no place was kept.
[[nodiscard]] std::optional<WindowPosition> restoredWindowPosition(const std::optional<WindowPosition>& kept,
                                                                   std::span<const ScreenArea> screens);

}  // namespace spotsieve
