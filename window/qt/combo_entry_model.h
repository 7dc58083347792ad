// The entries of a drop-down list as a list model over CP949 texts: an entry is either a text
// that lives elsewhere and stays put (a product's entry text in the shared tables) or a copy
// of its own. The view gets UTF-16 only for the rows it asks for, when it asks.
#pragma once

#include <QAbstractListModel>
#include <memory>
#include <string>
#include <vector>

class CComboEntryModel : public QAbstractListModel {
 public:
  // The role under which an entry's CP949 bytes are read as a QByteArray.
  static constexpr int kBytesRole = Qt::UserRole;

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The text of entry `row`; "" for a row that is no entry.
  const std::string& Text(int row) const;

  // Inserts an entry at `row` (0 <= row <= rowCount()): a copy of `text`, or with shared
  // `text` itself, which must outlive the entry unchanged.
  void Insert(int row, const std::string& text, bool shared);
  void Remove(int row);  // 0 <= row < rowCount()
  void Clear();

 private:
  // Two pointers: a product list holds 2,000 of them, nearly all shared.
  struct CEntry {
    const std::string* shared = nullptr;     // the text, when it lives elsewhere
    std::unique_ptr<const std::string> own;  // the text, when it is a copy
    const std::string& Text() const { return shared ? *shared : *own; }
  };
  std::vector<CEntry> m_entries;
};
