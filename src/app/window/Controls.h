// SPDX-License-Identifier: GPL-3.0-or-later
// The thin control wrappers of the main window. They give the Qt widgets the
// behaviour the program's handlers were written for: setting a value from
// code runs the control's handler just as a user's change does, but only
// when the value really changes, and radio groups and track bars clamp what
// they are given.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace spotsieve {

using Handler = std::function<void()>;

// A label that sizes itself to its text, as the layout's labels do, so that
// a longer message is never cut and a short one never covers its neighbours.
class Label : public QLabel {
  Q_OBJECT
 public:
  Label(const QString& name, QWidget* parent, int left, int top, const QString& caption);

  // Hides QLabel::setText on purpose: every caption change resizes the label.
  void setText(const QString& text);

 protected:
  void changeEvent(QEvent* event) override;
};

// An edit field. OnChange runs whenever its text changes, typed or set;
// OnClick runs on a mouse click inside it.
class EditField : public QLineEdit {
  Q_OBJECT
 public:
  EditField(const QString& name, QWidget* parent, int left, int top, int width, const QString& text);

  Handler onChange;
  Handler onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_pressed = false;
};

// A check box. OnClick runs whenever its state changes, clicked or set.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  CheckBox(const QString& name, QWidget* parent, int left, int top, int width, const QString& caption,
           bool checked);

  Handler onClick;
};

// A horizontal track bar with ticks below. setPosition clamps to the range;
// OnChange runs whenever the position changes, dragged or set.
class TrackBar : public QSlider {
  Q_OBJECT
 public:
  TrackBar(const QString& name, QWidget* parent, const QRect& geometry, int minimum, int maximum,
           int position);

  [[nodiscard]] int position() const { return value(); }
  void setPosition(int position) { setValue(position); }

  Handler onChange;
};

// A radio group: a framed group of items laid out in columns, filled column
// by column. The item index runs from -1 (nothing selected) to the last item.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& name, QWidget* parent, const QRect& geometry, const QString& caption,
             const QStringList& items, int itemIndex, int columns = 1);
  ~RadioGroup() override;
  RadioGroup(const RadioGroup&) = delete;
  RadioGroup& operator=(const RadioGroup&) = delete;

  [[nodiscard]] int itemIndex() const { return m_itemIndex; }
  // Clamps to -1 .. last item; runs OnClick when the index changes to an
  // item. Setting the current index runs nothing.
  void setItemIndex(int index);

  [[nodiscard]] int itemCount() const { return static_cast<int>(m_buttons.size()); }
  [[nodiscard]] QString itemText(int index) const;
  // Replaces one item's text in place; selection and handlers are untouched.
  void setItemText(int index, const QString& text);
  [[nodiscard]] QRadioButton* button(int index) const;

  Handler onClick;
  // Runs when the focus enters the group from outside it.
  Handler onEnter;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void arrangeItems();
  void showItemIndex();
  void focusMoved(QWidget* from, QWidget* to);

  QButtonGroup* m_group;
  std::vector<QRadioButton*> m_buttons;
  QMetaObject::Connection m_focusWatch;
  int m_columns;
  int m_itemIndex;
};

// A picture box drawing its image at the top left corner, as an image
// control of the layout does. The program draws into image() and calls
// update().
class Picture : public QWidget {
  Q_OBJECT
 public:
  Picture(const QString& name, QWidget* parent, const QRect& geometry);

  [[nodiscard]] QImage& image() { return m_image; }
  void setImage(const QImage& image);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage m_image;
};

// Gives a group's title room in its frame: a title that would not fit is
// drawn in a smaller font, down to a readable minimum, while the group's
// items keep the window's font. The frame itself never moves.
void fitGroupTitle(QGroupBox* box);

}  // namespace spotsieve
