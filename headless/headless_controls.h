// The dialog's controls kept in memory, for the headless runner and for tests. Built from the
// main dialog's template, so every control ID of the window exists here too.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/combo_model.h"
#include "platform/controls/controls.h"
#include "res/dialog_template.h"

class CHeadlessControls : public CControls {
 public:
  CHeadlessControls();

  int ComboGetCount(int id) override;
  int ComboGetCurSel(int id) override;
  std::string ComboGetLBText(int id, int index) override;
  void ComboResetContent(int id) override;
  int ComboAddString(int id, const std::string& text) override;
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
  void ListSetItemTip(int id, int row, const std::string& tip) override;
  void ListSetEmptyText(int id, const std::string& text) override { At(id).emptyText = text; }

  std::string EditGetText(int id) override;
  void EditSetText(int id, const std::string& text) override { SetEditText(id, text); }
  bool CheckGet(int id) override;
  void CheckSet(int id, bool checked) override;
  CDate DateGet(int id) override;
  void EnableControl(int id, bool enabled) override;
  using CControls::MessageBox;
  void MessageBox(const std::string& text, const std::string& detail) override;
  bool AskYesNo(const std::string& text) override;  // onQuestion's answer; no without one
  void ShowNotice(int id, const std::string& text) override;
  void OpenAddress(const std::string& address) override;
  void CopyText(const std::string& text) override;

  // What a user does to the controls (the runner's side).
  void SetEditText(int id, const std::string& text);
  void SetDate(int id, CDate date);
  void SelectListRow(int id, int row);  // -1 for none
  void ToggleCheck(int id);             // an automatic check box's click

  // What the runner reads back.
  struct CProgress {
    int lower = 0, upper = 100, pos = 0;
  };
  CProgress GetProgress(int id) const;
  bool IsEnabled(int id) const;
  std::vector<std::string> ComboEntries(int id) const;
  struct CMark {
    EMark mark = EMark::None;
    std::string tooltip;
  };
  CMark ComboMark(int id) const;
  std::string ComboBadge(int id) const;
  std::string ListItemTip(int id, int row) const;  // "" for a row without one
  std::string ListEmptyText(int id) const { return At(id).emptyText; }

  // Message boxes, browser addresses and copied texts are reported here as they happen
  // (CP949 texts). A message box's detail follows its text, when it has one.
  std::function<void(const std::string&)> onMessageBox;
  std::function<void(const std::string&)> onMessageDetail;
  std::function<bool(const std::string&)> onQuestion;  // answers a yes/no question
  std::function<void(int id, const std::string&)> onNotice;
  std::function<void(const std::string&)> onOpenAddress;
  std::function<void(const std::string&)> onCopyText;

 private:
  struct CState {
    EControlKind kind = EControlKind::PushButton;
    bool enabled = true;
    CComboModel combo;                           // combo
    int sel = -1;                                // list view
    CMark mark;                                  // combo
    std::string badge;                           // combo
    CProgress progress;                          // progress bar
    std::vector<std::string> columns;            // list view headings
    std::vector<std::vector<std::string>> rows;  // list view rows
    std::vector<std::string> tips;               // list view rows' tooltips
    std::string emptyText;                       // list view without rows
    std::string text;                            // edit
    bool checked = false;                        // check box
    CDate date;                                  // date picker
  };
  CState& At(int id);
  const CState& At(int id) const;
  std::map<int, CState> m_controls;
  CState m_nowhere;  // what a bad control ID reaches
};
