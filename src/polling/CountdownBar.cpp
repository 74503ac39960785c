// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown bar's arithmetic. The first tick after a restart draws a
// rectangle of width 0 in the start colour; from then on the bar fills in
// the progress colour, and once BarStep x BarTicks passes the right edge the
// rectangle is clipped, so the bar stays full for the rest of the period.
#include "polling/CountdownBar.h"

namespace spotsieve {

void CountdownBar::readSize() {
  m_width = m_view.countdownWidth();
  m_height = m_view.countdownHeight();
}

void CountdownBar::prepare() {
  m_step = m_width / kBarSteps;
  m_ticks = 0;
  m_brush = kBarStartColour;
  m_view.resizeCountdownBitmap(m_width, m_height);
  m_view.drawCountdownRectangle(m_width, m_height, m_brush);
}

void CountdownBar::restart() {
  m_ticks = 0;
}

void CountdownBar::paintStart() {
  m_brush = kBarStartColour;
  m_view.drawCountdownRectangle(m_width, m_height, m_brush);
}

void CountdownBar::tick() {
  // The product cannot overflow: the ticks are bounded well before it would.
  const long right = static_cast<long>(m_step) * m_ticks;
  m_view.drawCountdownRectangle(right > m_width ? m_width + 1 : static_cast<int>(right), m_height, m_brush);
  if (m_ticks < kMaxTicks) {
    ++m_ticks;
  }
  m_brush = kBarProgressColour;
}

}  // namespace spotsieve
