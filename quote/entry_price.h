// Prices as the entry texts show them: the 9-byte price field at bytes 19..27 of an entry text
// ("  123,456", "1,234,567", nine blanks, "가격 예정" or "천만원 대"), and the field at bytes 0..8
// of a saved-list line.
#pragma once

#include <string>
#include <string_view>

constexpr size_t kPriceFieldOffset = 19;
constexpr size_t kPriceFieldLength = 9;
constexpr size_t kEntryNameOffset = 30;

// The value of a price field in won: commas and blanks dropped, then the leading decimal
// digits; 0 when none come first. Values beyond the int range read as INT_MAX.
int EntryPrice(std::string_view field);

// Bytes 19..27 of an entry text (fewer when the text is shorter).
std::string PriceFieldOf(const std::string& entryText);

// The entry price of an entry text's price field.
int EntryTextPrice(const std::string& entryText);

// The product name of an entry text: its bytes from 30 on.
std::string EntryNameOf(const std::string& entryText);

// a + b, held within the int range.
int SaturatingAdd(int a, int b);
