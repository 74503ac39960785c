// SPDX-License-Identifier: GPL-3.0-or-later
// The thin control wrappers of the main window.
#include "app/window/Controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace spotsieve {

namespace {

void run(const Handler& handler) {
  if (handler) {
    handler();
  }
}

// An item of a radio group answers a click anywhere on its row, not only on
// its circle and text.
class GroupItem final : public QRadioButton {
 public:
  GroupItem(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

 protected:
  [[nodiscard]] bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Room a group's title leaves in the frame's width: the frame's own edges
// and the gap before the title.
constexpr int kTitleMargin = 16;
constexpr int kSmallestTitlePixels = 8;

// Carons and acutes on capitals ("Č") rise above the font's ascent; labels
// keep a little room on top for them.
constexpr int kAccentRoom = 2;

}  // namespace

Label::Label(const QString& name, QWidget* parent, int left, int top, const QString& caption)
    : QLabel(parent) {
  setObjectName(name);
  // Texts from pages and files are shown as they are, never as markup.
  setTextFormat(Qt::PlainText);
  setContentsMargins(0, kAccentRoom, 0, 0);
  move(left, top);
  setText(caption);
}

void Label::setText(const QString& text) {
  QLabel::setText(text);
  adjustSize();
}

void Label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    adjustSize();
  }
}

EditField::EditField(const QString& name, QWidget* parent, int left, int top, int width, const QString& text)
    : QLineEdit(text, parent) {
  setObjectName(name);
  setGeometry(left, top, width, 21);
  // QLineEdit signals a change only when the text really differs, for typing
  // and for setText alike, which is what OnChange means.
  connect(this, &QLineEdit::textChanged, this, [this] { run(onChange); });
}

void EditField::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  m_pressed = event->button() == Qt::LeftButton;
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  const bool click =
      m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  if (click) {
    run(onClick);
  }
}

CheckBox::CheckBox(const QString& name, QWidget* parent, int left, int top, int width, const QString& caption,
                   bool checked)
    : QCheckBox(caption, parent) {
  setObjectName(name);
  setChecked(checked);
  setGeometry(left, top, width, 17);
  connect(this, &QCheckBox::toggled, this, [this] { run(onClick); });
}

TrackBar::TrackBar(const QString& name, QWidget* parent, const QRect& geometry, int minimum, int maximum,
                   int position)
    : QSlider(Qt::Horizontal, parent) {
  setObjectName(name);
  setGeometry(geometry);
  setRange(minimum, maximum);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setSingleStep(1);
  setPageStep(1);
  setValue(position);
  connect(this, &QSlider::valueChanged, this, [this] { run(onChange); });
}

RadioGroup::RadioGroup(const QString& name, QWidget* parent, const QRect& geometry, const QString& caption,
                       const QStringList& items, int itemIndex, int columns)
    : QGroupBox(caption, parent),
      m_group(new QButtonGroup(this)),
      m_columns(std::max(1, columns)),
      m_itemIndex(std::clamp(itemIndex, -1, static_cast<int>(items.size()) - 1)) {
  setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new GroupItem(items[i], this);
    m_group->addButton(item, i);
    m_buttons.push_back(item);
    connect(item, &QRadioButton::toggled, this, [this, i](bool checked) {
      // Programmatic changes block these signals; only a user's choice of a
      // different item arrives here.
      if (checked && i != m_itemIndex) {
        m_itemIndex = i;
        run(onClick);
      }
    });
  }
  showItemIndex();
  setGeometry(geometry);
  arrangeItems();
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &RadioGroup::focusMoved);
}

RadioGroup::~RadioGroup() {
  // Destroying a focused item moves the focus while this object is already
  // half gone; the watch must end before that.
  disconnect(m_focusWatch);
}

void RadioGroup::setItemIndex(int index) {
  const int clamped = std::clamp(index, -1, itemCount() - 1);
  if (clamped == m_itemIndex) {
    return;
  }
  m_itemIndex = clamped;
  showItemIndex();
  if (m_itemIndex >= 0) {
    run(onClick);
  }
}

QString RadioGroup::itemText(int index) const {
  return index >= 0 && index < itemCount() ? m_buttons[index]->text() : QString();
}

void RadioGroup::setItemText(int index, const QString& text) {
  if (index >= 0 && index < itemCount()) {
    m_buttons[index]->setText(text);
  }
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < itemCount() ? m_buttons[index] : nullptr;
}

void RadioGroup::showItemIndex() {
  // An exclusive group cannot show "nothing selected", so exclusivity is
  // lifted while the buttons are set.
  m_group->setExclusive(false);
  for (int i = 0; i < itemCount(); ++i) {
    const QSignalBlocker blocker(m_buttons[i]);
    m_buttons[i]->setChecked(i == m_itemIndex);
  }
  m_group->setExclusive(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    arrangeItems();
  }
}

void RadioGroup::arrangeItems() {
  // Items fill the columns top to bottom, spread evenly over the inside of
  // the frame (the style knows where its caption ends).
  if (m_buttons.empty()) {
    return;
  }
  const QRect inside = contentsRect().adjusted(6, 0, -2, 0);
  const int count = itemCount();
  const int perColumn = (count + m_columns - 1) / m_columns;
  const int rowHeight = std::max(1, inside.height() / perColumn);
  const int top = inside.top() + (inside.height() % perColumn) / 2;
  const int columnWidth = std::max(1, inside.width() / m_columns);
  for (int i = 0; i < count; ++i) {
    m_buttons[i]->setGeometry(inside.left() + (i / perColumn) * columnWidth,
                              top + (i % perColumn) * rowHeight, columnWidth, rowHeight);
  }
}

void RadioGroup::focusMoved(QWidget* from, QWidget* to) {
  const bool inside = to != nullptr && (to == this || isAncestorOf(to));
  const bool wasInside = from != nullptr && (from == this || isAncestorOf(from));
  if (inside && !wasInside) {
    run(onEnter);
  }
}

Picture::Picture(const QString& name, QWidget* parent, const QRect& geometry) : QWidget(parent) {
  setObjectName(name);
  setGeometry(geometry);
}

void Picture::setImage(const QImage& image) {
  m_image = image;
  update();
}

void Picture::paintEvent(QPaintEvent*) {
  if (!m_image.isNull()) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
  }
}

void fitGroupTitle(QGroupBox* box) {
  const QFont base = box->parentWidget() != nullptr ? box->parentWidget()->font() : box->font();
  for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    child->setFont(base);
  }
  QFont font = base;
  for (int pixels = base.pixelSize(); pixels >= kSmallestTitlePixels; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(box->title()) + kTitleMargin <= box->width()) {
      break;
    }
  }
  box->setFont(font);
}

}  // namespace spotsieve
