// SPDX-License-Identifier: GPL-3.0-or-later
// The values of the main window's controls as the program's logic reads and
// sets them. Setting behaves as the window's controls do: a radio group's
// index is clamped to -1 .. last item and, when it changes to an item, runs
// the group's OnClick; an edit whose text changes runs OnChange; a check box
// whose state changes runs OnClick; the track bar clamps its position to its
// range and runs OnChange when it changes. Setting the current value runs
// nothing.
#pragma once

#include <string>

#include "base/FormValues.h"

namespace spotsieve {

class FormControls {
 public:
  virtual ~FormControls() = default;

  [[nodiscard]] virtual int itemIndex(ItemControl control) const = 0;
  virtual void setItemIndex(ItemControl control, int index) = 0;
  [[nodiscard]] virtual bool checked(CheckControl control) const = 0;
  virtual void setChecked(CheckControl control, bool checked) = 0;
  [[nodiscard]] virtual std::string text(TextControl control) const = 0;
  virtual void setText(TextControl control, const std::string& text) = 0;
  // tb1
  [[nodiscard]] virtual int trackBarPosition() const = 0;
  virtual void setTrackBarPosition(int position) = 0;
};

}  // namespace spotsieve
