// SPDX-License-Identifier: GPL-3.0-or-later
// The language switch in the real window, offscreen: every target of the
// step table relabelled, nothing else touched, the Start caption, and every
// caption and item of every language readable where the layout puts it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <memory>

#include "app/window/Controls.h"
#include "app/window/Tspotsieve.h"
#include "fakes/FixedClock.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/TempDir.h"
#include "fakes/UrlPageClient.h"
#include "fakes/WindowFakes.h"
#include "texts/Cp1250.h"
#include "texts/LanguageSwitch.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

// Builds the real window on fake services with three test hosts, puts the path of a one-member
// club file into eddig, then switches the language through rgjazyk. The expected captions come
// from the same step table the window uses, languageCaptions over a MessageTable set to that
// language. shown() reads each one back from the widget it names, so every step is checked without
// listing the controls by hand. Controls outside the table must keep their text. The last test
// measures each caption against its widget's size in every language. row() turns a message table
// entry from cp1250 into a QString for comparison.
QString row(MessageRow k, int language) {
  return QString::fromStdString(cp1250ToUtf8(messageText(k, language)));
}

class WindowLanguageTest : public ::testing::Test, protected test::WindowFakes {
 protected:
  WindowLanguageTest() {
    const std::string members = dir.write("club.dip", "1;OK1ABC;Jan\n");
    window = std::make_unique<Tspotsieve>(services(http, {"first.test", "second.test", "start.test"}));
    dialogs.cancel();
    window->eddig->setText(QString::fromStdString(members));
  }

  // The caption a step sets, read back from the window.
  [[nodiscard]] QString shown(const CaptionChange& change) const {
    // The window is searched by object name, and a missing target gives a marker text instead of a
    // null pointer.
    QWidget* target = window->findChild<QWidget*>(QString::fromStdString(change.control));
    if (target == nullptr) {
      return QStringLiteral("<missing>");
    }
    // For a page of pg1, the caption is the tab's text, not a text on the widget itself.
    if (const int tab = window->pg1->indexOf(target); tab >= 0) {
      return window->pg1->tabText(tab);
    }
    if (auto* group = qobject_cast<RadioGroup*>(target)) {
      // An item of -1 means the step sets the group's title.
      return change.item >= 0 ? group->itemText(change.item) : group->title();
    }
    if (auto* label = qobject_cast<QLabel*>(target)) {
      return label->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(target)) {
      return box->title();
    }
    // Every remaining target is expected to be a button.
    return qobject_cast<QAbstractButton*>(target)->text();
  }

  test::UrlPageClient http;
  std::unique_ptr<Tspotsieve> window;
};

TEST_F(WindowLanguageTest, EnglishThenGermanRelabelEveryTargetAndNothingElse) {
  const QString title = window->windowTitle();
  const QString dialogueFree = window->cbcekani->text();
  // Moves the period away from its start, so lperioda is checked against the period actually in
  // force.
  window->tb1->setPosition(3);
  for (const int language : {kEnglish, kGerman}) {
    SCOPED_TRACE(language);
    window->rgjazyk->setItemIndex(language);
    MessageTable expected("first.test", "second.test");
    expected.setLanguageIndex(language);
    for (const CaptionChange& change : languageCaptions(expected, false)) {
      // lperioda must show the period in force, so it is checked separately below.
      if (change.control == "lperioda") {
        continue;  // below
      }
      SCOPED_TRACE(change.control + " " + std::to_string(change.item));
      EXPECT_EQ(shown(change), QString::fromStdString(cp1250ToUtf8(change.text)));
    }
    EXPECT_EQ(window->startovacitlacitko->text(), QStringLiteral("Start"));  // not polling yet
    // The title, the window name label, the untranslated items and the fixed multilingual group
    // title must all keep their text.
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->lnazev->text(), title);
    EXPECT_EQ(window->cbcekani->text(), dialogueFree);
    EXPECT_EQ(window->kterycluster->itemText(1), QStringLiteral("kolpa"));
    EXPECT_EQ(window->rgkolpa->itemText(1), QStringLiteral("CW"));
    EXPECT_EQ(window->rgkolikspotu->itemText(1), QStringLiteral("250"));
    EXPECT_EQ(window->Label6->text(), QStringLiteral("5 sec."));
    EXPECT_EQ(window->rgjazyk->title(), QStringLiteral("Jazyk/languege/sprache"));
    // The period in force, in the new language, never the table's fixed 20 s.
    EXPECT_EQ(window->lperioda->text(), row(MessageRow::kPeriodPrefix, language) + QStringLiteral("15") +
                                            row(MessageRow::kPeriodSuffix, language));
    EXPECT_EQ(window->Weby1->text(), row(MessageRow::kSitesMenu, language));
  }
  EXPECT_EQ(window->messages().languageIndex(), kGerman);
}

TEST_F(WindowLanguageTest, TheSameItemAgainChangesNothingAndStartTakesItsOwnCaption) {
  window->rgjazyk->setItemIndex(kEnglish);
  window->lperioda->setText(QStringLiteral("changed by hand"));
  // Selecting the same item again is no change, so the hand-set text survives.
  window->rgjazyk->setItemIndex(kEnglish);
  EXPECT_EQ(window->lperioda->text(), QStringLiteral("changed by hand"));

  // After Start, the button's caption follows the polling state: Actualisation, Aktualisieren or
  // Aktualizace.
  window->startovacitlacitko->click();  // polling starts (nothing to fetch)
  EXPECT_EQ(window->startovacitlacitko->text(), QStringLiteral("Actualisation"));
  window->rgjazyk->setItemIndex(kGerman);
  EXPECT_EQ(window->startovacitlacitko->text(), QStringLiteral("Aktualisieren"));
  window->rgjazyk->setItemIndex(kCzech);
  EXPECT_EQ(window->startovacitlacitko->text(), QStringLiteral("Aktualizace"));
}

// Room a check box or radio button needs: its indicator, the gap and the text.
int neededWidth(const QAbstractButton* button) {
  return button->sizeHint().width();
}

TEST_F(WindowLanguageTest, EveryCaptionAndItemIsReadableInEveryLanguage) {
  // Starts polling first, so the button is measured with its polling caption.
  window->startovacitlacitko->click();
  for (const int language : {kCzech, kEnglish, kGerman}) {
    SCOPED_TRACE(language);
    // Czech last, so that each language is set by a real change.
    window->rgjazyk->setItemIndex(language == kCzech ? kEnglish : kCzech);
    window->rgjazyk->setItemIndex(language);
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // Hidden buttons and buttons without text are skipped.
      if (!button->isVisibleTo(window.get()) || button->text().isEmpty()) {
        continue;
      }
      SCOPED_TRACE(button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"");
      if (qobject_cast<const QPushButton*>(button) != nullptr) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // A push button needs its text's width plus 8 px of margin.
        EXPECT_LE(text + 8, button->width());
      } else {
        EXPECT_LE(neededWidth(button), button->width());
      }
    }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
      SCOPED_TRACE(box->objectName().toStdString() + " \"" + box->title().toStdString() + "\"");
      // A group box needs its title's width plus 16 px.
      EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
      // The font must be set in pixels, at 8 or more: pixelSize() returns -1 for a font sized in
      // points.
      EXPECT_GE(box->font().pixelSize(), 8);
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_GE(label->width(), label->sizeHint().width());  // labels grow with their text
    }
  }
}

}  // namespace
}  // namespace spotsieve
