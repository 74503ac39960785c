// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as data, one row per control: its name, kind,
// parent and place, the message row of its caption, the FormValues member it
// holds and the events it raises. The window builds itself from this table,
// the window-less controls answer from it, and the tests check the layout's
// invariants against it. Rows come in the order the window creates them,
// which is also the order the focus moves in.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/ControlEvent.h"
#include "base/FormValues.h"
#include "sources/SiteUrls.h"
#include "texts/MessageTable.h"

namespace spotsieve {

enum class ControlKind {
  kTabs,        // the page control
  kPage,        // one of its pages
  kLabel,       // sized to its caption
  kEdit,        // a one-line edit field, 21 pixels high
  kCheckBox,    // 17 pixels high
  kTrackBar,    // tb1
  kRadioGroup,  // a framed group of items
  kGroupBox,    // a framed panel holding other controls
  kButton,
  kList,
  kPicture,
  kFrame,  // a raised panel
};

// Left, top, width and height in the parent's coordinates. A label's width
// and height are 0: it takes the size of its caption. A page's rectangle is
// the page control's to give.
struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  [[nodiscard]] constexpr int right() const { return left + width; }
  [[nodiscard]] constexpr int bottom() const { return top + height; }
  [[nodiscard]] constexpr bool sized() const { return width > 0 && height > 0; }
  [[nodiscard]] constexpr bool overlaps(const ControlRect& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
  }
  [[nodiscard]] constexpr bool fitsIn(int outerWidth, int outerHeight) const {
    return left >= 0 && top >= 0 && right() <= outerWidth && bottom() <= outerHeight;
  }
  friend constexpr bool operator==(const ControlRect&, const ControlRect&) = default;
};

// The FormValues member a control holds, and the name the program's logic
// reads and sets it by.
struct ItemValue {
  ItemControl control;
  int FormValues::*member;
};
struct CheckValue {
  CheckControl control;
  bool FormValues::*member;
};
struct TextValue {
  TextControl control;
  std::string FormValues::*member;
};
struct PositionValue {
  int FormValues::*member;
};
using ControlValue = std::variant<std::monostate, ItemValue, CheckValue, TextValue, PositionValue>;

struct ControlRow {
  std::string_view name;
  ControlKind kind;
  // "client" is the window's client area; every other parent is a row above.
  std::string_view parent;
  ControlRect rect;
  // The row its caption takes when the language changes; the layout shows
  // the row's Czech text unless caption says otherwise.
  std::optional<MessageRow> captionRow;
  // The layout's caption (UTF-8) where it is not the row's Czech text.
  std::string_view caption;
  ControlValue value;
  // What a change of its value raises (a button: a press).
  std::optional<ControlEvent> event;
  // What a click into an edit field, or the focus entering a group, raises.
  std::optional<ControlEvent> enterEvent;
  // A radio group's items (UTF-8) and how many columns they fill.
  std::span<const std::string_view> items;
  int columns = 1;
};

inline constexpr std::string_view kClientArea = "client";
// The window's place on the screen and its size.
inline constexpr ControlRect kWindowRect{133, 52, 1062, 688};

// The sites' health stands right of their titles, clear of long host names;
// a site's reason for failing starts there and moves right of its title.
inline constexpr int kHealthLeft = 620;
// The notice line sits below the error and sound lines.
inline constexpr int kNoticeTop = 620;

inline constexpr std::array<std::string_view, 3> kClusterItems = {"oba", "kolpa", "ham-radio"};
inline constexpr std::array<std::string_view, 3> kLanguageItems = {"česky", "english", "deutsch"};
inline constexpr std::array<std::string_view, 2> kAlertItems = {"Při každém stahování", "Jen u nových spotů"};

namespace control_table {

using enum ControlKind;
using enum MessageRow;
using enum ControlEvent;

constexpr ItemValue item(ItemControl control, int FormValues::*member) {
  return {control, member};
}
constexpr CheckValue check(CheckControl control, bool FormValues::*member) {
  return {control, member};
}
constexpr TextValue text(TextControl control, std::string FormValues::*member) {
  return {control, member};
}

// clang-format off
inline constexpr std::array kControls = std::to_array<ControlRow>({
    {.name = "lradek", .kind = kLabel, .parent = kClientArea, .rect = {24, 560}, .caption = "lradek"},
    {.name = "lzvuk", .kind = kLabel, .parent = kClientArea, .rect = {88, 584}, .caption = "lzvuk"},
    {.name = "lsituace", .kind = kLabel, .parent = kClientArea, .rect = {24, 528}, .caption = "lsituace"},
    {.name = "lpauza", .kind = kLabel, .parent = kClientArea, .rect = {362, 528}, .captionRow = kTimer},
    {.name = "pg1", .kind = kTabs, .parent = kClientArea, .rect = {0, 0, 977, 521}},
    // The first page: the test call, the lists, the site and language choices.
    {.name = "TabSheet1", .kind = kPage, .parent = "pg1", .captionRow = kClusterPage},
    {.name = "Label2", .kind = kLabel, .parent = "TabSheet1", .rect = {24, 16}, .captionRow = kTestCallLabel},
    {.name = "lkolpa", .kind = kLabel, .parent = "TabSheet1", .rect = {192, 8}, .captionRow = kFirstSiteHost},
    {.name = "lhamradio", .kind = kLabel, .parent = "TabSheet1", .rect = {184, 176},
     .captionRow = kSecondSiteHost},
    {.name = "lstavkolpa", .kind = kLabel, .parent = "TabSheet1", .rect = {kHealthLeft, 8}},
    {.name = "lstavham", .kind = kLabel, .parent = "TabSheet1", .rect = {kHealthLeft, 176}},
    {.name = "lduvodkolpa", .kind = kLabel, .parent = "TabSheet1", .rect = {kHealthLeft, 8}},
    {.name = "lduvodham", .kind = kLabel, .parent = "TabSheet1", .rect = {kHealthLeft, 176}},
    {.name = "lpocetclenu", .kind = kLabel, .parent = "TabSheet1", .rect = {24, 116}},
    {.name = "lbkolpa", .kind = kList, .parent = "TabSheet1", .rect = {184, 24, 760, 137}},
    {.name = "edcall", .kind = kEdit, .parent = "TabSheet1", .rect = {24, 32, 121, 21},
     .value = text(TextControl::edcall, &FormValues::edcall)},
    {.name = "Button2", .kind = kButton, .parent = "TabSheet1", .rect = {24, 64, 121, 41},
     .captionRow = kSaveTestCall, .event = Button2Click},
    {.name = "lb2", .kind = kList, .parent = "TabSheet1", .rect = {184, 192, 760, 265}},
    {.name = "kterycluster", .kind = kRadioGroup, .parent = "TabSheet1", .rect = {22, 144, 121, 89},
     .captionRow = kWhichCluster, .value = item(ItemControl::kterycluster, &FormValues::kterycluster),
     .event = kteryclusterClick, .enterEvent = kteryclusterClick, .items = kClusterItems},
    {.name = "Button3", .kind = kButton, .parent = "TabSheet1", .rect = {22, 432, 121, 41}, .captionRow = kEnd,
     .event = Button3Click},
    {.name = "rgjazyk", .kind = kRadioGroup, .parent = "TabSheet1", .rect = {22, 256, 137, 105},
     .caption = "Jazyk/languege/sprache", .value = item(ItemControl::rgjazyk, &FormValues::rgjazyk),
     .event = jazykmutace, .items = kLanguageItems},
    {.name = "startovacitlacitko", .kind = kButton, .parent = "TabSheet1", .rect = {24, 376, 121, 41},
     .captionRow = kUpdate, .caption = "Start", .event = startovacitlacitkoClick},
    // The settings page: the files, the period, the sound.
    {.name = "TabSheet2", .kind = kPage, .parent = "pg1", .captionRow = kChoicePage},
    {.name = "Label3", .kind = kLabel, .parent = "TabSheet2", .rect = {320, 38}, .captionRow = kMemberFileLabel},
    {.name = "Label4", .kind = kLabel, .parent = "TabSheet2", .rect = {320, 82}, .captionRow = kWavFileLabel},
    {.name = "Label6", .kind = kLabel, .parent = "TabSheet2", .rect = {384, 192}, .caption = "5 sec."},
    {.name = "Label7", .kind = kLabel, .parent = "TabSheet2", .rect = {720, 192}, .captionRow = kTwoMinutes},
    {.name = "Label1", .kind = kLabel, .parent = "TabSheet2", .rect = {496, 136}, .captionRow = kPeriodLabel},
    {.name = "lperioda", .kind = kLabel, .parent = "TabSheet2", .rect = {512, 200}, .captionRow = kPeriodExample,
     .caption = "Mezera = 60 vteřin."},
    {.name = "eddig", .kind = kEdit, .parent = "TabSheet2", .rect = {384, 32, 345, 21},
     .value = text(TextControl::eddig, &FormValues::eddig), .event = eddigChange, .enterEvent = eddigChange},
    {.name = "edwav", .kind = kEdit, .parent = "TabSheet2", .rect = {384, 80, 345, 21},
     .value = text(TextControl::edwav, &FormValues::edwav), .event = edwavChange, .enterEvent = edvawChange},
    {.name = "tb1", .kind = kTrackBar, .parent = "TabSheet2", .rect = {376, 160, 361, 25},
     .value = PositionValue{&FormValues::tb1}, .event = zmenaperiody},
    {.name = "panelzvuk", .kind = kGroupBox, .parent = "TabSheet2", .rect = {32, 24, 161, 89},
     .captionRow = kSoundSource},
    {.name = "chzvuk", .kind = kCheckBox, .parent = "panelzvuk", .rect = {8, 24, 97, 17}, .captionRow = kFromFile,
     .value = check(CheckControl::chzvuk, &FormValues::chzvuk)},
    {.name = "chbeep", .kind = kCheckBox, .parent = "panelzvuk", .rect = {8, 56, 97, 17}, .captionRow = kBeep,
     .value = check(CheckControl::chbeep, &FormValues::chbeep)},
    {.name = "panelopak", .kind = kRadioGroup, .parent = "TabSheet2", .rect = {32, 136, 161, 89},
     .captionRow = kSoundRepeat, .value = item(ItemControl::panelopak, &FormValues::panelopak),
     .items = kAlertItems},
    {.name = "rgkolikspotu", .kind = kRadioGroup, .parent = "TabSheet2", .rect = {32, 240, 161, 97},
     .captionRow = kSpotCount, .value = item(ItemControl::rgkolikspotu, &FormValues::rgkolikspotu),
     .items = kSpotCountItems},
    // Hidden: the diagnostic log is switched on from a configuration file.
    {.name = "cbdiagnostika", .kind = kCheckBox, .parent = "TabSheet2", .rect = {40, 416, 97, 17},
     .captionRow = kPauseState, .caption = "diagnostika",
     .value = check(CheckControl::cbdiagnostika, &FormValues::cbdiagnostika), .event = cbdiagnostikaClick},
    {.name = "cbcekani", .kind = kCheckBox, .parent = "TabSheet2", .rect = {40, 368, 257, 17},
     .caption = "Zobrazit stav čekání na další stažení",
     .value = check(CheckControl::cbcekani, &FormValues::cbcekani), .event = cbcekaniClick},
    // The sites' bands.
    {.name = "KOLPA", .kind = kPage, .parent = "pg1", .captionRow = kFirstSiteConfiguration},
    {.name = "rgkolpa", .kind = kRadioGroup, .parent = "KOLPA", .rect = {40, 40, 489, 241},
     .captionRow = kWhereToSearch, .value = item(ItemControl::rgkolpa, &FormValues::rgkolpa),
     .event = zmenamodu, .items = kFirstSiteBandItems, .columns = 6},
    {.name = "TabSheet4", .kind = kPage, .parent = "pg1", .captionRow = kSecondSiteConfiguration},
    {.name = "rgpasmo", .kind = kRadioGroup, .parent = "TabSheet4", .rect = {48, 40, 529, 225},
     .captionRow = kWhereToSearch, .value = item(ItemControl::rgpasmo, &FormValues::rgpasmo),
     .event = rgpasmoClick, .items = kSecondSiteBandItems, .columns = 4},
    // About the program.
    {.name = "TabSheet3", .kind = kPage, .parent = "pg1", .captionRow = kAboutPage},
    {.name = "lpokec", .kind = kLabel, .parent = "TabSheet3", .rect = {224, 56}, .caption = "lpokec"},
    {.name = "Image1", .kind = kPicture, .parent = "TabSheet3", .rect = {72, 32, 33, 33}},
    {.name = "lnazev", .kind = kLabel, .parent = "TabSheet3", .rect = {224, 32}, .caption = "lnazev"},
    // The countdown bar: the picture fills the raised frame inside its edge.
    {.name = "panelcasovace", .kind = kFrame, .parent = kClientArea, .rect = {424, 533, 553, 15}},
    {.name = "pasek", .kind = kPicture, .parent = "panelcasovace", .rect = {1, 1, 551, 13}},
    {.name = "lupozorneni", .kind = kLabel, .parent = kClientArea, .rect = {24, kNoticeTop}},
});
// clang-format on

}  // namespace control_table

using control_table::kControls;

// The row of a control by its name; nullptr for a name the layout does not have.
[[nodiscard]] constexpr const ControlRow* findControl(std::string_view name) {
  for (const ControlRow& row : kControls) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

// The row holding the value that control names.
template <class Value, class Control>
[[nodiscard]] constexpr const ControlRow* findHolder(Control control) {
  for (const ControlRow& row : kControls) {
    // holds_alternative and get, not get_if: a pointer compared in a
    // constant expression is not one once the sanitizers instrument it.
    if (std::holds_alternative<Value>(row.value) && std::get<Value>(row.value).control == control) {
      return &row;
    }
  }
  return nullptr;
}

// The rows of the value controls; every control the program reads has one
// (ControlTable.cpp checks it).
[[nodiscard]] constexpr const ControlRow& controlRow(ItemControl control) {
  return *findHolder<ItemValue>(control);
}
[[nodiscard]] constexpr const ControlRow& controlRow(CheckControl control) {
  return *findHolder<CheckValue>(control);
}
[[nodiscard]] constexpr const ControlRow& controlRow(TextControl control) {
  return *findHolder<TextValue>(control);
}
[[nodiscard]] constexpr const ControlRow& trackBarRow() {
  return *findControl("tb1");
}

// The FormValues member each value control holds.
[[nodiscard]] constexpr int FormValues::*valueMember(ItemControl control) {
  return std::get<ItemValue>(controlRow(control).value).member;
}
[[nodiscard]] constexpr bool FormValues::*valueMember(CheckControl control) {
  return std::get<CheckValue>(controlRow(control).value).member;
}
[[nodiscard]] constexpr std::string FormValues::*valueMember(TextControl control) {
  return std::get<TextValue>(controlRow(control).value).member;
}
[[nodiscard]] constexpr int FormValues::*trackBarMember() {
  return std::get<PositionValue>(trackBarRow().value).member;
}

// The handler a change of the control's value runs, if it has one.
template <class Control>
[[nodiscard]] constexpr std::optional<ControlEvent> changeEvent(Control control) {
  return controlRow(control).event;
}

}  // namespace spotsieve
