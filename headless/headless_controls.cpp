/*
 * Keeps one state record for each control ID of the dialog template and plays both sides of the
 * window on it. The dialog's calls and the runner's simulated input reach a record through At, so
 * what one side writes the other reads back. Messages, questions, notices, addresses and copied
 * texts are not stored: they go straight to the callback set for them, and without a callback they
 * are dropped. No lock guards the records, so calls from different threads must not overlap.
 */
#include "headless/headless_controls.h"

#include <ctime>

CHeadlessControls::CHeadlessControls() {
  for (const CControlTemplate& control : MainDialogTemplate().controls)
    m_controls[control.id].kind = control.kind;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Date pickers start at today's local date. A tm counts years from 1900 and months from 0, so
  // 105 and 11 become 2005 and 12.
  for (auto& [id, state] : m_controls)
    if (state.kind == EControlKind::DatePicker)
      state.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// An ID the template does not have reaches a blank control that keeps nothing: what is written
// to it is gone at the next call, and it reads as empty.
CHeadlessControls::CState& CHeadlessControls::At(int id) {
  auto it = m_controls.find(id);
  if (it != m_controls.end()) return it->second;
  NoteBadControl(id);
  m_nowhere = CState{};
  return m_nowhere;
}

// Shares the lookup above, so a bad ID is noted and m_nowhere is cleared even when a const reader
// asks.
const CHeadlessControls::CState& CHeadlessControls::At(int id) const {
  return const_cast<CHeadlessControls*>(this)->At(id);
}

// The combo calls hand their indexes on unchecked; what a bad index does is decided by CComboModel
// alone.
int CHeadlessControls::ComboGetCount(int id) { return At(id).combo.Count(); }

int CHeadlessControls::ComboGetCurSel(int id) { return At(id).combo.CurSel(); }

std::string CHeadlessControls::ComboGetLBText(int id, int index) {
  return At(id).combo.Entry(index);
}

void CHeadlessControls::ComboResetContent(int id) { At(id).combo.ResetContent(); }

int CHeadlessControls::ComboAddString(int id, const std::string& text) {
  return At(id).combo.AddString(text);
}

int CHeadlessControls::ComboInsertString(int id, int index, const std::string& text) {
  return At(id).combo.InsertString(index, text);
}

int CHeadlessControls::ComboDeleteString(int id, int index) {
  return At(id).combo.DeleteString(index);
}

int CHeadlessControls::ComboSetCurSel(int id, int index) { return At(id).combo.SetCurSel(index); }

void CHeadlessControls::ComboSetMark(int id, EMark mark, const std::string& tooltip) {
  At(id).mark = {mark, tooltip};
}

void CHeadlessControls::ComboSetBadge(int id, const std::string& text) { At(id).badge = text; }

// Range and position are stored as given; neither is fitted to the other.
void CHeadlessControls::ProgressSetRange32(int id, int lower, int upper) {
  At(id).progress.lower = lower;
  At(id).progress.upper = upper;
}

void CHeadlessControls::ProgressSetPos(int id, int pos) { At(id).progress.pos = pos; }

// A position outside 0 to the number of headings appends the column. Alignment and width are
// ignored, and existing rows are not shifted to make room for the new column.
void CHeadlessControls::ListInsertColumn(int id, int column, const std::string& heading, EAlign,
                                         int) {
  auto& columns = At(id).columns;
  if (column < 0 || column > static_cast<int>(columns.size())) column = columns.size();
  columns.insert(columns.begin() + column, heading);
}

int CHeadlessControls::ListGetItemCount(int id) { return static_cast<int>(At(id).rows.size()); }

// Also drops the text for an empty list, so ListSetEmptyText has to come after this call. The
// column headings stay.
void CHeadlessControls::ListDeleteAllItems(int id) {
  CState& list = At(id);
  list.rows.clear();
  list.tips.clear();
  list.emptyText.clear();
  list.sel = -1;
}

// Returns the row really used, which differs from the one asked for when that was out of range:
// row -1 in a list of three appends and returns 3.
int CHeadlessControls::ListInsertItem(int id, int row, const std::string& text) {
  CState& list = At(id);
  if (row < 0 || row > static_cast<int>(list.rows.size())) row = list.rows.size();
  list.rows.insert(list.rows.begin() + row, std::vector<std::string>{text});
  // Tips must stay parallel to the rows. The row is already in, so the tips are first brought to
  // the old row count, and the insertion then makes both lists equally long.
  list.tips.resize(list.rows.size() - 1);
  list.tips.insert(list.tips.begin() + row, std::string());
  return row;
}

void CHeadlessControls::ListSetItemTip(int id, int row, const std::string& tip) {
  auto& tips = At(id).tips;
  if (row >= 0 && row < static_cast<int>(tips.size())) tips[row] = tip;
}

std::string CHeadlessControls::ListItemTip(int id, int row) const {
  const auto& tips = At(id).tips;
  return row >= 0 && row < static_cast<int>(tips.size()) ? tips[row] : std::string();
}

// A row starts with one cell and grows on demand: writing column 3 makes it four cells long, with
// the skipped ones empty. The number of headings sets no limit.
void CHeadlessControls::ListSetItemText(int id, int row, int column, const std::string& text) {
  auto& rows = At(id).rows;
  if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0) return;
  if (column >= static_cast<int>(rows[row].size())) rows[row].resize(column + 1);
  rows[row][column] = text;
}

// A cell that was never written reads as empty, just like one outside the list.
std::string CHeadlessControls::ListGetItemText(int id, int row, int column) {
  const auto& rows = At(id).rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  if (column < 0 || column >= static_cast<int>(rows[row].size())) return {};
  return rows[row][column];
}

int CHeadlessControls::ListGetFirstSelected(int id) { return At(id).sel; }

std::string CHeadlessControls::EditGetText(int id) { return At(id).text; }
bool CHeadlessControls::CheckGet(int id) { return At(id).checked; }
void CHeadlessControls::CheckSet(int id, bool checked) { At(id).checked = checked; }
CDate CHeadlessControls::DateGet(int id) { return At(id).date; }
void CHeadlessControls::EnableControl(int id, bool enabled) { At(id).enabled = enabled; }

// The text is reported before its detail, and an empty detail is not reported at all.
void CHeadlessControls::MessageBox(const std::string& text, const std::string& detail) {
  if (onMessageBox) onMessageBox(text);
  if (onMessageDetail && !detail.empty()) onMessageDetail(detail);
}

bool CHeadlessControls::AskYesNo(const std::string& text) { return onQuestion && onQuestion(text); }

void CHeadlessControls::ShowNotice(int id, const std::string& text) {
  At(id);  // notes a control the dialog does not have
  if (onNotice) onNotice(id, text);
}

void CHeadlessControls::OpenAddress(const std::string& address) {
  if (onOpenAddress) onOpenAddress(address);
}

void CHeadlessControls::CopyText(const std::string& text) {
  if (onCopyText) onCopyText(text);
}

void CHeadlessControls::SetEditText(int id, const std::string& text) { At(id).text = text; }
void CHeadlessControls::SetDate(int id, CDate date) { At(id).date = date; }

// A row outside the list clears the selection instead of keeping the old one, so sel was a valid
// row when it was set.
void CHeadlessControls::SelectListRow(int id, int row) {
  CState& list = At(id);
  list.sel = row >= 0 && row < static_cast<int>(list.rows.size()) ? row : -1;
}

// Changes the stored value only; no callback tells the dialog of the click.
void CHeadlessControls::ToggleCheck(int id) { At(id).checked = !At(id).checked; }

CHeadlessControls::CProgress CHeadlessControls::GetProgress(int id) const {
  return At(id).progress;
}

bool CHeadlessControls::IsEnabled(int id) const { return At(id).enabled; }

std::vector<std::string> CHeadlessControls::ComboEntries(int id) const {
  return At(id).combo.Entries();
}

CHeadlessControls::CMark CHeadlessControls::ComboMark(int id) const { return At(id).mark; }

std::string CHeadlessControls::ComboBadge(int id) const { return At(id).badge; }
