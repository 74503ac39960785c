// SPDX-License-Identifier: GPL-3.0-or-later
// The hit lists' actions, wired to the lists and the program.
#include "app/window/HitActions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>

#include "app/CallLookup.h"
#include "app/HitEvents.h"
#include "app/Program.h"
#include "app/window/WindowText.h"
#include "base/UrlOpener.h"
#include "sources/SpotFacts.h"
#include "texts/Cp1250.h"

namespace spotsieve {

namespace {

// Sets the system clipboard's text. The argument must already be UTF-8, so callers convert
// Windows-1250 rows before passing them in.
void copyText(const std::string& utf8) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

}  // namespace

// Reads back the raw bytes that addListItem stored under Qt::UserRole. An item that was filled
// without that data gives an empty string.
std::string hitRow(const QListWidgetItem& item) {
  return item.data(Qt::UserRole).toByteArray().toStdString();
}

HitActions::HitActions(Program& program, UrlOpener& opener, QObject* parent)
    : QObject(parent), m_program(program), m_opener(opener) {}

void HitActions::attach(QListWidget* list, SpotList which) {
  // itemActivated is the double-click and Enter alike.
  connect(list, &QListWidget::itemActivated, this, [this, which](QListWidgetItem* item) {
    // Each activation asks the program to tune to the stored row of this list. The lambda captures
    // `which` by value, so one HitActions object can serve both lists.
    m_program.handle(TuneAsked{.list = which, .row = hitRow(*item)});
  });
  // Without CustomContextMenu the list would never emit customContextMenuRequested, and a right
  // click would show no menu.
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this,
          [this, list, which](const QPoint& at) { showMenu(list, which, at); });
}

void HitActions::showMenu(QListWidget* list, SpotList which, const QPoint& at) {
  const QListWidgetItem* item = list->itemAt(at);
  // A right click on empty space below the last item hits no item, so no menu appears.
  if (item == nullptr) {
    return;
  }
  std::unique_ptr<QMenu> shown = menu(which, hitRow(*item), list);
  // WA_DeleteOnClose deletes the menu once it closes. The unique_ptr is therefore released rather
  // than left to destroy the menu at the end of this call.
  shown->setAttribute(Qt::WA_DeleteOnClose);
  // popup() returns at once: the event loop runs on while the menu is open.
  shown.release()->popup(list->viewport()->mapToGlobal(at));
}

std::string HitActions::callOf(SpotList which, const std::string& row) const {
  // Parses the row with readSpotFacts and keeps only its callsign.
  return readSpotFacts(which, row, 0).call;
}

std::unique_ptr<QMenu> HitActions::menu(SpotList which, const std::string& row, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(parent);
  const MessageTable& messages = m_program.messages();
  // Builds one entry: its caption comes from the message table in the current language, converted
  // from Windows-1250, and an object name lets the entry be found. The action is connected with
  // this object as context, so it stops firing once HitActions is gone.
  const auto add = [&](MessageRow caption, const char* name, auto action) {
    QAction* item = menu->addAction(fromCp1250(messages.text(caption)));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, action);
  };
  add(MessageRow::kTuneMenu, "tuneHit",
      [this, which, row] { m_program.handle(TuneAsked{.list = which, .row = row}); });
  add(MessageRow::kCopyCallMenu, "copyCall", [this, which, row] { copyText(callOf(which, row)); });
  // The row is kept in Windows-1250, so it is converted before it reaches the clipboard.
  add(MessageRow::kCopyRowMenu, "copyRow", [row] { copyText(cp1250ToUtf8(row)); });
  // The template is read each time a menu is built, so a changed setting adds or drops the Look up
  // entry on the next right click.
  const std::string urlTemplate = m_program.ownSettings().lookupUrl;
  if (!urlTemplate.empty()) {
    add(MessageRow::kLookUpCallMenu, "lookUpCall", [this, which, row, urlTemplate] {
      const std::string url = lookupUrl(urlTemplate, callOf(which, row));
      // When lookupUrl yields an empty string, nothing is opened.
      if (!url.empty()) {
        m_opener.open(url);
      }
    });
  }
  return menu;
}

}  // namespace spotsieve
