/*
 * Tests an entry by a plain byte search on case-folded copies, stripping blanks from the entry
 * only.
 */
#include "net/search_matching.h"

#include <algorithm>

namespace {
char FoldCase(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }
}  // namespace

bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword) {
  // Without this return, find would locate an empty keyword at 0 and every entry would match.
  if (blankFreeKeyword.empty()) return false;
  std::string text = RemoveBlanks(entryText);
  std::string keyword(blankFreeKeyword);
  std::transform(text.begin(), text.end(), text.begin(), FoldCase);
  std::transform(keyword.begin(), keyword.end(), keyword.begin(), FoldCase);
  return text.find(keyword) != std::string::npos;
}
