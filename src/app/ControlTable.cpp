// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the control table that the lookups rely on: every control the
// program's logic names by enum has exactly the row that holds its value.
#include "app/ControlTable.h"

namespace spotsieve {
namespace {

template <class Value, class Control>
constexpr bool heldOnce(Control control) {
  int rows = 0;
  for (const ControlRow& row : kControls) {
    // holds_alternative and get, not get_if: a pointer compared in a
    // constant expression is not one once the sanitizers instrument it.
    if (std::holds_alternative<Value>(row.value) && std::get<Value>(row.value).control == control) {
      ++rows;
    }
  }
  return rows == 1;
}

constexpr bool everyValueControlHasItsRow() {
  using enum ItemControl;
  using enum CheckControl;
  using enum TextControl;
  for (const ItemControl control : {kterycluster, panelopak, rgkolikspotu, rgkolpa, rgpasmo, rgjazyk}) {
    if (!heldOnce<ItemValue>(control) || controlRow(control).kind != ControlKind::kRadioGroup ||
        controlRow(control).items.size() != static_cast<std::size_t>(itemCount(control))) {
      return false;
    }
  }
  for (const CheckControl control : {chzvuk, chbeep, cbcekani, cbdiagnostika}) {
    if (!heldOnce<CheckValue>(control) || controlRow(control).kind != ControlKind::kCheckBox) {
      return false;
    }
  }
  for (const TextControl control : {eddig, edwav, edcall}) {
    if (!heldOnce<TextValue>(control) || controlRow(control).kind != ControlKind::kEdit) {
      return false;
    }
  }
  return std::holds_alternative<PositionValue>(trackBarRow().value) && trackBarRow().name == "tb1";
}
static_assert(everyValueControlHasItsRow(), "a value control has no row, two rows or the wrong kind");

}  // namespace
}  // namespace spotsieve
