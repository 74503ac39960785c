// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications: one short message that the desktop shows for a
// while, wherever the user is looking.
#pragma once

#include <string>

namespace spotsieve {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows summary and body (UTF-8). false when there is no notification
  // service to show them.
  [[nodiscard]] virtual bool notify(const std::string& summary, const std::string& body) = 0;
};

}  // namespace spotsieve
