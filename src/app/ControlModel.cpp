// Control values with the window controls' change rules.
#include "app/ControlModel.h"

namespace spotsieve {

template <class Values>
auto& ControlModel::item(Values& values, ItemControl control) {
  switch (control) {
    case ItemControl::kterycluster:
      return values.kterycluster;
    case ItemControl::panelopak:
      return values.panelopak;
    case ItemControl::rgkolikspotu:
      return values.rgkolikspotu;
    case ItemControl::rgkolpa:
      return values.rgkolpa;
    case ItemControl::rgpasmo:
      return values.rgpasmo;
    case ItemControl::rgjazyk:
      break;
  }
  return values.rgjazyk;
}

template <class Values>
auto& ControlModel::box(Values& values, CheckControl control) {
  switch (control) {
    case CheckControl::chzvuk:
      return values.chzvuk;
    case CheckControl::chbeep:
      return values.chbeep;
    case CheckControl::cbcekani:
      return values.cbcekani;
    case CheckControl::cbdiagnostika:
      break;
  }
  return values.cbdiagnostika;
}

template <class Values>
auto& ControlModel::field(Values& values, TextControl control) {
  switch (control) {
    case TextControl::eddig:
      return values.eddig;
    case TextControl::edwav:
      return values.edwav;
    case TextControl::edcall:
      break;
  }
  return values.edcall;
}

void ControlModel::raise(std::optional<ControlEvent> event) {
  if (event && onEvent) {
    onEvent(*event);
  }
}

int ControlModel::itemIndex(ItemControl control) const {
  return item(m_values, control);
}

void ControlModel::setItemIndex(ItemControl control, int index) {
  const int clamped = clampItemIndex(control, index);
  int& current = item(m_values, control);
  if (clamped == current) {
    return;
  }
  current = clamped;
  if (clamped >= 0) {
    raise(changeEvent(control));
  }
}

bool ControlModel::checked(CheckControl control) const {
  return box(m_values, control);
}

void ControlModel::setChecked(CheckControl control, bool checked) {
  bool& current = box(m_values, control);
  if (checked == current) {
    return;
  }
  current = checked;
  raise(changeEvent(control));
}

std::string ControlModel::text(TextControl control) const {
  return field(m_values, control);
}

void ControlModel::setText(TextControl control, const std::string& text) {
  std::string& current = field(m_values, control);
  if (text == current) {
    return;
  }
  current = text;
  raise(changeEvent(control));
}

void ControlModel::setTrackBarPosition(int position) {
  const int clamped = clampTrackBarPosition(position);
  if (clamped == m_values.tb1) {
    return;
  }
  m_values.tb1 = clamped;
  raise(ControlEvent::zmenaperiody);
}

}  // namespace spotsieve
