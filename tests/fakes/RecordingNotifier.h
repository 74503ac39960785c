// SPDX-License-Identifier: GPL-3.0-or-later
// A notifier that records each notification, or says there is no service.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Notifier.h"

namespace spotsieve::test {

class RecordingNotifier : public Notifier {
 public:
  bool notify(const std::string& summary, const std::string& body) override {
    if (!serviceRunning) {
      return false;
    }
    shown.emplace_back(summary, body);
    return true;
  }

  bool serviceRunning = true;
  std::vector<std::pair<std::string, std::string>> shown;  // summary, body
};

}  // namespace spotsieve::test
