#include "window/qt/qt_controls.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

#include "platform/controls/combo_model.h"
#include "window/qt/accessible_names.h"
#include "window/qt/combo_entry_model.h"
#include "window/qt/qt_widgets.h"

namespace {

QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string StdString(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The CP949 bytes of a list cell travel with it, so that reading it back gives exactly what was
// stored, also where a byte did not decode for display. A drop-down list keeps its entries as
// CP949 texts in a CComboEntryModel.
constexpr int kBytesRole = Qt::UserRole;

CComboEntryModel& EntriesOf(QComboBox& combo) {
  return *static_cast<CComboEntryModel*>(combo.model());
}

// A QComboBox moves its selection by rules of its own (it selects the first entry added to an
// empty list, and another entry when the selected one goes): the drop-down lists take the
// platform's selection after every change, where it differs.
void KeepSelection(QComboBox& combo, int sel) {
  if (combo.currentIndex() != sel) combo.setCurrentIndex(sel);
}

// Moves the date picker's calendar so that its right edge lines up with the picker's.
class CRightAlignedPopup : public QObject {
 public:
  CRightAlignedPopup(QWidget& anchor, QObject* parent) : QObject(parent), m_anchor(anchor) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* popup = static_cast<QWidget*>(watched);
      QPoint bottomRight = m_anchor.mapToGlobal(QPoint(m_anchor.width(), m_anchor.height()));
      popup->move(bottomRight.x() - popup->width(), bottomRight.y());
    }
    return false;
  }

 private:
  QWidget& m_anchor;
};

int ClosedComboHeight(const QComboBox& combo) { return combo.sizeHint().height(); }

// The dialog font's line is no taller than its Hangul: rows of a list get a little air.
constexpr int kRowPadding = 4;

// A screen reader on this platform names a combo box after the label that is its buddy (its
// accessible name is its current entry). The window's labels are painted into its background,
// so each drop-down list gets a label that is never shown.
void LabelForScreenReaders(QComboBox& combo) {
  auto* label = new QLabel(combo.accessibleName(), combo.parentWidget());
  label->setBuddy(&combo);
  label->hide();
}

// A control never smaller than its style needs to show its text or its box whole: one that the
// template makes smaller grows about its centre by the few pixels it lacks.
QRect GrownToItsMinimum(const QWidget& widget, const QRect& rect) {
  const QSize need = widget.minimumSizeHint();
  if (qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget))
    return rect;  // their text is elided to their width, as on the platform
  QRect grown = rect;
  if (need.width() > rect.width()) grown.setWidth(need.width());
  if (need.height() > rect.height()) grown.setHeight(need.height());
  grown.moveCenter(rect.center());
  return grown;
}

// A list header that measures its sections in the list's own font. Qt measures each as if it
// were bold, as a highlighted section is; these lists highlight none, and the measuring alone
// would read in the font's bold face.
class CPlainHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    if (model()) option.text = model()->headerData(logicalIndex, orientation()).toString();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
  }
};

class CPaddedRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kRowPadding);
  }
};

}  // namespace

CQtControls::CQtControls(QWidget& parent) {
  onOpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  onMessageBox = [&parent](const QString& text, const QString& detail) {
    std::unique_ptr<QMessageBox> box = MakeMessageBox(&parent, text, detail);
    box->exec();
  };
  onQuestion = [&parent](const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pelk"), text, QMessageBox::NoButton,
                    &parent);
    QPushButton* yes = box.addButton(QStringLiteral("예(&Y)"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("아니요(&N)"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
  };
  for (const CControlTemplate& control : MainDialogTemplate().controls) {
    QWidget* widget = CreateControl(control, parent);
    widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    widget->setAccessibleName(AccessibleName(control.id));
    widget->setToolTip(ControlToolTip(control.id));
    if (auto* combo = qobject_cast<QComboBox*>(widget)) LabelForScreenReaders(*combo);
    m_widgets[control.id] = widget;
  }
}

// The detail's lines (an address, a reason) each stay on one line, however long: an address
// broken after "http://" cannot be read or copied. They can be selected, to copy them.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            const QString& detail) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Pelk"), text,
                                           QMessageBox::NoButton, parent);
  box->setInformativeText(detail);
  box->setDefaultButton(box->addButton(QStringLiteral("확인"), QMessageBox::AcceptRole));
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  return box;
}

void CQtControls::ReportCommand(int id) { Report(id, EControlEvent::Clicked); }

void CQtControls::Report(int id, EControlEvent event) {
  if (onEvent) onEvent(id, event);
}

QWidget* CQtControls::CreateControl(const CControlTemplate& control, QWidget& parent) {
  CPixelRect rect = DialogRectToPixels(control.x, control.y, control.cx, control.cy);
  const int id = control.id;
  QWidget* widget = nullptr;
  switch (control.kind) {
    case EControlKind::PushButton: {
      auto* button = new CPictureButton(&parent);
      button->setDefault(control.defaultButton);
      QObject::connect(button, &QPushButton::clicked,
                       [this, id] { Report(id, EControlEvent::Clicked); });
      widget = button;
      break;
    }
    case EControlKind::DropDownList: {
      auto* combo = new CDropDownList(&parent, [](QComboBox& list) {
        list.setItemDelegate(new CPaddedRows(&list));
        // Rows of one font are of one height: the open list measures one, not all 2,000.
        if (auto* rows = qobject_cast<QListView*>(list.view())) rows->setUniformItemSizes(true);
      });
      combo->setModel(new CComboEntryModel(combo));
      // The template's height is that of the open list; closed, the combo is one line high.
      int closed = ClosedComboHeight(*combo);
      int rowHeight = combo->fontMetrics().height() + kRowPadding;
      combo->setMaxVisibleItems(std::max(1, (rect.cy - closed) / rowHeight));
      rect.cy = closed;
      QObject::connect(combo, &QComboBox::activated, [this, id, combo](int) {
        Report(id, combo->IsStepping() ? EControlEvent::SelStep : EControlEvent::SelChange);
      });
      widget = combo;
      break;
    }
    case EControlKind::SimpleCombo: {
      auto* display = new CDisplayCombo(&parent);
      if (control.rightAligned) display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      widget = display;
      break;
    }
    case EControlKind::ListView: {
      auto* list = new CReportList(&parent);
      list->setHeader(new CPlainHeader(Qt::Horizontal, list));
      list->setRootIsDecorated(false);
      list->setItemsExpandable(false);
      list->setUniformRowHeights(true);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setSelectionBehavior(QAbstractItemView::SelectRows);
      list->setColumnCount(0);
      list->setItemDelegate(new CPaddedRows(list));
      list->header()->setStretchLastSection(false);
      list->header()->setSectionsMovable(false);
      QObject::connect(list, &QTreeWidget::itemSelectionChanged,
                       [this, id] { Report(id, EControlEvent::ItemChanged); });
      QObject::connect(list, &QTreeWidget::itemClicked,
                       [this, id](QTreeWidgetItem*, int) { Report(id, EControlEvent::Click); });
      widget = list;
      break;
    }
    case EControlKind::ProgressBar: {
      auto* bar = new QProgressBar(&parent);
      bar->setTextVisible(false);
      bar->setRange(0, 100);
      bar->setValue(0);
      widget = bar;
      break;
    }
    case EControlKind::Edit: {
      auto* edit = control.numeric ? new CAmountEdit(&parent) : new QLineEdit(&parent);
      edit->setMaxLength(30000);
      if (control.rightAligned) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // An amount is reported when the user is done with it.
      if (control.numeric)
        QObject::connect(edit, &QLineEdit::editingFinished,
                         [this, id] { Report(id, EControlEvent::EditChanged); });
      widget = edit;
      break;
    }
    case EControlKind::CheckBox: {
      auto* check = new QCheckBox(QString::fromUtf8(control.caption), &parent);
      QObject::connect(check, &QCheckBox::clicked,
                       [this, id] { Report(id, EControlEvent::Clicked); });
      widget = check;
      break;
    }
    case EControlKind::DatePicker: {
      auto* date = new CDatePicker(QDate::currentDate(), &parent);
      date->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
      date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
      date->setCalendarPopup(true);
      date->SetCalendarSetUp([date](QCalendarWidget& calendar) {
        calendar.setLocale(date->locale());
        calendar.window()->installEventFilter(new CRightAlignedPopup(*date, date));
      });
      QObject::connect(date, &QDateEdit::dateChanged,
                       [this, id](QDate) { Report(id, EControlEvent::DateTimeChange); });
      widget = date;
      break;
    }
  }
  widget->setGeometry(GrownToItsMinimum(*widget, QRect(rect.x, rect.y, rect.cx, rect.cy)));
  widget->setFocusPolicy(control.kind == EControlKind::ProgressBar ? Qt::NoFocus : Qt::StrongFocus);
  return widget;
}

QWidget* CQtControls::Widget(int id) const {
  auto it = m_widgets.find(id);
  return it == m_widgets.end() ? nullptr : it->second;
}

template <class T>
T* CQtControls::As(int id) {
  T* widget = qobject_cast<T*>(Widget(id));
  if (!widget) NoteBadControl(id, Widget(id) ? T::staticMetaObject.className() : "control");
  return widget;
}

// --- combo boxes: drop-down lists are QComboBox, the one-line displays CDisplayCombo

// The one-line display of `id`; nullptr (noted as a bad call) when it is none.
CDisplayCombo* CQtControls::Display(int id) {
  auto* display = dynamic_cast<CDisplayCombo*>(Widget(id));
  if (!display) NoteBadControl(id, Widget(id) ? "combo box" : "control");
  return display;
}

int CQtControls::ComboGetCount(int id) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) return combo->count();
  CDisplayCombo* display = Display(id);
  return display ? display->Model().Count() : 0;
}

int CQtControls::ComboGetCurSel(int id) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) return combo->currentIndex();
  CDisplayCombo* display = Display(id);
  return display ? display->Model().CurSel() : -1;
}

std::string CQtControls::ComboGetLBText(int id, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) return EntriesOf(*combo).Text(index);
  CDisplayCombo* display = Display(id);
  return display ? display->Model().Entry(index) : std::string();
}

void CQtControls::ComboResetContent(int id) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) {
    EntriesOf(*combo).Clear();
    return KeepSelection(*combo, -1);
  }
  if (CDisplayCombo* display = Display(id)) display->ResetContent();
}

int CQtControls::ComboAddString(int id, const std::string& text) {
  return ComboInsertString(id, -1, text);
}

int CQtControls::ComboAddSharedString(int id, const std::string& text) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id)))
    return InsertEntry(*combo, -1, text, true);
  return ComboAddString(id, text);
}

int CQtControls::ComboInsertString(int id, int index, const std::string& text) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id)))
    return InsertEntry(*combo, index, text, false);
  CDisplayCombo* display = Display(id);
  return display ? display->InsertString(index, text) : -1;
}

int CQtControls::InsertEntry(QComboBox& combo, int index, const std::string& text, bool shared) {
  CComboSelection selection{combo.count(), combo.currentIndex()};
  const int position = selection.Insert(index);
  EntriesOf(combo).Insert(position, text, shared);
  KeepSelection(combo, selection.sel);
  return position;
}

int CQtControls::ComboDeleteString(int id, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) {
    CComboSelection selection{combo->count(), combo->currentIndex()};
    if (!selection.Delete(index)) return -1;
    EntriesOf(*combo).Remove(index);
    KeepSelection(*combo, selection.sel);
    return selection.count;
  }
  CDisplayCombo* display = Display(id);
  return display ? display->DeleteString(index) : -1;
}

int CQtControls::ComboSetCurSel(int id, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(Widget(id))) {
    CComboSelection selection{combo->count(), combo->currentIndex()};
    KeepSelection(*combo, selection.Select(index));
    return combo->currentIndex();
  }
  CDisplayCombo* display = Display(id);
  return display ? display->SetCurSel(index) : -1;
}

void CQtControls::ComboSetMark(int id, EMark mark, const std::string& tooltip) {
  QWidget* combo = Widget(id);
  if (!combo) return NoteBadControl(id, "control");
  CMarkFrame*& frame = m_markFrames[id];  // made for the first mark, a child of the combo
  if (!frame && mark != EMark::None) frame = new CMarkFrame(*combo);
  if (frame) {
    const bool conflict = mark == EMark::Conflict;
    frame->SetMark(conflict ? QColor(0xd0, 0x21, 0x21) : QColor(0xf0, 0xa0, 0x00), conflict);
    frame->setVisible(mark != EMark::None);
  }
  QString text = QStringFromCp949(tooltip);
  combo->setToolTip(text);
  combo->setAccessibleDescription(text);
}

void CQtControls::ComboSetBadge(int id, const std::string& text) {
  QWidget* combo = Widget(id);
  if (!combo) return NoteBadControl(id, "control");
  CComboBadge*& badge = m_badges[id];  // made for the first word, a child of the combo
  if (!badge && text.empty()) return;
  if (!badge) badge = new CComboBadge(*combo);
  badge->SetText(QStringFromCp949(text));
}

// --- progress bar

// A bar with an empty range (nothing to do) is empty, as on the platform: Qt would show such a
// bar as busy, moving on and on, long after the run has ended.
void CQtControls::ProgressSetRange32(int id, int lower, int upper) {
  auto* bar = As<QProgressBar>(id);
  if (!bar) return;
  if (upper > lower) return bar->setRange(lower, upper);
  bar->setRange(0, 1);
  bar->reset();  // and positions in it change nothing
}

void CQtControls::ProgressSetPos(int id, int pos) {
  if (auto* bar = As<QProgressBar>(id)) bar->setValue(pos);
}

// --- report-view list

namespace {
Qt::Alignment AlignmentOf(CControls::EAlign align) {
  switch (align) {
    case CControls::EAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CControls::EAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case CControls::EAlign::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

void CQtControls::ListInsertColumn(int id, int column, const std::string& heading, EAlign align,
                                   int width) {
  auto* found = As<QTreeWidget>(id);
  if (!found) return;
  QTreeWidget& list = *found;
  auto& columns = m_columns[id];
  if (column < 0 || column > static_cast<int>(columns.size())) column = columns.size();
  // As in a report view, the leftmost column's text is always left-aligned.
  if (column == 0) align = EAlign::Left;
  columns.insert(columns.begin() + column, CColumn{align});
  QStringList headings;
  for (int i = 0; i < list.columnCount(); ++i) headings << list.headerItem()->text(i);
  headings.insert(column, QStringFromCp949(heading));
  list.setColumnCount(headings.size());
  list.setHeaderLabels(headings);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    list.headerItem()->setTextAlignment(i, AlignmentOf(columns[i].align));
  list.setColumnWidth(column, width);
}

int CQtControls::ListGetItemCount(int id) {
  auto* list = As<QTreeWidget>(id);
  return list ? list->topLevelItemCount() : 0;
}

void CQtControls::ListDeleteAllItems(int id) {
  auto* list = As<QTreeWidget>(id);
  if (!list) return;
  list->clear();
  if (auto* report = dynamic_cast<CReportList*>(list)) report->SetEmptyText({});
}

void CQtControls::ListSetItemTip(int id, int row, const std::string& tip) {
  auto* list = As<QTreeWidget>(id);
  QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
  if (!item) return;
  for (int column = 0; column < list->columnCount(); ++column)
    item->setToolTip(column, QStringFromCp949(tip));
}

void CQtControls::ListSetEmptyText(int id, const std::string& text) {
  if (auto* report = dynamic_cast<CReportList*>(As<QTreeWidget>(id)))
    report->SetEmptyText(QStringFromCp949(text));
}

int CQtControls::ListInsertItem(int id, int row, const std::string& text) {
  auto* list = As<QTreeWidget>(id);
  if (!list) return -1;
  int count = list->topLevelItemCount();
  if (row < 0 || row > count) row = count;
  auto* item = new QTreeWidgetItem;
  list->insertTopLevelItem(row, item);
  ListSetItemText(id, row, 0, text);
  return row;
}

void CQtControls::ListSetItemText(int id, int row, int column, const std::string& text) {
  auto* list = As<QTreeWidget>(id);
  QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
  if (!item || column < 0 || column >= list->columnCount()) return;
  item->setText(column, QStringFromCp949(text));
  item->setData(column, kBytesRole, Bytes(text));
  item->setTextAlignment(column, AlignmentOf(m_columns[id][column].align));
}

std::string CQtControls::ListGetItemText(int id, int row, int column) {
  auto* list = As<QTreeWidget>(id);
  QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr;
  if (!item || column < 0) return {};
  return StdString(item->data(column, kBytesRole).toByteArray());
}

int CQtControls::ListGetFirstSelected(int id) {
  auto* list = As<QTreeWidget>(id);
  for (int row = 0; list && row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->isSelected()) return row;
  return -1;
}

// --- edit, check boxes, date picker, any control

std::string CQtControls::EditGetText(int id) {
  auto* edit = As<QLineEdit>(id);
  return edit ? Cp949FromQString(edit->text()) : std::string();
}

void CQtControls::EditSetText(int id, const std::string& text) {
  if (auto* edit = As<QLineEdit>(id)) edit->setText(QStringFromCp949(text));
}

bool CQtControls::CheckGet(int id) {
  auto* check = As<QCheckBox>(id);
  return check && check->isChecked();
}

void CQtControls::CheckSet(int id, bool checked) {
  if (auto* check = As<QCheckBox>(id)) check->setChecked(checked);
}

CDate CQtControls::DateGet(int id) {
  auto* edit = As<QDateEdit>(id);
  if (!edit) return {};
  QDate date = edit->date();
  return {date.year(), date.month(), date.day()};
}

void CQtControls::EnableControl(int id, bool enabled) {
  QWidget* widget = As<QWidget>(id);
  if (!widget) return;
  if (!enabled) KeepFocusOff(*widget);
  widget->setEnabled(enabled);
  if (enabled && widget == m_focusBeforeDisabled) GiveFocusBack();
}

// Qt moves the focus of a control being disabled on to the next one in the tab order, which
// can be a button that Enter or Space would press unasked (after the find button comes the
// exit button). The window itself keeps the focus instead until the control is enabled again.
void CQtControls::KeepFocusOff(QWidget& disabled) {
  QWidget* window = disabled.window();
  QWidget* focus = window->focusWidget();
  if (focus == nullptr || (focus != &disabled && !disabled.isAncestorOf(focus))) return;
  m_focusBeforeDisabled = &disabled;
  window->setFocus(Qt::OtherFocusReason);
}

// Unless the user has put the focus somewhere else meanwhile.
void CQtControls::GiveFocusBack() {
  QWidget* widget = m_focusBeforeDisabled;
  m_focusBeforeDisabled = nullptr;
  if (widget->window()->focusWidget() == widget->window()) widget->setFocus(Qt::OtherFocusReason);
}

void CQtControls::MessageBox(const std::string& text, const std::string& detail) {
  if (onMessageBox) onMessageBox(QStringFromCp949(text), QStringFromCp949(detail));
}

bool CQtControls::AskYesNo(const std::string& text) {
  return onQuestion && onQuestion(QStringFromCp949(text));
}

void CQtControls::ShowNotice(int id, const std::string& text) {
  QWidget* widget = As<QWidget>(id);
  if (!widget) return;
  constexpr int kNoticeMs = 6000;
  QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), QStringFromCp949(text),
                     widget, QRect(), kNoticeMs);
}

void CQtControls::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QStringFromCp949(text));
}

void CQtControls::OpenAddress(const std::string& address) {
  // Only web pages go to the browser: a stray file: or other address never starts anything.
  QUrl url(QStringFromCp949(address), QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return;
  // No browser to hand it to: the address to copy, in a box.
  if (onOpenUrl && !onOpenUrl(url) && onMessageBox)
    onMessageBox(
        QStringLiteral("웹 브라우저를 열 수 없습니다. 아래 주소를 복사해 브라우저에 넣으십시오."),
        url.toString());
}
