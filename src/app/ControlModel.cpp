// SPDX-License-Identifier: GPL-3.0-or-later
// Control values with the window controls' change rules; which value a
// control holds and what its change raises come from the control table.
#include "app/ControlModel.h"

namespace spotsieve {

template <class Value>
void ControlModel::change(Value FormValues::*member, const Value& value, const ControlRow& row) {
  Value& current = m_values.*member;
  if (value == current) {
    return;
  }
  current = value;
  if (row.event && onEvent) {
    onEvent(*row.event);
  }
}

int ControlModel::itemIndex(ItemControl control) const {
  return m_values.*valueMember(control);
}

void ControlModel::setItemIndex(ItemControl control, int index) {
  const int clamped = clampItemIndex(control, index);
  if (clamped < 0) {
    // Nothing selected: the group's OnClick does not run.
    m_values.*valueMember(control) = clamped;
    return;
  }
  change(valueMember(control), clamped, controlRow(control));
}

bool ControlModel::checked(CheckControl control) const {
  return m_values.*valueMember(control);
}

void ControlModel::setChecked(CheckControl control, bool checked) {
  change(valueMember(control), checked, controlRow(control));
}

std::string ControlModel::text(TextControl control) const {
  return m_values.*valueMember(control);
}

void ControlModel::setText(TextControl control, const std::string& text) {
  change(valueMember(control), text, controlRow(control));
}

void ControlModel::setTrackBarPosition(int position) {
  change(trackBarMember(), clampTrackBarPosition(position), trackBarRow());
}

}  // namespace spotsieve
