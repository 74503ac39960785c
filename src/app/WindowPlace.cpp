// SPDX-License-Identifier: GPL-3.0-or-later
// The kept window place checked against the screens of this run: screens
// come and go between runs (a laptop undocked), and a window opened off
// every screen could not be reached at all.
#include "app/WindowPlace.h"

#include <algorithm>

namespace spotsieve {

namespace {

bool holdsGrip(const ScreenArea& screen, const WindowPosition& place) {
  // Counted in 64 bits: a hand-edited coordinate near the ends of int must
  // not wrap into a screen.
  const long long left = place.x;
  const long long top = place.y;
  return left >= screen.left && top >= screen.top &&
         left + kGripWidth <= static_cast<long long>(screen.left) + screen.width &&
         top + kGripHeight <= static_cast<long long>(screen.top) + screen.height;
}

}  // namespace

std::optional<WindowPosition> restoredWindowPosition(const std::optional<WindowPosition>& kept,
                                                     std::span<const ScreenArea> screens) {
  if (!kept) {
    return std::nullopt;
  }
  const bool onAScreen =
      std::ranges::any_of(screens, [&kept](const ScreenArea& screen) { return holdsGrip(screen, *kept); });
  return onAScreen ? kept : std::nullopt;
}

}  // namespace spotsieve
