// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown bar between two polling cycles: its step, its ticks and the
// rectangles it draws. The window only paints what this asks for.
#pragma once

#include "polling/CycleView.h"

namespace spotsieve {

inline constexpr BgrColour kBarStartColour = 0x00BBFFFF;     // pale yellow
inline constexpr BgrColour kBarProgressColour = 0x00FFFFAA;  // pale cyan
// About thirty ticks fall into one period; the bar is cut into this many
// steps, so it is full a little before the next download.
inline constexpr int kBarSteps = 26;
inline constexpr int kBarTicksPerPeriod = 30;

class CountdownBar {
 public:
  explicit CountdownBar(CycleView& view) : m_view(view) {}

  // Start-up reads the panel's size once.
  void readSize();
  // The Start button: the step from the width, the bitmap sized and painted
  // whole in the start colour.
  void prepare();
  // The tail of every cycle: the ticks start over, and then the whole bar
  // goes back to the start colour (showing and the timer are the cycle's).
  void restart();
  void paintStart();
  // Timer2's tick (casovacpasku): paints the bar from the left edge to
  // BarStep x BarTicks in the current colour, then counts the tick.
  void tick();

  [[nodiscard]] int BarTicks() const { return m_ticks; }
  [[nodiscard]] int BarStep() const { return m_step; }
  [[nodiscard]] int BarWidth() const { return m_width; }
  [[nodiscard]] int BarHeight() const { return m_height; }
  [[nodiscard]] BgrColour brushColour() const { return m_brush; }

  // Timer2's interval for a period: one tick per thirtieth.
  [[nodiscard]] static int tickInterval(int refreshPeriod) { return refreshPeriod / kBarTicksPerPeriod; }

 private:
  // Ticks past this many change nothing on the bar; counting stops there.
  static constexpr int kMaxTicks = 1 << 20;

  CycleView& m_view;
  int m_width = 0;
  int m_height = 0;
  int m_step = 0;
  int m_ticks = 0;
  BgrColour m_brush = kBarStartColour;
};

}  // namespace spotsieve
