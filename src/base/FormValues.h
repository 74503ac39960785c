// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls that hold values: their names, the items of
// each radio group, the track bar's range, and the values the layout starts
// them with. Plain data, shared by the settings files and the program.
#pragma once

#include <string>

namespace spotsieve {

enum class ItemControl { kterycluster, panelopak, rgkolikspotu, rgkolpa, rgpasmo, rgjazyk };
enum class CheckControl { chzvuk, chbeep, cbcekani, cbdiagnostika };
// eddig and edwav hold paths as the file system spells them; edcall holds
// Windows-1250 text.
enum class TextControl { eddig, edwav, edcall };

// The items of each radio group and the track bar's range.
[[nodiscard]] constexpr int itemCount(ItemControl control) {
  switch (control) {
    case ItemControl::kterycluster:
      return 3;
    case ItemControl::panelopak:
    case ItemControl::rgkolikspotu:
      return 2;
    case ItemControl::rgkolpa:
      return 29;
    case ItemControl::rgpasmo:
      return 26;
    case ItemControl::rgjazyk:
      return 3;
  }
  return 0;
}
inline constexpr int kTrackBarMinimum = 1;
inline constexpr int kTrackBarMaximum = 24;

// What the controls make of a value they are given: a radio group takes -1
// (nothing selected) up to its last item, anything beyond becomes the
// nearest end.
[[nodiscard]] constexpr int clampItemIndex(int index, int count) {
  return index < -1 ? -1 : (index >= count ? count - 1 : index);
}
[[nodiscard]] constexpr int clampItemIndex(ItemControl control, int index) {
  return clampItemIndex(index, itemCount(control));
}
[[nodiscard]] constexpr int clampTrackBarPosition(int position) {
  return position < kTrackBarMinimum ? kTrackBarMinimum
                                     : (position > kTrackBarMaximum ? kTrackBarMaximum : position);
}

}  // namespace spotsieve

namespace spotsieve {

// The controls' values as the window's layout starts them.
struct FormValues {
  int kterycluster = 0;
  int panelopak = 1;
  int rgkolikspotu = 1;
  int rgkolpa = 0;
  int rgpasmo = 0;
  int rgjazyk = 0;
  bool chzvuk = false;
  bool chbeep = false;
  bool cbcekani = true;
  bool cbdiagnostika = false;
  std::string eddig = "./dig.dip";
  std::string edwav = "./zvuk.wav";
  std::string edcall = "OK9ZZZ";
  int tb1 = 15;

  bool operator==(const FormValues&) const = default;
};

}  // namespace spotsieve
