#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/quote_store.h"
#include "app/search_state.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "quote/atomic_file.h"
#include "quote/entry_price.h"

namespace {

constexpr const char* kSavedListFile = "save.pelk";
constexpr size_t kMaxSavedLine = 999;  // bytes a line, its line feed included
constexpr size_t kSavedNameOffset = kPriceFieldLength + 1;  // price field, "#", name

const std::string& EmptyCategoryLine() {
  static const std::string line =
      K("------------------------------비어 있습니다------------------------------");
  return line;
}

// The name as a saved line holds it. A line end inside a name would split the line and shift
// every later category, so it is kept as a blank (on both sides of the comparison).
std::string SavedNameOf(const std::string& entryText) {
  std::string name = EntryNameOf(entryText);
  for (char& ch : name)
    if (ch == '\r' || ch == '\n') ch = ' ';
  return name;
}

std::string SavedListText() {
  std::string text;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] > 0) {
      const std::string& entry = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
      text += PriceFieldOf(entry) + "#" + SavedNameOf(entry);
    } else {
      text += EmptyCategoryLine();
    }
    text += "\r\n";
  }
  return text;
}

// One line: CR LF or a lone LF ends it. A line longer than the format allows is read as empty,
// and the rest of it is passed over, so the next line still belongs to the next category.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  bool bTooLong = false;
  int ch;
  while ((ch = in.get()) != EOF && ch != '\n') {
    if (line.size() < kMaxSavedLine)
      line += static_cast<char>(ch);
    else
      bTooLong = true;
  }
  if (ch == EOF && line.empty() && !bTooLong) return false;
  if (ch == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  if (bTooLong || line.size() >= kMaxSavedLine) line.clear();
  return true;
}

// A line that holds a saved product: price field, "#", name. Empty and missing lines, the
// empty-category line and lines of other forms match no product.
bool IsSavedProductLine(const std::string& line) {
  return line.size() >= kSavedNameOffset && line[kSavedNameOffset - 1] == '#';
}

std::string PriceMark(int iSaved, int iNew) {
  static const std::string strFall = K("  ▼"), strFallEnd = K("원 내림");
  static const std::string strRise = K("  ▲"), strRiseEnd = K("원 오름");
  static const std::string strSame = K("  <변동 없음>");
  if (iSaved > iNew) return strFall + std::to_string(iSaved - iNew) + strFallEnd;
  if (iSaved < iNew) return strRise + std::to_string(iNew - iSaved) + strRiseEnd;
  return strSame;
}

}  // namespace

CResult<void> CQuoteStore::SaveList() {
  return WriteFileReplacing(kSavedListFile, SavedListText());
}

CResult<void> CQuoteStore::ReadSavedList(std::string (&lines)[kCategoryCount]) {
  const std::string what = std::string("cannot read ") + kSavedListFile;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(kSavedListFile, error);
  if (error) return SystemError(what, error.value());
  if (std::filesystem::is_directory(status)) return SystemError(what, EISDIR);
  errno = 0;
  std::ifstream in(kSavedListFile, std::ios::binary);
  if (!in) return SystemError(what, errno != 0 ? errno : EIO);
  for (std::string& line : lines)
    if (!ReadLine(in, line)) line.clear();
  return {};
}

void CQuoteStore::CheckSavedPrice(int nCategory, int nItem,
                                  const std::string (&lines)[kCategoryCount]) {
  if (nCategory < 0 || nCategory >= kCategoryCount || nItem < 0 || nItem >= kMaxProducts) return;
  const std::string& strEntry = g_strEntryText[nCategory][nItem];
  const std::string& strSaved = lines[nCategory];
  if (!IsSavedProductLine(strSaved) || strEntry.size() < kEntryNameOffset) return;
  if (SavedNameOf(strEntry) != strSaved.substr(kSavedNameOffset)) return;

  int iNew = EntryTextPrice(strEntry);
  int iSaved = EntryPrice(std::string_view(strSaved).substr(0, kPriceFieldLength));
  int nPos = nItem + 1;
  g_iSelIndex[nCategory] = nPos;
  g_iSelCate[nCategory] = g_iEntryCate[nCategory][nPos];
  g_iSelItem[nCategory] = g_iEntryItem[nCategory][nPos];

  int id = g_iProductComboID[nCategory];
  Controls().ComboDeleteString(id, nPos);
  Controls().ComboInsertString(id, nPos, strEntry + PriceMark(iSaved, iNew));
}
