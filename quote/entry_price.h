// Prices as the entry texts show them: the 9-byte price field of an entry text ("  123,456",
// "1,234,567", nine blanks, "가격 예정" or "천만원 대"; catalogue/entry_layout.h), and the same
// field at the start of a saved-list line.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/entry_layout.h"

// The value of a price field in won: commas and blanks dropped, then the leading decimal
// digits; 0 when none come first. Values beyond the int range read as INT_MAX.
int EntryPrice(std::string_view field);

// Whether the field holds a price at all: a digit comes first once commas and blanks are
// dropped. "가격 예정", "천만원 대" and nine blanks hold none.
bool HoldsPrice(std::string_view field);

// The price field of an entry text (fewer bytes when the text is shorter).
std::string PriceFieldOf(const std::string& entryText);

// The entry price of an entry text's price field.
int EntryTextPrice(const std::string& entryText);

// The price field of an entry text as a saved-list line holds it: a line end inside it would
// split the line, so it is kept as a blank. The price check reads a fetched product's price
// from this form too, so that a product whose field holds a line end reads the same fetched
// and saved.
std::string SavedPriceFieldOf(const std::string& entryText);

// The product name of an entry text: its bytes from the name's column on.
std::string EntryNameOf(const std::string& entryText);
