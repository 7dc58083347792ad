/*
 * Feeds a Qt list view from a vector of CP949 entries and decodes a row when data() is called for
 * it. Changes of the vector sit between the matching begin and end calls, which tell attached
 * views what moved.
 */
#include "window/qt/combo_entry_model.h"

#include "window/qt/qt_widgets.h"

int CComboEntryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant CComboEntryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const std::string& text = Text(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: return QStringFromCp949(text);
    case kBytesRole: return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    default: return {};
  }
}

const std::string& CComboEntryModel::Text(int row) const {
  // Static, so that the reference returned for a bad row stays valid.
  static const std::string none;
  if (row < 0 || row >= rowCount()) return none;
  return m_entries[static_cast<size_t>(row)].Text();
}

// With shared set just the address is kept, so text must not be a temporary.
void CComboEntryModel::Insert(int row, const std::string& text, bool shared) {
  beginInsertRows({}, row, row);
  CEntry entry;
  if (shared)
    entry.shared = &text;
  else
    entry.own = std::make_unique<const std::string>(text);
  m_entries.insert(m_entries.begin() + row, std::move(entry));
  endInsertRows();
}

void CComboEntryModel::Remove(int row) {
  beginRemoveRows({}, row, row);
  m_entries.erase(m_entries.begin() + row);
  endRemoveRows();
}

void CComboEntryModel::Clear() {
  beginResetModel();
  m_entries.clear();
  // clear() alone may keep the capacity.
  m_entries.shrink_to_fit();
  endResetModel();
}
