// The controls of the main dialog on real Qt widgets: every control of template 102 at its place
// and size, in template order. Texts are CP949 inside and converted at the
// widgets. Events that a user causes are reported through onEvent; changes made through the
// CControls operations report nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/controls/control_event.h"
#include "platform/controls/controls.h"
#include "window/qt/dialog_units.h"

class QComboBox;
class QMessageBox;
class QWidget;
class CDisplayCombo;
class CComboBadge;
class CMarkFrame;

// The program's message box: `text`, and below it `detail`, whose lines are never broken and
// can be selected to copy.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            const QString& detail);

class CQtControls : public CControls {
 public:
  // Builds the controls as children of `parent`, with the parent's font.
  explicit CQtControls(QWidget& parent);

  int ComboGetCount(int id) override;
  int ComboGetCurSel(int id) override;
  std::string ComboGetLBText(int id, int index) override;
  void ComboResetContent(int id) override;
  int ComboAddString(int id, const std::string& text) override;
  int ComboAddSharedString(int id, const std::string& text) override;
  int ComboInsertString(int id, int index, const std::string& text) override;
  int ComboDeleteString(int id, int index) override;
  int ComboSetCurSel(int id, int index) override;
  void ComboSetMark(int id, EMark mark, const std::string& tooltip) override;
  void ComboSetBadge(int id, const std::string& text) override;

  void ProgressSetRange32(int id, int lower, int upper) override;
  void ProgressSetPos(int id, int pos) override;

  void ListInsertColumn(int id, int column, const std::string& heading, EAlign align,
                        int width) override;
  int ListGetItemCount(int id) override;
  void ListDeleteAllItems(int id) override;
  int ListInsertItem(int id, int row, const std::string& text) override;
  void ListSetItemText(int id, int row, int column, const std::string& text) override;
  std::string ListGetItemText(int id, int row, int column) override;
  int ListGetFirstSelected(int id) override;
  // On every cell of the row.
  void ListSetItemTip(int id, int row, const std::string& tip) override;
  void ListSetEmptyText(int id, const std::string& text) override;

  std::string EditGetText(int id) override;
  void EditSetText(int id, const std::string& text) override;
  bool CheckGet(int id) override;
  void CheckSet(int id, bool checked) override;
  CDate DateGet(int id) override;
  void EnableControl(int id, bool enabled) override;
  using CControls::MessageBox;
  void MessageBox(const std::string& text, const std::string& detail) override;
  bool AskYesNo(const std::string& text) override;
  // A tooltip below the control for a few seconds.
  void ShowNotice(int id, const std::string& text) override;
  void OpenAddress(const std::string& address) override;
  // As UTF-8 text, line ends and all.
  void CopyText(const std::string& text) override;

  // A command that is no control's, such as a menu entry's: reported through onEvent as a
  // click on `id`.
  void ReportCommand(int id);

  // The widget of a control; nullptr for an ID the template does not have.
  QWidget* Widget(int id) const;

  // A user's action on a control: a click, a selection chosen in a list, a date set.
  std::function<void(int id, EControlEvent event)> onEvent;
  // Hands an address to the browser; QDesktopServices by default (tests replace it). False
  // when no browser took it: a box then shows the address to copy.
  std::function<bool(const QUrl& url)> onOpenUrl;
  // Shows a message box and returns when it is dismissed (tests replace it).
  std::function<void(const QString& text, const QString& detail)> onMessageBox;
  // Asks a yes/no question and returns the answer (tests replace it).
  std::function<bool(const QString& text)> onQuestion;

 private:
  // The control's widget when it is a T, else nullptr (and the call is noted as a bad one).
  template <class T>
  T* As(int id);
  CDisplayCombo* Display(int id);
  int InsertEntry(QComboBox& combo, int index, const std::string& text, bool shared);
  QWidget* CreateControl(const CControlTemplate& control, QWidget& parent);
  void Report(int id, EControlEvent event);
  void KeepFocusOff(QWidget& disabled);
  void GiveFocusBack();

  struct CColumn {
    EAlign align;
  };
  std::map<int, QWidget*> m_widgets;
  std::map<int, std::vector<CColumn>> m_columns;
  std::map<int, CMarkFrame*> m_markFrames;
  std::map<int, CComboBadge*> m_badges;
  QPointer<QWidget> m_focusBeforeDisabled;  // the control that had the focus while it is disabled
};
