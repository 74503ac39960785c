// The values of the main window's controls as the program's logic reads and
// sets them. Setting behaves as the window's controls do: a radio group's
// index is clamped to -1 .. last item and, when it changes to an item, runs
// the group's OnClick; an edit whose text changes runs OnChange; a check box
// whose state changes runs OnClick; the track bar clamps its position to its
// range and runs OnChange when it changes. Setting the current value runs
// nothing.
#pragma once

#include <string>

namespace spotsieve {

enum class ItemControl { kterycluster, panelopak, rgkolikspotu, rgkolpa, rgpasmo, rgjazyk };
enum class CheckControl { chzvuk, chbeep, cbcekani, cbdiagnostika };
// eddig and edwav hold paths as the file system spells them; edcall holds
// Windows-1250 text.
enum class TextControl { eddig, edwav, edcall };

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

// The items of each radio group and the track bar's range.
[[nodiscard]] constexpr int itemCount(ItemControl control) {
  switch (control) {
    case ItemControl::kterycluster:
      return 3;
    case ItemControl::panelopak:
      return 2;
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
};

}  // namespace spotsieve
