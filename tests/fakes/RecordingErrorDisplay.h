// SPDX-License-Identifier: GPL-3.0-or-later
// An error display that records what it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "base/ErrorDisplay.h"

namespace spotsieve::test {

class RecordingErrorDisplay : public ErrorDisplay {
 public:
  void showError(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

}  // namespace spotsieve::test
