// SPDX-License-Identifier: GPL-3.0-or-later
// The control wrappers and the timer: setting a value from code behaves like
// a user's change (handler runs only on a real change, values are clamped),
// and the timer's interval rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/window/Controls.h"
#include "app/window/QtTimer.h"

namespace spotsieve {
namespace {

// One control of each kind on a form, each counting its handler's runs.
struct Form {
  // Puts one radio group, edit field, check box and track bar on a plain QWidget and points every
  // handler at one shared counter. The tests check that setting a value from code runs the handler
  // only when the value really changes after clamping, and that real mouse and key input goes
  // through the same handlers. They also check when the radio group reports focus entry and how it
  // lays its buttons out in columns. The QtTimer tests cover its starting interval, stopping at
  // zero or below, keeping the count running when the same interval is set again, and ticks that
  // call onTimer.
  Form() {
    group.onClick = [this] { ++calls; };
    edit.onChange = [this] { ++calls; };
    check.onClick = [this] { ++calls; };
    track.onChange = [this] { ++calls; };
  }
  // Declared first, so it is built before the controls that take it as their parent and destroyed
  // after them. Each control leaves its parent when it is destroyed, so none of them is deleted
  // twice.
  QWidget window;
  // Three items with item 0 selected at the start, which the "same index" and clamping cases rely
  // on.
  RadioGroup group{"group", &window, QRect(0, 0, 121, 89), "group", {"a", "b", "c"}, 0};
  // Starts with the text "text", which is the value the "same text" case sets again.
  EditField edit{"edit", &window, 0, 100, 121, "text"};
  // Starts unchecked.
  CheckBox check{"check", &window, 0, 130, 97, "check", false};
  // Range 1 to 24 with position 15. Setting 99 clamps to 24 and setting -3 clamps to 1.
  TrackBar track{"track", &window, QRect(0, 160, 361, 25), 1, 24, 15};
  // Shared by all four controls, so a case only needs to know how many handler runs in total its
  // action causes.
  int calls = 0;
};

// Each reader turns a control's value into a QString, so one comparison fits all four kinds of
// control.
struct SetCase {
  const char* name;
  std::function<void(Form&)> set;
  int calls;
  std::function<QString(Form&)> value;
  QString expected;
};

QString groupIndex(Form& f) {
  return QString::number(f.group.itemIndex());
}
QString editText(Form& f) {
  return f.edit.text();
}
QString checkState(Form& f) {
  return f.check.isChecked() ? "checked" : "unchecked";
}
QString trackPosition(Form& f) {
  return QString::number(f.track.position());
}

// Each case gets a fresh Form, so its handler count starts at zero. Setting 7 clamps to the last
// item, 2. Setting -5 clamps to -1, which means no item selected and does not count as a click.
TEST(ControlWrappers, SettingAValueRunsTheHandlerOnlyOnARealChange) {
  const SetCase cases[] = {
      {"group: same index", [](Form& f) { f.group.setItemIndex(0); }, 0, groupIndex, "0"},
      {"group: another item", [](Form& f) { f.group.setItemIndex(2); }, 1, groupIndex, "2"},
      {"group: past the last item clamps", [](Form& f) { f.group.setItemIndex(7); }, 1, groupIndex, "2"},
      {"group: below -1 clamps to none, no click", [](Form& f) { f.group.setItemIndex(-5); }, 0, groupIndex,
       "-1"},
      {"group: from none to an item",
       [](Form& f) {
         // Deselecting runs no handler, so only the move to item 1 counts.
         f.group.setItemIndex(-1);
         f.group.setItemIndex(1);
       },
       1, groupIndex, "1"},
      {"group: clamped to the current item",
       [](Form& f) {
         f.group.setItemIndex(2);
         // 9 clamps to 2, the item already selected, so there is no second run.
         f.group.setItemIndex(9);
       },
       1, groupIndex, "2"},
      {"edit: same text", [](Form& f) { f.edit.setText("text"); }, 0, editText, "text"},
      {"edit: new text", [](Form& f) { f.edit.setText("other"); }, 1, editText, "other"},
      {"check: same state", [](Form& f) { f.check.setChecked(false); }, 0, checkState, "unchecked"},
      {"check: new state", [](Form& f) { f.check.setChecked(true); }, 1, checkState, "checked"},
      {"track: same position", [](Form& f) { f.track.setPosition(15); }, 0, trackPosition, "15"},
      {"track: new position", [](Form& f) { f.track.setPosition(1); }, 1, trackPosition, "1"},
      {"track: above the range clamps", [](Form& f) { f.track.setPosition(99); }, 1, trackPosition, "24"},
      {"track: below the range clamps", [](Form& f) { f.track.setPosition(-3); }, 1, trackPosition, "1"},
      {"track: clamped to the current position",
       [](Form& f) {
         f.track.setPosition(24);
         // 30 clamps to 24, the position already set, so only the first call counts.
         f.track.setPosition(30);
       },
       1, trackPosition, "24"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    c.set(form);
    EXPECT_EQ(form.calls, c.calls);
    EXPECT_EQ(c.value(form), c.expected);
  }
}

// -1 must leave every button unchecked. Selecting again checks button 1 and not button 0.
TEST(ControlWrappers, NoItemSelectedShowsNoCheckedButton) {
  Form form;
  form.group.setItemIndex(-1);
  for (int i = 0; i < form.group.itemCount(); ++i) {
    EXPECT_FALSE(form.group.button(i)->isChecked()) << i;
  }
  form.group.setItemIndex(1);
  EXPECT_TRUE(form.group.button(1)->isChecked());
  EXPECT_FALSE(form.group.button(0)->isChecked());
}

TEST(ControlWrappers, UserActionsRunTheSameHandlers) {
  Form form;
  // QTest mouse and key events reach the widgets only once the window is shown and exposed.
  form.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));

  QTest::mouseClick(form.group.button(2), Qt::LeftButton);
  EXPECT_EQ(form.group.itemIndex(), 2);
  EXPECT_EQ(form.calls, 1);
  // A click on the button that is already selected is no change, so no handler runs.
  QTest::mouseClick(form.group.button(2), Qt::LeftButton);  // already selected
  EXPECT_EQ(form.calls, 1);

  QTest::mouseClick(&form.check, Qt::LeftButton);
  EXPECT_TRUE(form.check.isChecked());
  EXPECT_EQ(form.calls, 2);

  form.edit.setFocus();
  // keyClicks sends each character as its own key press, so two characters take the count from 2
  // to 4.
  QTest::keyClicks(&form.edit, "ab");  // one change per keystroke
  EXPECT_EQ(form.edit.text(), "textab");
  EXPECT_EQ(form.calls, 4);

  // One Right arrow press moves the track bar a single step, from 15 to 16.
  QTest::keyClick(&form.track, Qt::Key_Right);
  EXPECT_EQ(form.track.position(), 16);
  EXPECT_EQ(form.calls, 5);
}

TEST(ControlWrappers, EditClickRunsOnClickButNotOnChange) {
  Form form;
  int clicks = 0;
  form.edit.onClick = [&] { ++clicks; };
  form.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window));
  QTest::mouseClick(&form.edit, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The handler count stays 0: a click without a text change is not a change.
  EXPECT_EQ(form.calls, 0);
}

TEST(ControlWrappers, RadioGroupOnEnterRunsWhenTheFocusComesFromOutside) {
  Form form;
  int enters = 0;
  form.group.onEnter = [&] { ++enters; };
  form.window.show();
  // The window must be active for setFocus to deliver the focus events the group watches.
  QApplication::setActiveWindow(&form.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));

  form.edit.setFocus();
  enters = 0;  // showing the window may have put the focus into the group
  form.group.button(0)->setFocus();
  EXPECT_EQ(enters, 1);
  form.group.button(1)->setFocus();  // moving inside the group
  EXPECT_EQ(enters, 1);
  form.edit.setFocus();
  // Leaving for the edit field and coming back counts as a new entry, so the count goes to 2.
  form.group.button(2)->setFocus();
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(form.calls, 0);  // entering is not clicking
}

TEST(ControlWrappers, RadioGroupFillsItsColumnsTopToBottom) {
  QWidget window;
  QStringList items;
  for (int i = 0; i < 29; ++i) {
    items << QString::number(i);
  }
  RadioGroup group("bands", &window, QRect(40, 40, 489, 241), "bands", items, 0, 6);
  // 29 items in 6 columns: 5 to a column, the last column holds 4.
  EXPECT_EQ(group.button(4)->x(), group.button(0)->x());
  // Button 4 sits under button 3 in the same column: it is the fifth and last button of column
  // one.
  EXPECT_GT(group.button(4)->y(), group.button(3)->y());
  EXPECT_GT(group.button(5)->x(), group.button(4)->x());
  EXPECT_EQ(group.button(5)->y(), group.button(0)->y());
  // Button 25 is the first of the sixth column (5 × 5 = 25), so it is level with the top row.
  EXPECT_EQ(group.button(25)->y(), group.button(0)->y());
  // Geometry is relative to the group, so the last button must fit inside the group's own size.
  EXPECT_LE(group.button(28)->geometry().right(), group.width());
  EXPECT_LE(group.button(28)->geometry().bottom(), group.height());
}

TEST(QtTimerTest, StartsRunningAtTheLayoutsInterval) {
  // Built from the name alone, Timer1 comes up already running at 1000 ms.
  QtTimer timer("Timer1", nullptr);
  EXPECT_EQ(timer.interval(), 1000);
  EXPECT_TRUE(timer.isActive());
}

TEST(QtTimerTest, ZeroStopsAndANewIntervalStartsAgain) {
  QtTimer timer("Timer1", nullptr);
  timer.setInterval(0);
  EXPECT_EQ(timer.interval(), 0);
  EXPECT_FALSE(timer.isActive());
  timer.setInterval(0);
  EXPECT_FALSE(timer.isActive());
  // -5 is stored as 0, and the timer stays stopped.
  timer.setInterval(-5);  // no negative intervals: stopped as well
  EXPECT_EQ(timer.interval(), 0);
  EXPECT_FALSE(timer.isActive());
  // Any positive interval starts the timer again.
  timer.setInterval(75000);
  EXPECT_EQ(timer.interval(), 75000);
  EXPECT_TRUE(timer.isActive());
}

TEST(QtTimerTest, ADifferentIntervalRestartsTheCountTheSameDoesNot) {
  // Long enough that no tick can fire while the test runs.
  constexpr int kLong = 1000000;
  QtTimer timer("Timer1", nullptr);
  timer.setInterval(kLong);
  // The ASSERT checks that time has actually passed, so the comparison below means something.
  QTest::qWait(30);
  const int beforeSame = timer.remainingTime();
  ASSERT_LT(beforeSame, kLong);
  timer.setInterval(kLong);  // the count goes on
  EXPECT_LE(timer.remainingTime(), beforeSame);

  timer.setInterval(2 * kLong);  // the count starts from zero
  // The count starts again from 2,000,000, so after only a few milliseconds the time left is still
  // above 1,000,000.
  EXPECT_GT(timer.remainingTime(), kLong);
}

TEST(QtTimerTest, TicksRunTheHandler) {
  QtTimer timer("Timer2", nullptr);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.setInterval(5);
  QElapsedTimer waited;
  waited.start();
  // Waits for two ticks at most 5 s, so a timer that never fires fails the test instead of hanging
  // it.
  while (ticks < 2 && waited.elapsed() < 5000) {
    QTest::qWait(5);
  }
  EXPECT_GE(ticks, 2);
  timer.setInterval(0);
  const int stoppedAt = ticks;
  // 30 ms is six intervals of 5 ms, and no tick may arrive during them.
  QTest::qWait(30);
  EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
}  // namespace spotsieve
