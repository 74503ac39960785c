// SPDX-License-Identifier: GPL-3.0-or-later
// One caption or radio-group item that a language change sets.
#pragma once

#include <string>

namespace spotsieve {

// item is -1 for the control's caption, otherwise the index of the item
// replaced.
struct CaptionChange {
  std::string control;  // the control's name in the layout, e.g. "TabSheet1"
  int item = -1;
  std::string text;

  friend bool operator==(const CaptionChange&, const CaptionChange&) = default;
};

}  // namespace spotsieve
