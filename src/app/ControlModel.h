// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' values without a window: what the window-less front ends
// and the core's tests drive the program with. It behaves as the window's
// controls do (clamping, handlers run only on a real change).
#pragma once

#include <functional>
#include <string>

#include "app/ControlEvent.h"
#include "app/ControlTable.h"
#include "app/FormControls.h"

namespace spotsieve {

class ControlModel final : public FormControls {
 public:
  explicit ControlModel(FormValues values = {}) : m_values(std::move(values)) {}

  [[nodiscard]] int itemIndex(ItemControl control) const override;
  void setItemIndex(ItemControl control, int index) override;
  [[nodiscard]] bool checked(CheckControl control) const override;
  void setChecked(CheckControl control, bool checked) override;
  [[nodiscard]] std::string text(TextControl control) const override;
  void setText(TextControl control, const std::string& text) override;
  [[nodiscard]] int trackBarPosition() const override { return m_values.*trackBarMember(); }
  void setTrackBarPosition(int position) override;

  [[nodiscard]] const FormValues& values() const { return m_values; }

  // Where the handlers of changed values go (the program).
  std::function<void(ControlEvent)> onEvent;

 private:
  // Stores a changed value and raises the control's event; the same value
  // again raises nothing.
  template <class Value>
  void change(Value FormValues::*member, const Value& value, const ControlRow& row);

  FormValues m_values;
};

}  // namespace spotsieve
