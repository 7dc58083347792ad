// The widgets of the main dialog that Qt does not offer as they are: the picture button, the
// one-line display combo, the warning frame over a combo, and the drop-down list and date
// picker whose popups are made when first opened.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "platform/controls/combo_model.h"

class QCalendarWidget;

// A push button that shows a picture instead of its caption, centred on the button. The style
// draws the pressed, focused and disabled looks around it; a disabled button greys its picture.
class CPictureButton : public QPushButton {
 public:
  explicit CPictureButton(QWidget* parent) : QPushButton(parent) {}
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return m_picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& DisabledPicture();
  QPixmap m_picture;
  QPixmap m_disabledPicture;  // made when first needed
};

// A simple combo box one line high: of its always-open list only the selected entry shows, as
// read-only text. Entries are kept as the CP949 bytes they were given.
class CDisplayCombo : public QLineEdit {
 public:
  explicit CDisplayCombo(QWidget* parent);

  const CComboModel& Model() const { return m_model; }
  void ResetContent();
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  int SetCurSel(int index);

 private:
  void ShowSelection();
  CComboModel m_model;
};

// `style` (taking it over), except that a drop-down list opens as a plain list below its combo,
// as tall as the template says, not as a menu over it.
QStyle* WithListsBelowCombos(QStyle* style);
// The program's style made so, unless it is already.
void OpenListsBelowCombos();

// A drop-down list whose open list is set up the first time it opens: most of the window's
// lists are never opened, and their list views, frames and scroll bars are the larger part of
// what a combo costs to make.
// An edit box for an amount in won: digits alone. Enter finishes the amount and goes no
// further, so it never presses the window's default button (which would start a search).
class CAmountEdit : public QLineEdit {
 public:
  explicit CAmountEdit(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class CDropDownList : public QComboBox {
 public:
  // Needs the program's style to open lists below combos (OpenListsBelowCombos).
  CDropDownList(QWidget* parent, std::function<void(QComboBox&)> setUpList);
  void showPopup() override;
  // Whether the selection is being moved by a key or the wheel on the closed list, one step
  // of browsing it: true while the combo reports the change.
  bool IsStepping() const { return m_stepping; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::function<void(QComboBox&)> m_setUpList;  // empty once done
  bool m_stepping = false;
};

// A date picker with a calendar to open, made and set up the first time a click or a key may
// open it rather than with the picker.
class CDatePicker : public QDateEdit {
 public:
  CDatePicker(QDate date, QWidget* parent) : QDateEdit(date, parent) {}
  void SetCalendarSetUp(std::function<void(QCalendarWidget&)> setUp) {
    m_setUpCalendar = std::move(setUp);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetUpCalendar();
  std::function<void(QCalendarWidget&)> m_setUpCalendar;  // empty once done
  bool m_fieldFilled = false;  // the last key filled a field and moved on to the next
};

// A coloured frame drawn over the edge of the widget it is a child of, covering it whole and
// following its size, with a sign beside that widget. Clicks and the pointer pass through both.
// A report view that says, in its middle, why it has no rows while it has none.
class CReportList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  void SetEmptyText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_emptyText;
};

class CMarkSign;

class CMarkFrame : public QWidget {
 public:
  explicit CMarkFrame(QWidget& marked);
  // A conflict: a solid frame and, beside the combo, a round sign with a cross; a note: a
  // dashed frame and a triangular sign with "!". Shape and pattern tell them apart as the
  // colours do, for those who cannot tell red from amber.
  void SetMark(const QColor& colour, bool conflict);
  bool IsConflict() const { return m_conflict; }
  QWidget* Sign() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void PlaceSign();

  QColor m_colour;
  bool m_conflict = true;
  CMarkSign* m_sign = nullptr;  // a sibling of the combo, left of it
};

// A short word in a grey box inside a combo at its right end, left of its arrow: how the row
// stands apart ("자동 견적 제외"). Lets the pointer through to the combo.
class CComboBadge : public QWidget {
 public:
  explicit CComboBadge(QWidget& combo);
  void SetText(const QString& text);
  QString Text() const { return m_text; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Place();
  QString m_text;
};

// CP949 bytes to a displayable text and back.
QString QStringFromCp949(const QByteArray& cp949);
QString QStringFromCp949(const std::string& cp949);
std::string Cp949FromQString(const QString& text);
