/*
 * Cuts prices and names out of entry texts by fixed byte columns. The length checks come before
 * each substr, which throws when its start lies past the end, so a short text gives an empty
 * string.
 */
#include "quote/entry_price.h"

#include <climits>

int EntryPrice(std::string_view field) {
  long long value = 0;
  for (char ch : field) {
    if (ch == ',' || ch == ' ') continue;
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
    // Tested after each digit: value stays at most ten times INT_MAX plus 9, which a long long
    // holds.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

bool HoldsPrice(std::string_view field) {
  for (char ch : field)
    if (ch != ',' && ch != ' ') return ch >= '0' && ch <= '9';
  return false;
}

std::string PriceFieldOf(const std::string& entryText) {
  if (entryText.size() <= kPriceFieldOffset) return {};
  return entryText.substr(kPriceFieldOffset, kPriceFieldLength);
}

int EntryTextPrice(const std::string& entryText) { return EntryPrice(PriceFieldOf(entryText)); }

std::string SavedPriceFieldOf(const std::string& entryText) {
  std::string field = PriceFieldOf(entryText);
  for (char& ch : field)
    if (ch == '\r' || ch == '\n') ch = ' ';
  return field;
}

std::string EntryNameOf(const std::string& entryText) {
  if (entryText.size() <= kEntryNameOffset) return {};
  return entryText.substr(kEntryNameOffset);
}
