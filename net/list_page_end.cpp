/*
 * Decides whether a fetched page is complete and, if not, gives one reason as an error that starts
 * with the page's URL. List and product pages share one chain of tests that stops at the first
 * failure, each with its own record marker. List pages then get a further test for more products
 * than fit.
 */
#include "net/list_page_end.h"

#include <algorithm>
#include <cstddef>

#include "catalogue/categories.h"
#include "catalogue/list_page_layout.h"
#include "catalogue/product_page_layout.h"

namespace {

// Changes only A to Z, whatever the locale.
char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool HasPageEndFrom(std::string_view page, size_t from) {
  const std::string_view end = list_page::kPageEnd;
  for (size_t at = page.find("</", from); at != std::string_view::npos;
       at = page.find("</", at + 2)) {
    // Near the page's end substr gives fewer bytes, and the four-iterator std::equal then fails on
    // the length instead of reading past the page. Only the page's byte is lowered, so kPageEnd
    // has to be in lower case.
    const std::string_view candidate = page.substr(at, end.size());
    if (std::equal(end.begin(), end.end(), candidate.begin(), candidate.end(),
                   [](char want, char got) { return want == LowerAscii(got); }))
      return true;
  }
  return false;
}

// Name markers on the page: only asked when the parser filled every slot.
int NameMarkers(std::string_view page) {
  int count = 0;
  for (size_t at = page.find(list_page::kNameMarker); at != std::string_view::npos;
       at = page.find(list_page::kNameMarker, at + list_page::kNameMarker.size()))
    ++count;
  return count;
}

CError NotWhole(const std::string& url, const std::string& why) {
  return {EErrorKind::NotWhole, url + ": " + why};
}

std::optional<CError> PageNotWhole(std::string_view page, const std::string& url, bool cutAtLimit,
                                   std::string_view recordMarker) {
  if (cutAtLimit) return NotWhole(url, "the page went past 999,999 bytes and was cut there");
  // Has to precede the end test, which an empty page would fail.
  if (page.empty()) return std::nullopt;  // an answer without a body: a page without records
  // Tested before the document end, because the search for that runs past a NUL and would accept
  // an end behind it.
  if (const size_t nul = page.find('\0'); nul != std::string_view::npos)
    return NotWhole(url, "the page holds a NUL byte at byte " + std::to_string(nul) +
                             ", and nothing behind it was read");
  if (!EndsAfterLastRecord(page, recordMarker))
    return NotWhole(url, "the page stops before its end");
  return std::nullopt;
}

}  // namespace

bool EndsAfterLastRecord(std::string_view page, std::string_view recordMarker) {
  const size_t lastRecord = page.rfind(recordMarker);
  return HasPageEndFrom(
      page, lastRecord == std::string_view::npos ? 0 : lastRecord + recordMarker.size());
}

std::optional<CError> ListNotWhole(std::string_view page, const std::string& url, bool cutAtLimit,
                                   int recordCount) {
  if (std::optional<CError> cut = PageNotWhole(page, url, cutAtLimit, list_page::kNameMarker))
    return cut;
  // A full table alone is ambiguous: exactly kMaxProducts markers is a whole list, one more is
  // not.
  if (recordCount >= kMaxProducts && NameMarkers(page) > kMaxProducts)
    return NotWhole(url, "the list holds more products than the 2000 a row keeps");
  return std::nullopt;
}

std::optional<CError> ProductPageNotWhole(std::string_view page, const std::string& url,
                                          bool cutAtLimit) {
  return PageNotWhole(page, url, cutAtLimit, product_page::kNameMarker);
}
