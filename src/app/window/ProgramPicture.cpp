// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own picture: the About page's image and the window icon.
#include "app/window/ProgramPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace spotsieve {

QImage programPicture(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  const double s = side / 33.0;  // drawn on a 33-pixel grid, scaled

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, side);
  sky.setColorAt(0, QColor(40, 90, 170));
  sky.setColorAt(1, QColor(150, 200, 240));
  painter.fillRect(image.rect(), sky);

  // The ground and a lattice mast standing on it.
  painter.fillRect(QRectF(0, 29 * s, side, 4 * s), QColor(60, 120, 50));
  painter.setPen(QPen(QColor(30, 30, 30), 1.2 * s));
  const QPointF top(11 * s, 9 * s);
  painter.drawLine(top, QPointF(7 * s, 30 * s));
  painter.drawLine(top, QPointF(15 * s, 30 * s));
  painter.drawLine(QPointF(8.5 * s, 22 * s), QPointF(13.5 * s, 22 * s));
  painter.drawLine(QPointF(9.7 * s, 16 * s), QPointF(12.3 * s, 16 * s));
  painter.drawLine(QPointF(8.5 * s, 22 * s), QPointF(12.3 * s, 16 * s));

  // Waves leaving the top of the mast.
  painter.setPen(QPen(QColor(255, 220, 60), 1.6 * s, Qt::SolidLine, Qt::RoundCap));
  for (int i = 1; i <= 3; ++i) {
    const double r = 5.5 * i * s;
    painter.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
  }
  painter.setBrush(QColor(220, 40, 40));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(top, 1.8 * s, 1.8 * s);
  return image;
}

}  // namespace spotsieve
