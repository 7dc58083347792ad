#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "quote/atomic_file.h"
#include "quote/entry_price.h"
#include "quote/saved_list.h"

namespace {

constexpr const char* kSavedListFile = "save.pelk";
constexpr const char* kPreviousSavedListFile = "save.pelk~";
constexpr size_t kMaxSavedLine = 999;  // bytes a line, its line feed included
// Enough for a line per row of the longest kind the reader takes (a list holds about 1.5 KB); a
// file is not read beyond it, so one that never ends costs no more than this.
constexpr size_t kMaxSavedListBytes = 64 * 1024;
constexpr size_t kReadPiece = 4096;  // between two pieces the reader checks for a stop
constexpr size_t kSavedNameOffset = kPriceFieldLength + 1;  // price field, "#", name

const std::string& EmptyCategoryLine() {
  static const std::string line =
      Cp949("------------------------------비어 있습니다------------------------------");
  return line;
}

// A name as a saved line holds it. A line end inside it would split the line and shift every
// later category, so it is kept as a blank (on both sides of the comparison), as in the price
// field (SavedPriceFieldOf).
std::string LineEndsAsBlanks(std::string field) {
  for (char& ch : field)
    if (ch == '\r' || ch == '\n') ch = ' ';
  return field;
}

std::string SavedNameOf(const std::string& entryText) {
  return LineEndsAsBlanks(EntryNameOf(entryText));
}

// One line from the front of `text`, which it leaves behind the line: CR LF or a lone LF ends
// it. A line longer than the format allows is read as empty, and the rest of it is passed
// over, so the next line still belongs to the next category. False at the end of the text.
bool ReadLine(std::string_view& text, std::string& line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  std::string_view found = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (end != std::string_view::npos && !found.empty() && found.back() == '\r')
    found.remove_suffix(1);
  if (found.size() >= kMaxSavedLine)
    line.clear();
  else
    line.assign(found);
  return true;
}

// The saved list's bytes, at most kMaxSavedListBytes of them. Only a regular file is read: a
// pipe, a device or a folder by that name is not a saved list, and opening does not wait for
// a pipe's writer.
CResult<std::string> ReadSavedListBytes(const std::string& path,
                                        const std::function<bool()>& isStopping) {
  const std::string what = "cannot read " + path;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SystemError(what, errno);
  struct stat status {};
  int error = 0;
  if (fstat(fd, &status) != 0)
    error = errno;
  else if (S_ISDIR(status.st_mode))
    error = EISDIR;
  else if (!S_ISREG(status.st_mode))
    error = EINVAL;
  std::string bytes;
  while (error == 0 && bytes.size() < kMaxSavedListBytes) {
    if (isStopping && isStopping()) {
      close(fd);
      return CError{EErrorKind::Aborted, what + ": stopped"};
    }
    char piece[kReadPiece];
    const ssize_t got = read(fd, piece, std::min(sizeof piece, kMaxSavedListBytes - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.append(piece, static_cast<size_t>(got));
  }
  close(fd);
  if (error != 0) return SystemError(what, error);
  return bytes;
}

std::string PriceMark(int savedPrice, int newPrice) {
  static const std::string fall = Cp949("  ▼"), fallEnd = Cp949("원 내림");
  static const std::string rise = Cp949("  ▲"), riseEnd = Cp949("원 오름");
  static const std::string same = Cp949("  <변동 없음>");
  if (savedPrice > newPrice) return fall + std::to_string(savedPrice - newPrice) + fallEnd;
  if (savedPrice < newPrice) return rise + std::to_string(newPrice - savedPrice) + riseEnd;
  return same;
}

}  // namespace

std::string SavedListText() {
  std::string text;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] > 0) {
      const std::string& entry = g_strEntryText[g_iSelCate[c]][g_iSelItem[c]];
      text += SavedPriceFieldOf(entry) + "#" + SavedNameOf(entry);
    } else {
      text += EmptyCategoryLine();
    }
    text += "\r\n";
  }
  return text;
}

bool IsSavedProductLine(const std::string& line) {
  return line.size() >= kSavedNameOffset && line[kSavedNameOffset - 1] == '#';
}

CResult<void> CQuoteStore::SaveList() {
  return WriteFileReplacing(kSavedListFile, SavedListText());
}

const char* CQuoteStore::SavedListFile() { return kSavedListFile; }

const char* CQuoteStore::PreviousSavedListFile() { return kPreviousSavedListFile; }

int CQuoteStore::SavedListPickCount() {
  std::string lines[kCategoryCount];
  if (!ReadSavedList(lines)) return 0;
  return static_cast<int>(std::count_if(std::begin(lines), std::end(lines), IsSavedProductLine));
}

CResult<void> CQuoteStore::KeepPreviousSavedList() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(kSavedListFile, error)) return {};  // nothing to keep
  std::ifstream in(kSavedListFile, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open())
    return SystemError(std::string("cannot read ") + kSavedListFile, errno);
  return WriteFileReplacing(kPreviousSavedListFile, bytes);
}

CResult<void> CQuoteStore::ReadSavedList(std::string (&lines)[kCategoryCount],
                                         const std::function<bool()>& isStopping) {
  CResult<std::string> bytes = ReadSavedListBytes(kSavedListFile, isStopping);
  if (!bytes) return bytes.Error();
  std::string_view text = bytes.Value();
  for (std::string& line : lines)
    if (!ReadLine(text, line)) line.clear();
  return {};
}

void CQuoteStore::CheckSavedPrice(int nCategory, int nItem,
                                  const std::string (&lines)[kCategoryCount]) {
  if (nCategory < 0 || nCategory >= kCategoryCount || nItem < 0 || nItem >= kMaxProducts) return;
  const std::string& entry = g_strEntryText[nCategory][nItem];
  const std::string& saved = lines[nCategory];
  if (!IsSavedProductLine(saved) || entry.size() < kEntryNameOffset) return;
  if (SavedNameOf(entry) != saved.substr(kSavedNameOffset)) return;

  int newPrice = EntryPrice(SavedPriceFieldOf(entry));
  int savedPrice = EntryPrice(std::string_view(saved).substr(0, kPriceFieldLength));
  int pos = nItem + 1;
  g_iSelIndex[nCategory] = pos;
  g_iSelCate[nCategory] = g_iEntryCate[nCategory][pos];
  g_iSelItem[nCategory] = g_iEntryItem[nCategory][pos];

  int id = g_iProductComboID[nCategory];
  Controls().ComboDeleteString(id, pos);
  Controls().ComboInsertString(id, pos, entry + PriceMark(savedPrice, newPrice));
}

CResult<std::vector<CSavedPick>> ReadSavedPicks(const std::string& path) {
  CResult<std::string> bytes = ReadSavedListBytes(path, {});
  if (!bytes) return bytes.Error();
  const std::string notAList = path + ": not a saved list: ";
  if (bytes.Value().size() >= kMaxSavedListBytes)
    return CError{EErrorKind::Io, notAList + "larger than any list"};
  std::string_view text = bytes.Value();
  std::vector<CSavedPick> picks;
  std::string line;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string where = notAList + "line " + std::to_string(c + 1);
    if (!ReadLine(text, line)) return CError{EErrorKind::Io, where + " is missing"};
    if (line == EmptyCategoryLine()) continue;
    if (!IsSavedProductLine(line))
      return CError{EErrorKind::Io, where + " is neither a product nor an empty row"};
    picks.push_back({c, line.substr(0, kPriceFieldLength), line.substr(kSavedNameOffset)});
  }
  if (!text.empty())
    return CError{EErrorKind::Io,
                  notAList + "more than " + std::to_string(kCategoryCount) + " lines"};
  return picks;
}

bool IsSavedProduct(const std::string& entry, const CSavedPick& pick) {
  return entry.size() >= kEntryNameOffset && SavedNameOf(entry) == pick.name;
}

int SavedPrice(const CSavedPick& pick) { return EntryPrice(pick.priceField); }
