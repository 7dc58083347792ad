// The tests a search run applies to each product of a list page: the find keyword and the
// category's filter. Pure functions on CP949 bytes.
#pragma once

#include <string>
#include <string_view>

// The text with every blank (0x20) removed.
std::string RemoveBlanks(std::string_view text);

// Keyword test of a find run: whether the blank-free keyword occurs anywhere in the entry text
// with its blanks removed, "A".."Z" counting as "a".."z" on both sides. An empty keyword
// matches nothing.
bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword);

// Filter test: whether one of the first 8 "/"-separated fields of the spec text, its blanks
// removed, equals the blank-free filter text byte for byte.
bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter);
