// The dialog's controls as the program's logic sees them: addressed by control ID, holding CP949
// texts. Two backends implement this: the Qt window (window/qt) and the in-memory controls of
// the headless runner (headless/).
//
// Every operation is called on the user-interface thread only. The search worker reaches the
// controls by handing its steps to that thread (CUiThread).
//
// A call with a control ID the dialog does not have (on the window also: a control of another
// kind than the operation needs) throws nothing and changes nothing, and what it returns means
// nothing. The first such call is kept until TakeBadControl() reports it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/result/result.h"

struct CDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

class CControls {
 public:
  virtual ~CControls() = default;

  // Combo boxes. Positions count from 0; -1 means "no selection" or "failed", as on the
  // platform's combo box.
  virtual int ComboGetCount(int id) = 0;
  virtual int ComboGetCurSel(int id) = 0;
  virtual std::string ComboGetLBText(int id, int index) = 0;  // "" for a bad index
  virtual void ComboResetContent(int id) = 0;
  virtual int ComboAddString(int id, const std::string& text) = 0;                // new position
  virtual int ComboInsertString(int id, int index, const std::string& text) = 0;  // new position
  // AddString of a text that stays where it is, unchanged, for as long as the entry does (a
  // product's entry text in the shared tables): a backend may show it from there instead of
  // keeping a copy. The entry behaves as one that AddString added.
  virtual int ComboAddSharedString(int id, const std::string& text) {
    return ComboAddString(id, text);
  }
  virtual int ComboDeleteString(int id, int index) = 0;  // entries left, or -1
  virtual int ComboSetCurSel(int id, int index) = 0;     // the new selection, -1 for none
  // A warning on a combo: a frame in the mark's colour (amber for a note, red for a conflict)
  // and `tooltip` (CP949) when the pointer rests on it. EMark::None takes the frame away; an
  // empty tooltip the tooltip (a tooltip without a frame is a remark, not a warning).
  enum class EMark { None, Note, Conflict };
  virtual void ComboSetMark(int id, EMark mark, const std::string& tooltip) = 0;
  // A short word (CP949) shown inside a combo at its right end, that says how the row stands
  // apart from the others; an empty text takes it away.
  virtual void ComboSetBadge(int id, const std::string& text) = 0;

  // Progress bar.
  virtual void ProgressSetRange32(int id, int lower, int upper) = 0;
  virtual void ProgressSetPos(int id, int pos) = 0;

  // Report-view list.
  enum class EAlign { Left, Center, Right };
  virtual void ListInsertColumn(int id, int column, const std::string& heading, EAlign align,
                                int width) = 0;
  virtual int ListGetItemCount(int id) = 0;
  virtual void ListDeleteAllItems(int id) = 0;
  virtual int ListInsertItem(int id, int row, const std::string& text) = 0;  // column 0
  virtual void ListSetItemText(int id, int row, int column, const std::string& text) = 0;
  virtual std::string ListGetItemText(int id, int row, int column) = 0;
  virtual int ListGetFirstSelected(int id) = 0;  // -1 when no row is selected
  // A text (CP949) shown when the pointer rests on a row: what its cells leave out.
  virtual void ListSetItemTip(int id, int row, const std::string& tip) = 0;
  // A text (CP949, lines split by "\n") shown in the list while it has no row: why it is
  // empty. ListDeleteAllItems takes it away.
  virtual void ListSetEmptyText(int id, const std::string& text) = 0;

  // Edit box, check boxes, date picker.
  virtual std::string EditGetText(int id) = 0;
  virtual void EditSetText(int id, const std::string& text) = 0;
  virtual bool CheckGet(int id) = 0;
  virtual void CheckSet(int id, bool checked) = 0;
  virtual CDate DateGet(int id) = 0;

  // Any control: enabled or greyed out.
  virtual void EnableControl(int id, bool enabled) = 0;

  // A message box with an OK button; returns when it is dismissed. `detail`, when not empty,
  // stands below the text as its informative text: what was tried and why it failed.
  virtual void MessageBox(const std::string& text, const std::string& detail) = 0;
  void MessageBox(const std::string& text) { MessageBox(text, std::string()); }

  // A question with the buttons yes and no (no is the default); true for yes.
  virtual bool AskYesNo(const std::string& text) = 0;

  // A short notice at control `id` that goes by itself, with no box to click away.
  virtual void ShowNotice(int id, const std::string& text) = 0;

  // Hands an absolute address to the user's browser, without waiting for it.
  virtual void OpenAddress(const std::string& address) = 0;

  // Puts a text on the clipboard, for pasting into other programs.
  virtual void CopyText(const std::string& text) = 0;

  // The first call with a bad control ID since the last look, as a BadControl error, and
  // forgets it; success when there was none.
  CResult<void> TakeBadControl() {
    std::optional<CError> bad = std::exchange(m_badControl, std::nullopt);
    if (bad) return *bad;
    return {};
  }

 protected:
  // Keeps the first bad call; `what` names what was not there ("no combo box 1009").
  void NoteBadControl(int id, const std::string& what = "control") {
    if (m_badControl) return;
    m_badControl = CError{EErrorKind::BadControl, "no " + what + " " + std::to_string(id)};
  }

 private:
  std::optional<CError> m_badControl;
};
