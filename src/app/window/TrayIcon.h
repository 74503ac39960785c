// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon in the desktop's tray: how many new hits came since
// the window was last looked at, and a menu to show the window, start or
// update polling, and quit.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace spotsieve {

class TrayIcon final : public QObject {
  Q_OBJECT
 public:
  explicit TrayIcon(QObject* parent = nullptr);
  ~TrayIcon() override;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Whether the desktop has a tray to show the icon in.
  [[nodiscard]] static bool available();

  void addUnseen(int hits);
  void clearUnseen();
  [[nodiscard]] int unseen() const { return m_unseen; }
  // The menu's and tooltip's words in the chosen language (UTF-8).
  void setTexts(const QString& show, const QString& start, const QString& mute, const QString& quit,
                const QString& newHits);

  std::function<void()> onShow;
  std::function<void()> onStart;
  std::function<void()> onMute;
  std::function<void()> onQuit;

 private:
  void refresh();

  QSystemTrayIcon* m_icon = nullptr;
  QMenu* m_menu = nullptr;
  QAction* m_show = nullptr;
  QAction* m_start = nullptr;
  QAction* m_mute = nullptr;
  QAction* m_quit = nullptr;
  QString m_newHits;
  int m_unseen = 0;
};

}  // namespace spotsieve
