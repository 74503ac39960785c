// SPDX-License-Identifier: GPL-3.0-or-later
// What the polling cycle shows: the status and error lines, the period
// label, the countdown bar and the two hit lists. All texts are
// Windows-1250 bytes. Each change shows by itself at the event loop's next
// turn: nothing here paints or waits.
#pragma once

#include <cstdint>
#include <string>

#include "base/ErrorLine.h"
#include "sources/SpotList.h"

namespace spotsieve {

// A colour as 0x00BBGGRR, the way the bar's colours are given.
using BgrColour = std::uint32_t;

class CycleView : public ErrorLine {
 public:
  virtual void setStatusText(const std::string& text) = 0;  // lsituace
  virtual void setPeriodText(const std::string& text) = 0;  // lperioda

  // Shows or hides the countdown bar together with its label (panelcasovace, lpauza).
  virtual void setCountdownVisible(bool visible) = 0;
  // The bar's panel: its size is read once at start-up.
  [[nodiscard]] virtual int countdownWidth() const = 0;
  [[nodiscard]] virtual int countdownHeight() const = 0;
  // The bar's bitmap: resized (and cleared), and a rectangle from the left
  // and top edge to (right, bottom), filled with colour and outlined in
  // black, clipped to the bitmap.
  virtual void resizeCountdownBitmap(int width, int height) = 0;
  virtual void drawCountdownRectangle(int right, int bottom, BgrColour colour) = 0;

  virtual void clearList(SpotList list) = 0;
  virtual void addListItem(SpotList list, const std::string& text) = 0;
};

}  // namespace spotsieve
