// SPDX-License-Identifier: GPL-3.0-or-later
// A timer as the polling cycle uses it: an interval of 0 stops it, a
// different non-zero interval restarts its count from zero, and setting the
// interval it already has changes nothing.
#pragma once

namespace spotsieve {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void setInterval(int milliseconds) = 0;
  [[nodiscard]] virtual int interval() const = 0;
};

}  // namespace spotsieve
