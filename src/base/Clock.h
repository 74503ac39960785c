// SPDX-License-Identifier: GPL-3.0-or-later
// The time source of the program; tests give it a fixed time.
#pragma once

#include <ctime>

namespace spotsieve {

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::time_t now() const = 0;
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] std::time_t now() const override { return std::time(nullptr); }
};

}  // namespace spotsieve
