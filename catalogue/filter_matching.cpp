/*
 * Splits a spec text into blank-free fields, then slides a window over them to find the value; the
 * value itself is not stripped here, so callers must do that first.
 */
#include "catalogue/filter_matching.h"

#include <algorithm>

std::string RemoveBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  // No CP949 second byte is 0x20, so this cannot cut a character in half.
  for (char byte : text)
    if (byte != ' ') result += byte;
  return result;
}

CFilterFields FilterFields(std::string_view specText) {
  CFilterFields fields;
  size_t start = 0;
  // The <= lets "a/" yield "a" and then an empty field; the last field leaves start at size + 1,
  // which ends the loop.
  for (int field = 0; field < kFilterFieldCount && start <= specText.size(); ++field) {
    size_t end = std::min(specText.find('/', start), specText.size());
    fields[field] = RemoveBlanks(specText.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

bool FieldsCarry(const CFilterFields& fields, std::string_view blankFreeValue) {
  const int span =
      1 + static_cast<int>(std::count(blankFreeValue.begin(), blankFreeValue.end(), '/'));
  // One "/" makes span 2, so first runs from 0 to 6; eight or more never match. An empty value
  // matches any empty field, even one past the text's end.
  for (int first = 0; first + span <= kFilterFieldCount; ++first) {
    std::string joined = fields[first];
    for (int k = first + 1; k < first + span; ++k) joined += '/' + fields[k];
    if (joined == blankFreeValue) return true;
  }
  return false;
}

bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter) {
  return FieldsCarry(FilterFields(specText), blankFreeFilter);
}
