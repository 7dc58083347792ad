#include "net/list_page_end.h"

#include <algorithm>
#include <cstddef>

#include "catalogue/categories.h"
#include "catalogue/list_page_layout.h"

namespace {

bool IsTrailingBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Name markers on the page: only asked when the parser filled every slot.
int NameMarkers(std::string_view page) {
  int count = 0;
  for (size_t at = page.find(list_page::kNameMarker); at != std::string_view::npos;
       at = page.find(list_page::kNameMarker, at + list_page::kNameMarker.size()))
    ++count;
  return count;
}

}  // namespace

bool EndsAsWholeListPage(std::string_view page) {
  while (!page.empty() && IsTrailingBlank(page.back())) page.remove_suffix(1);
  const std::string_view end = list_page::kPageEnd;
  if (page.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), page.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char want, char got) { return want == LowerAscii(got); });
}

std::optional<CError> ListNotWhole(std::string_view page, const std::string& url,
                                   bool bCutAtLimit, int nRecords) {
  auto cut = [&](const char* why) { return CError{EErrorKind::CutShort, url + ": " + why}; };
  if (bCutAtLimit) return cut("the page went past 999,999 bytes and was cut there");
  if (page.empty()) return std::nullopt;  // an answer without a body: a list without products
  if (!EndsAsWholeListPage(page)) return cut("the list page stops before its end");
  if (nRecords >= kMaxProducts && NameMarkers(page) > kMaxProducts)
    return cut("the list holds more products than the 2000 a row keeps");
  return std::nullopt;
}
