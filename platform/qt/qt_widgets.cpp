/*
 * Converts between CP949 bytes and QString and implements three widgets: a button that shows a
 * picture, a read-only line edit with a combo box's entries and selection, and a coloured frame
 * laid over another widget. The combo keeps its entries as CP949 bytes and decodes just the
 * selected one for display. A new picture or frame colour takes effect through a requested
 * repaint, a new combo selection through ShowSelection.
 */
#include "platform/qt/qt_widgets.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/text/cp949.h"

QString QStringFromCp949(const QByteArray& cp949) {
  return QString::fromStdString(Utf8FromCp949(std::string_view(cp949.data(), cp949.size())));
}

QString QStringFromCp949(const std::string& cp949) {
  return QString::fromStdString(Utf8FromCp949(cp949));
}

std::string Cp949FromQString(const QString& text) {
  return Cp949FromUtf8(text.toStdString());
}

void CPictureButton::SetPicture(const QPixmap& picture) {
  m_picture = picture;
  // Made once here at the same logical size and pixel ratio, so paintEvent only has to choose
  // between the two.
  m_disabledPicture = QIcon(picture).pixmap(picture.deviceIndependentSize().toSize(),
                                            picture.devicePixelRatio(), QIcon::Disabled);
  update();
}

void CPictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With text and icon emptied the style draws the bare button, and the picture goes on top.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  if (m_picture.isNull()) return;
  const QPixmap& picture = isEnabled() ? m_picture : m_disabledPicture;
  QSize size = picture.deviceIndependentSize().toSize();
  QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (isDown() || isChecked())
    topLeft += QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  painter.drawPixmap(topLeft, picture);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // One pixel outside the picture, but kept one pixel inside the button when the picture fills
    // it.
    focus.rect = QRect(topLeft, size).adjusted(-1, -1, 1, 1) & rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

CDisplayCombo::CDisplayCombo(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

QByteArray CDisplayCombo::Entry(int index) const {
  if (index < 0 || index >= Count()) return {};
  return m_entries[index];
}

void CDisplayCombo::ResetContent() {
  m_entries.clear();
  m_iSel = -1;
  ShowSelection();
}

int CDisplayCombo::AddString(const QByteArray& text) {
  m_entries.push_back(text);
  return Count() - 1;
}

int CDisplayCombo::InsertString(int index, const QByteArray& text) {
  // Any index out of range, -1 included, appends.
  if (index < 0 || index > Count()) index = Count();
  m_entries.insert(index, text);
  // The selection follows its entry: with entry 2 selected, an insertion at 2 makes it 3, and the
  // text shown stays right.
  if (m_iSel >= index) ++m_iSel;
  return index;
}

int CDisplayCombo::DeleteString(int index) {
  if (index < 0 || index >= Count()) return -1;
  m_entries.remove(index);
  // Deleting the selected entry clears the selection; deleting an earlier one just moves the index
  // down.
  if (m_iSel == index) {
    m_iSel = -1;
    ShowSelection();
  } else if (m_iSel > index) {
    --m_iSel;
  }
  return Count();
}

int CDisplayCombo::SetCurSel(int index) {
  m_iSel = index >= 0 && index < Count() ? index : -1;
  ShowSelection();
  return m_iSel;
}

void CDisplayCombo::ShowSelection() {
  setText(m_iSel >= 0 ? QStringFromCp949(m_entries[m_iSel]) : QString());
  // setText leaves the cursor at the end, which would scroll a long text past its beginning.
  setCursorPosition(0);
}

CMarkFrame::CMarkFrame(QWidget& marked) : QWidget(&marked) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(marked.rect());
  marked.installEventFilter(this);
}

void CMarkFrame::SetColour(const QColor& colour) {
  m_colour = colour;
  update();
}

bool CMarkFrame::eventFilter(QObject* watched, QEvent* event) {
  // A child widget does not follow its parent's size by itself, so the frame copies each resize.
  if (watched == parent() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  // The marked widget must still receive the event.
  return false;
}

void CMarkFrame::paintEvent(QPaintEvent*) {
  constexpr double kWidth = 2;  // the pen is centred on the path: half of it inside the edge
  QPainter painter(this);
  painter.setPen(QPen(m_colour, kWidth));
  painter.setBrush(Qt::NoBrush);
  const double half = kWidth / 2;
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
