// The tests a search run applies to each product of a list page: the find keyword and the
// category's filter (whose matching the catalogue defines). Pure functions on CP949 bytes.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/filter_matching.h"

// Keyword test of a find run: whether the blank-free keyword occurs anywhere in the entry text
// with its blanks removed, "A".."Z" counting as "a".."z" on both sides. An empty keyword
// matches nothing.
bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword);
