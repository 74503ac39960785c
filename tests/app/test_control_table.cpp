// SPDX-License-Identifier: GPL-3.0-or-later
// The control table's invariants: unique names, parents before children,
// every control inside its parent, no sized controls on top of each other,
// every FormValues member held by one control, the captions' rows the ones
// the language switch uses, and the window-less controls raising the
// table's events.
#include "app/ControlTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ControlModel.h"
#include "texts/Cp1250.h"
#include "texts/LanguageSwitch.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

// The size a control's children have to fit in. A page has the page
// control's whole size as its bound (the tabs take some of it).
struct Bounds {
  int width;
  int height;
};

std::map<std::string_view, Bounds> parentBounds() {
  std::map<std::string_view, Bounds> bounds{{kClientArea, {kWindowRect.width, kWindowRect.height}}};
  for (const ControlRow& row : kControls) {
    if (row.kind == ControlKind::kPage) {
      bounds.emplace(row.name, bounds.at(row.parent));
    } else if (row.rect.sized()) {
      bounds.emplace(row.name, Bounds{row.rect.width, row.rect.height});
    }
  }
  return bounds;
}

TEST(ControlTable, NamesAreUniqueAndParentsComeFirst) {
  std::set<std::string_view> seen{kClientArea};
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_TRUE(seen.contains(row.parent)) << "parent " << row.parent << " is not above";
    EXPECT_TRUE(seen.insert(row.name).second) << "a second row of this name";
    const ControlRow* parent = findControl(row.parent);
    if (row.kind == ControlKind::kPage) {
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->kind, ControlKind::kTabs);
      EXPECT_FALSE(row.rect.sized());
    } else if (parent != nullptr) {
      EXPECT_NE(parent->kind, ControlKind::kTabs) << "only pages go into the page control";
    }
  }
}

TEST(ControlTable, EveryControlLiesInsideItsParent) {
  const std::map<std::string_view, Bounds> bounds = parentBounds();
  for (const ControlRow& row : kControls) {
    if (row.kind == ControlKind::kPage) {
      continue;
    }
    SCOPED_TRACE(std::string(row.name));
    const Bounds& outer = bounds.at(row.parent);
    // A label takes its caption's size; its corner at least is inside.
    const ControlRect rect = row.rect.sized() ? row.rect : ControlRect{row.rect.left, row.rect.top, 1, 1};
    EXPECT_TRUE(rect.fitsIn(outer.width, outer.height))
        << row.rect.left << "," << row.rect.top << " " << row.rect.width << "x" << row.rect.height << " in "
        << outer.width << "x" << outer.height;
  }
}

TEST(ControlTable, NoSizedControlCoversAnother) {
  for (const ControlRow& a : kControls) {
    for (const ControlRow& b : kControls) {
      if (&a < &b && a.parent == b.parent && a.rect.sized() && b.rect.sized()) {
        EXPECT_FALSE(a.rect.overlaps(b.rect)) << a.name << " and " << b.name;
      }
    }
  }
}

// FormValues has exactly these fourteen members; one more or fewer does not
// compile here, so a member added there must be bound in the table too.
constexpr std::size_t kFormValueMembers = 14;
[[maybe_unused]] void fourteenMembers(const FormValues& values) {
  [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = values;
}

TEST(ControlTable, EveryFormValuesMemberIsHeldByOneControl) {
  std::vector<int FormValues::*> ints;
  std::vector<bool FormValues::*> bools;
  std::vector<std::string FormValues::*> strings;
  for (const ControlRow& row : kControls) {
    if (const auto* item = std::get_if<ItemValue>(&row.value)) {
      ints.push_back(item->member);
      EXPECT_EQ(row.kind, ControlKind::kRadioGroup) << row.name;
    } else if (const auto* position = std::get_if<PositionValue>(&row.value)) {
      ints.push_back(position->member);
      EXPECT_EQ(row.kind, ControlKind::kTrackBar) << row.name;
    } else if (const auto* check = std::get_if<CheckValue>(&row.value)) {
      bools.push_back(check->member);
      EXPECT_EQ(row.kind, ControlKind::kCheckBox) << row.name;
    } else if (const auto* text = std::get_if<TextValue>(&row.value)) {
      strings.push_back(text->member);
      EXPECT_EQ(row.kind, ControlKind::kEdit) << row.name;
    }
  }
  EXPECT_EQ(ints.size() + bools.size() + strings.size(), kFormValueMembers);
  const auto allDifferent = [](const auto& members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        if (members[i] == members[j]) {
          return false;
        }
      }
    }
    return true;
  };
  EXPECT_TRUE(allDifferent(ints));
  EXPECT_TRUE(allDifferent(bools));
  EXPECT_TRUE(allDifferent(strings));
}

// Each control's caption row is the one the language switch gives it, in
// every language, and every caption the switch sets belongs to a control
// of the table (the About text excepted, which is no row).
TEST(ControlTable, CaptionRowsAreTheLanguageSwitchRows) {
  MessageTable messages("first.test", "second.test");
  for (const int language : {kCzech, kEnglish, kGerman}) {
    SCOPED_TRACE(language);
    messages.setLanguageIndex(language);
    std::map<std::string, std::string> captions;
    for (const CaptionChange& change : languageCaptions(messages, true)) {
      if (change.item < 0) {
        captions[change.control] = change.text;
      }
    }
    for (const ControlRow& row : kControls) {
      SCOPED_TRACE(std::string(row.name));
      const auto set = captions.find(std::string(row.name));
      if (row.captionRow) {
        ASSERT_NE(set, captions.end()) << "the language switch leaves it";
        EXPECT_EQ(set->second, messages.text(*row.captionRow));
        captions.erase(set);
      }
    }
    EXPECT_EQ(captions, (std::map<std::string, std::string>{{"lpokec", messages.about()}}));
  }
}

// The layout's own captions are the Czech rows, where the table names no
// other caption.
TEST(ControlTable, ACaptionOfItsOwnIsNeverTheRowsCzechText) {
  for (const ControlRow& row : kControls) {
    if (row.captionRow && !row.caption.empty()) {
      EXPECT_NE(cp1250ToUtf8(messageText(*row.captionRow, kCzech)), row.caption) << row.name;
    }
  }
}

// Setting each value control of the window-less controls raises the
// table's event of that control, once, and setting it again nothing.
TEST(ControlTable, TheWindowlessControlsRaiseTheTablesEvents) {
  for (const ControlRow& row : kControls) {
    if (std::holds_alternative<std::monostate>(row.value)) {
      continue;
    }
    SCOPED_TRACE(std::string(row.name));
    ControlModel model;
    std::vector<ControlEvent> raised;
    model.onEvent = [&raised](ControlEvent event) { raised.push_back(event); };
    const FormValues layout;
    // A value other than the layout's, set twice.
    for (int time = 0; time < 2; ++time) {
      if (const auto* item = std::get_if<ItemValue>(&row.value)) {
        model.setItemIndex(item->control, layout.*item->member == 0 ? 1 : 0);
      } else if (const auto* check = std::get_if<CheckValue>(&row.value)) {
        model.setChecked(check->control, !(layout.*check->member));
      } else if (const auto* text = std::get_if<TextValue>(&row.value)) {
        model.setText(text->control, "changed");
      } else {
        model.setTrackBarPosition(kTrackBarMinimum);
      }
    }
    EXPECT_NE(model.values(), layout);
    if (row.event) {
      EXPECT_EQ(raised, std::vector<ControlEvent>{*row.event});
    } else {
      EXPECT_TRUE(raised.empty());
    }
  }
}

}  // namespace
}  // namespace spotsieve
