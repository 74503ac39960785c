// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon: the program's picture, with the number of unseen hits
// written over it once there are some.
#include "app/window/TrayIcon.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "app/window/ProgramPicture.h"

namespace spotsieve {

namespace {

constexpr int kIconSide = 64;

// Draws a fresh picture on each call. With unseen above zero, a red disc covers the lower-right
// two thirds: at side 64 the badge rect is (21,21) with size 42×42. The count is written in bold
// 21 pixels high, and any count above 99 reads "99+".
QIcon iconWith(int unseen) {
  QImage image = programPicture(kIconSide);
  if (unseen > 0) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect badge(kIconSide / 3, kIconSide / 3, kIconSide * 2 / 3, kIconSide * 2 / 3);
    painter.setBrush(QColor(200, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(badge);
    QFont font;
    font.setPixelSize(kIconSide / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, unseen > 99 ? QStringLiteral("99+") : QString::number(unseen));
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
  // The menu has no QObject parent, so the destructor deletes it.
  m_menu = new QMenu;
  // These captions stay until setTexts gives the words of the chosen language.
  m_show = m_menu->addAction(QStringLiteral("Zobrazit okno"));
  m_start = m_menu->addAction(QStringLiteral("Start"));
  m_mute = m_menu->addAction(QStringLiteral("Ztlumit"));
  m_menu->addSeparator();
  m_quit = m_menu->addAction(QStringLiteral("Konec"));
  // Each entry calls its callback only when one is set, so an entry whose callback is empty does
  // nothing.
  connect(m_show, &QAction::triggered, this, [this] {
    if (onShow) {
      onShow();
    }
  });
  connect(m_start, &QAction::triggered, this, [this] {
    if (onStart) {
      onStart();
    }
  });
  connect(m_mute, &QAction::triggered, this, [this] {
    if (onMute) {
      onMute();
    }
  });
  connect(m_quit, &QAction::triggered, this, [this] {
    if (onQuit) {
      onQuit();
    }
  });
  m_icon = new QSystemTrayIcon(iconWith(0), this);
  m_icon->setContextMenu(m_menu);
  connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // Only the Trigger reason shows the window. Other activations, such as a context click, are
    // left to the context menu.
    if (reason == QSystemTrayIcon::Trigger && onShow) {
      onShow();
    }
  });
  // The tooltip and icon are set once before the icon is shown.
  refresh();
  // Without a tray the icon object still exists, so all methods work, but it is never shown.
  if (available()) {
    m_icon->show();
  }
}

TrayIcon::~TrayIcon() {
  delete m_menu;
}

bool TrayIcon::available() {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::addUnseen(int hits) {
  // A count of zero or less changes nothing and skips the redraw.
  if (hits > 0) {
    m_unseen += hits;
    refresh();
  }
}

void TrayIcon::clearUnseen() {
  // Redraws only when there was a count to clear.
  if (m_unseen != 0) {
    m_unseen = 0;
    refresh();
  }
}

void TrayIcon::setTexts(const QString& show, const QString& start, const QString& mute, const QString& quit,
                        const QString& newHits) {
  m_show->setText(show);
  m_start->setText(start);
  m_mute->setText(mute);
  m_quit->setText(quit);
  m_newHits = newHits;
  refresh();
}

void TrayIcon::refresh() {
  m_icon->setIcon(iconWith(m_unseen));
  // With m_unseen 3 and m_newHits "new", the tooltip reads "Spotsieve: 3 new". At zero it is just
  // the program's name.
  m_icon->setToolTip(m_unseen > 0 ? QStringLiteral("Spotsieve: %1 %2").arg(m_unseen).arg(m_newHits)
                                  : QStringLiteral("Spotsieve"));
}

}  // namespace spotsieve
