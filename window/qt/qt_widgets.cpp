/*
 * Subclasses Qt widgets to change how they draw, take keys and open their popups, and converts
 * texts between CP949 and QString. The frame and the badge are children that watch their parent
 * through an event filter and place themselves again when it changes; the frame also steers a sign
 * that is its parent's sibling. The drop-down list and the date picker hold a set-up function that
 * runs once, just before the base class may open the popup. The key handlers wrap the base
 * handler, so what they do before and after that call matters.
 */
#include "window/qt/qt_widgets.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QRegularExpressionValidator>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/text/cp949.h"

// Goes through UTF-8, which is what fromStdString expects; the explicit size keeps the conversion
// from depending on a terminating zero.
QString QStringFromCp949(const QByteArray& cp949) {
  return QString::fromStdString(Utf8FromCp949(std::string_view(cp949.data(), cp949.size())));
}

QString QStringFromCp949(const std::string& cp949) {
  return QString::fromStdString(Utf8FromCp949(cp949));
}

std::string Cp949FromQString(const QString& text) { return Cp949FromUtf8(text.toStdString()); }

void CPictureButton::SetPicture(const QPixmap& picture) {
  m_picture = picture;
  // Dropping the grey copy makes DisabledPicture() build it again from the new picture.
  m_disabledPicture = QPixmap();
  update();
}

// Made when the button is first drawn disabled: most buttons never are.
const QPixmap& CPictureButton::DisabledPicture() {
  // The size is asked for in device-independent units together with the ratio, so the grey copy is
  // as sharp and as large as the original: 64 pixels at ratio 2 are requested as 32 at ratio 2. A
  // null picture stays null.
  if (m_disabledPicture.isNull() && !m_picture.isNull())
    m_disabledPicture = QIcon(m_picture).pixmap(m_picture.deviceIndependentSize().toSize(),
                                                m_picture.devicePixelRatio(), QIcon::Disabled);
  return m_disabledPicture;
}

void CPictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  if (m_picture.isNull()) return;
  const QPixmap& picture = isEnabled() ? m_picture : DisabledPicture();
  QSize size = picture.deviceIndependentSize().toSize();
  // A picture 60 wide on a button 100 wide starts at 20. One larger than the button gets a
  // negative offset and is cut off about equally on both sides.
  QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (isDown() || isChecked())
    topLeft += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  painter.drawPixmap(topLeft, picture);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // One pixel outside the picture, but cut to stay one pixel inside the button when the picture
    // nearly fills it.
    focus.rect = QRect(topLeft, size).adjusted(-1, -1, 1, 1) & rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

CDisplayCombo::CDisplayCombo(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void CDisplayCombo::ResetContent() {
  m_model.ResetContent();
  ShowSelection();
}

int CDisplayCombo::InsertString(int index, const std::string& text) {
  return m_model.InsertString(index, text);  // the selection stays on its entry
}

int CDisplayCombo::DeleteString(int index) {
  // Read before the deletion, which may change the selection. The test for a negative index keeps
  // -1 from matching "nothing selected".
  const bool selected = index >= 0 && index == m_model.CurSel();
  const int left = m_model.DeleteString(index);
  if (selected) ShowSelection();
  return left;
}

int CDisplayCombo::SetCurSel(int index) {
  const int sel = m_model.SetCurSel(index);
  ShowSelection();
  return sel;
}

void CDisplayCombo::ShowSelection() {
  const int sel = m_model.CurSel();
  setText(sel >= 0 ? QStringFromCp949(m_model.Entry(sel)) : QString());
  // Shows the start of a text too long for the box; setText leaves the cursor at the end.
  setCursorPosition(0);
}

// The sign beside a marked widget, in the gap left of it: a disc with a cross for a conflict, a
// triangle with "!" for a note.
class CMarkSign : public QWidget {
 public:
  explicit CMarkSign(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void Set(const QColor& colour, bool conflict) {
    m_colour = colour;
    m_conflict = conflict;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The spare pixel leaves half a pixel around the shape for its smoothed edge: a 12-pixel sign
    // draws from 0.5 to 11.5.
    const double side = std::min(width(), height()) - 1.0;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    if (m_conflict) {
      painter.drawEllipse(box);
      painter.setPen(QPen(Qt::white, side / 6, Qt::SolidLine, Qt::RoundCap));
      // The disc's edge crosses the box's diagonals about 0.15 of the side in from each corner, so
      // arms starting at 0.3 stay inside it.
      const double in = side * 0.3;
      painter.drawLine(box.topLeft() + QPointF(in, in), box.bottomRight() - QPointF(in, in));
      painter.drawLine(box.topRight() + QPointF(-in, in), box.bottomLeft() + QPointF(in, -in));
    } else {
      const QPointF points[] = {{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()};
      painter.drawPolygon(points, 3);
      painter.setPen(QPen(Qt::black, side / 7, Qt::SolidLine, Qt::RoundCap));
      const double x = box.center().x();
      painter.drawLine(QPointF(x, box.top() + side * 0.38), QPointF(x, box.top() + side * 0.68));
      painter.drawPoint(QPointF(x, box.top() + side * 0.84));
    }
  }

 private:
  QColor m_colour;
  bool m_conflict = true;
};

CMarkFrame::CMarkFrame(QWidget& marked) : QWidget(&marked) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(marked.rect());
  marked.installEventFilter(this);
  if (marked.parentWidget()) {
    // A child of the marked widget would be clipped to it, so the sign belongs to that widget's
    // parent. The marked widget therefore needs its parent before the frame is made; otherwise
    // there is no sign.
    m_sign = new CMarkSign(marked.parentWidget());
    m_sign->setObjectName("markSign");
    PlaceSign();
  }
}

QWidget* CMarkFrame::Sign() const { return m_sign; }

void CMarkFrame::SetMark(const QColor& colour, bool conflict) {
  m_colour = colour;
  m_conflict = conflict;
  if (m_sign) m_sign->Set(colour, conflict);
  update();
}

// As high as the gap is wide, centred on the widget's middle, ending 1 pixel before its edge.
void CMarkFrame::PlaceSign() {
  if (!m_sign) return;
  const QRect marked = parentWidget()->geometry();
  // Height 24 gives 12, height 18 gives 10 and height 14 gives the minimum, 8. With the widget's
  // left edge at 100, a 12-pixel sign covers 87 to 98.
  const int side = std::max(8, std::min(12, marked.height() - 8));
  m_sign->setGeometry(marked.left() - side - 1, marked.center().y() - side / 2, side, side);
  m_sign->raise();
}

void CMarkFrame::showEvent(QShowEvent*) {
  // As a sibling the sign does not follow the frame's visibility by itself; this and hideEvent
  // keep the two together.
  if (m_sign) m_sign->show();
}

void CMarkFrame::hideEvent(QHideEvent*) {
  if (m_sign) m_sign->hide();
}

bool CMarkFrame::eventFilter(QObject* watched, QEvent* event) {
  // A move matters only for the sign, whose position is in the coordinates of the widget's parent;
  // the frame moves along as a child. Returning false lets the widget handle the event as usual.
  if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    setGeometry(parentWidget()->rect());
    PlaceSign();
  }
  return false;
}

void CMarkFrame::paintEvent(QPaintEvent*) {
  constexpr double kWidth = 2;  // the pen is centred on the path: half of it inside the edge
  QPainter painter(this);
  QPen pen(m_colour, kWidth);
  // Dash lengths count in pen widths: with the 2-pixel pen, 6 pixels drawn and 4 left out.
  if (!m_conflict) pen.setDashPattern({3, 2});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double half = kWidth / 2;
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

CComboBadge::CComboBadge(QWidget& combo) : QWidget(&combo) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  QFont small = combo.font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  setFont(small);
  combo.installEventFilter(this);
}

void CComboBadge::SetText(const QString& text) {
  m_text = text;
  // An empty text hides the badge, so no empty box is left in the combo.
  setVisible(!text.isEmpty());
  Place();
  update();
}

bool CComboBadge::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) Place();
  return false;
}

// Right-aligned in the combo, clear of its arrow, one pixel inside its frame top and bottom.
void CComboBadge::Place() {
  const QWidget& combo = *parentWidget();
  // The arrow is taken to be as wide as the combo is high. In a combo of 200 by 24, a text 40 wide
  // makes a badge 50 wide at x = 200 - 24 - 50 = 126, 18 high.
  const int arrow = combo.height();
  const int width = fontMetrics().horizontalAdvance(m_text) + 10;
  setGeometry(combo.width() - arrow - width, 3, width, combo.height() - 6);
}

void CComboBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x78, 0x90, 0x9c), 1));
  painter.setBrush(QColor(0xec, 0xef, 0xf1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  painter.setPen(QColor(0x37, 0x47, 0x4f));
  painter.drawText(rect(), Qt::AlignCenter, m_text);
}

namespace {

// The program's style, except that a drop-down list opens as a plain list below its combo, as
// tall as the template says, not as a menu over it.
class CListBelowComboStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Zero declines the menu-like popup; other hints go on to the wrapped style.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

QStyle* WithListsBelowCombos(QStyle* style) {
  // Keeps a second call from wrapping the wrapper again. The new proxy takes ownership of the
  // style it wraps.
  if (dynamic_cast<CListBelowComboStyle*>(style)) return style;
  return new CListBelowComboStyle(style);
}

void OpenListsBelowCombos() {
  QApplication::setStyle(WithListsBelowCombos(QApplication::style()));  // the same style: no-op
}

CDropDownList::CDropDownList(QWidget* parent, std::function<void(QComboBox&)> setUpList)
    : QComboBox(parent), m_setUpList(std::move(setUpList)) {}

void CDropDownList::showPopup() {
  // The member is emptied before the function runs, so it cannot run twice, even if it leads back
  // here. It comes before the base call so that the first opening already shows the list as set
  // up.
  if (m_setUpList) std::exchange(m_setUpList, {})(*this);
  QComboBox::showPopup();
}

void CDropDownList::keyPressEvent(QKeyEvent* event) {
  static const int kStepKeys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                  Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
  // Alt with an arrow key opens the list instead of moving the selection, so it is no step.
  // Letters that jump to an entry do not count either.
  const bool step =
      !(event->modifiers() & Qt::AltModifier) &&
      std::find(std::begin(kStepKeys), std::end(kStepKeys), event->key()) != std::end(kStepKeys);
  // The base handler reports a changed selection before it returns, so listeners see the flag set
  // only during that call.
  m_stepping = step;
  QComboBox::keyPressEvent(event);
  m_stepping = false;
}

void CDropDownList::wheelEvent(QWheelEvent* event) {
  m_stepping = true;
  QComboBox::wheelEvent(event);
  m_stepping = false;
}

void CReportList::SetEmptyText(const QString& text) {
  m_emptyText = text;
  // The rows and the text are painted on the viewport, so that is what must be redrawn.
  viewport()->update();
}

void CReportList::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  if (topLevelItemCount() > 0 || m_emptyText.isEmpty()) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText).darker(150));
  const int margin = fontMetrics().averageCharWidth();
  painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                   Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
}

CAmountEdit::CAmountEdit(QWidget* parent) : QLineEdit(parent) {
  // Nine digits at most, 999999999, fit a 32-bit int. An empty box is acceptable input too, so
  // Enter also finishes the edit there.
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
}

void CAmountEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);  // Enter: editingFinished
  // Must follow the base call, which leaves Enter ignored and so on its way to the parent.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

void CDatePicker::SetUpCalendar() {
  // calendarWidget() creates the calendar on this first call. It returns null unless the calendar
  // popup is enabled, so enable that before a click or key when a set-up is given.
  if (m_setUpCalendar) std::exchange(m_setUpCalendar, {})(*calendarWidget());
}

void CDatePicker::mousePressEvent(QMouseEvent* event) {
  SetUpCalendar();
  QDateEdit::mousePressEvent(event);
}

void CDatePicker::keyPressEvent(QKeyEvent* event) {
  SetUpCalendar();
  // A digit typed over a selection of more than one field (the whole date, say) would change
  // only the field the cursor is in and keep the others: it starts the first selected field
  // instead, so that a whole date typed over the selection is the date typed.
  const QString typed = event->text();
  QLineEdit* line = lineEdit();
  if (typed.size() == 1 && typed[0].isDigit() && line->hasSelectedText() &&
      line->selectedText().contains(u'-')) {
    // The dashes before the selection give the field's index, so the display format must separate
    // fields with "-". In "2024-05-17", selecting "05-17" leaves "2024-" before it: one dash,
    // field 1, the month. Selecting the whole date gives field 0.
    const int field = static_cast<int>(line->text().left(line->selectionStart()).count(u'-'));
    setCurrentSectionIndex(field);
    // Narrows the selection to that one field, so the digit replaces its content.
    setSelectedSection(currentSection());
  }
  // A field filled by its last digit passes the cursor on by itself: the separator typed after
  // it is passed over, not taken as a step to the field after that.
  if (std::exchange(m_fieldFilled, false) && (typed == u"-" || typed == u"." || typed == u"/")) {
    event->accept();
    return;
  }
  const int before = currentSectionIndex();
  QDateEdit::keyPressEvent(event);
  // Only a digit that made the base handler change fields sets the flag. Filling the last field
  // moves nowhere, so it stays false.
  m_fieldFilled = typed.size() == 1 && typed[0].isDigit() && currentSectionIndex() != before;
}
