/*
 * Keeps a combo's entries and its selection in step: an insert or delete goes to CComboSelection
 * first, and its answer tells where m_entries changes, or that it must not.
 */
#include "platform/controls/combo_model.h"

int CComboSelection::Insert(int index) {
  const int position = index < 0 || index > count ? count : index;
  ++count;
  // With entries A and B and sel 1, an insert at 0 or 1 moves sel to 2, still on B. A sel of -1
  // stays, as position is at least 0.
  if (sel >= position) ++sel;
  return position;
}

bool CComboSelection::Delete(int index) {
  if (!IsEntry(index)) return false;
  --count;
  if (sel == index)
    sel = -1;
  else if (sel > index)
    --sel;
  return true;
}

int CComboSelection::Select(int index) {
  sel = IsEntry(index) ? index : -1;
  return sel;
}

std::string CComboModel::Entry(int index) const {
  return m_selection.IsEntry(index) ? m_entries[static_cast<size_t>(index)] : std::string();
}

void CComboModel::ResetContent() {
  m_entries.clear();
  m_selection.Reset();
}

int CComboModel::AddString(const std::string& text) { return InsertString(-1, text); }

int CComboModel::InsertString(int index, const std::string& text) {
  const int position = m_selection.Insert(index);
  m_entries.insert(m_entries.begin() + position, text);
  return position;
}

int CComboModel::DeleteString(int index) {
  // A bad index has to end here, because erase is undefined for it.
  if (!m_selection.Delete(index)) return -1;
  m_entries.erase(m_entries.begin() + index);
  return Count();
}

int CComboModel::SetCurSel(int index) { return m_selection.Select(index); }
