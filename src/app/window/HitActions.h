// SPDX-License-Identifier: GPL-3.0-or-later
// What the user can do with a hit in either list: tune the radio to it
// (double-click, Enter or the menu), copy its callsign or the whole row,
// and open the callsign's lookup page. The menu is built when asked for,
// so its texts are always those of the language of the moment.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "sources/SpotList.h"

class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QWidget;

namespace spotsieve {

class Program;
class UrlOpener;

// The row a list item stands for, as the program filled it (Windows-1250).
[[nodiscard]] std::string hitRow(const QListWidgetItem& item);

class HitActions final : public QObject {
  Q_OBJECT
 public:
  HitActions(Program& program, UrlOpener& opener, QObject* parent);

  // Double-click or Enter on an item tunes; a right click opens the menu.
  void attach(QListWidget* list, SpotList which);

  // The menu of a row: Tune, Copy callsign, Copy row, and Look up callsign
  // when [Spotsieve] lookup_url holds a template.
  [[nodiscard]] std::unique_ptr<QMenu> menu(SpotList which, const std::string& row, QWidget* parent);

 private:
  void showMenu(QListWidget* list, SpotList which, const QPoint& at);
  [[nodiscard]] std::string callOf(SpotList which, const std::string& row) const;

  Program& m_program;
  UrlOpener& m_opener;
};

}  // namespace spotsieve
