// The combo box as the platform defines it: where AddString and InsertString put an entry,
// what DeleteString and SetCurSel do to the selection, and what each returns. Both backends
// follow these rules: the in-memory combos keep their entries in a CComboModel, and the Qt
// drop-down list, which keeps its own entries, moves its selection by a CComboSelection.
#pragma once

#include <string>
#include <vector>

// The selection of a combo box of `count` entries (-1: none), and how each operation moves it.
struct CComboSelection {
  int count = 0;
  int sel = -1;

  // InsertString (AddString at index -1): the position the new entry takes, `index` or the
  // end for -1 or an index past the end. The selection stays on the entry it was on.
  int Insert(int index);
  // DeleteString: false, and nothing changes, for an index that is no entry. Deleting the
  // selected entry leaves nothing selected.
  bool Delete(int index);
  // SetCurSel: the new selection, `index` or -1 (none) for an index that is no entry.
  int Select(int index);
  void Reset() { *this = {}; }

  bool IsEntry(int index) const { return index >= 0 && index < count; }
};

// A combo box's entries (CP949 texts) and its selection, with the operations of CControls.
class CComboModel {
 public:
  int Count() const { return m_selection.count; }
  int CurSel() const { return m_selection.sel; }
  const std::vector<std::string>& Entries() const { return m_entries; }
  std::string Entry(int index) const;  // "" for an index that is no entry

  void ResetContent();
  int AddString(const std::string& text);                // the new entry's position
  int InsertString(int index, const std::string& text);  // the new entry's position
  int DeleteString(int index);                           // entries left, or -1
  int SetCurSel(int index);                              // the new selection, -1 for none

 private:
  std::vector<std::string> m_entries;
  CComboSelection m_selection;
};
