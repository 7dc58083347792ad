#include "net/search_matching.h"

#include <algorithm>

std::string RemoveBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char byte : text)
    if (byte != ' ') result += byte;
  return result;
}

namespace {
char FoldCase(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }
}  // namespace

bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword) {
  if (blankFreeKeyword.empty()) return false;
  std::string text = RemoveBlanks(entryText);
  std::string keyword(blankFreeKeyword);
  std::transform(text.begin(), text.end(), text.begin(), FoldCase);
  std::transform(keyword.begin(), keyword.end(), keyword.begin(), FoldCase);
  return text.find(keyword) != std::string::npos;
}

bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter) {
  constexpr int kFieldsTested = 8;
  // A filter value that holds "/" itself ("인텔(소켓603/604)") is cut apart by the field split
  // like the spec text is, so it matches that many consecutive fields.
  const int span = 1 + static_cast<int>(std::count(blankFreeFilter.begin(),
                                                   blankFreeFilter.end(), '/'));
  std::string fields[kFieldsTested];
  size_t start = 0;
  for (int field = 0; field < kFieldsTested && start <= specText.size(); ++field) {
    size_t end = std::min(specText.find('/', start), specText.size());
    fields[field] = RemoveBlanks(specText.substr(start, end - start));
    start = end + 1;
  }
  for (int first = 0; first + span <= kFieldsTested; ++first) {
    std::string joined = fields[first];
    for (int k = first + 1; k < first + span; ++k) joined += '/' + fields[k];
    if (joined == blankFreeFilter) return true;
  }
  return false;
}
