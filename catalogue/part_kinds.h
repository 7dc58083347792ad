// What a row of the quotation holds, beyond its category record: the kinds of product a
// category's list carries that are not the part itself (screws in the case list, a mouse pad in
// the mouse list), the remarks a product's own texts call for whatever it is picked with, and
// the name a sentence gives a row's part. Texts are CP949.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/categories.h"

// The kinds of the category's products that are not the part itself, as the first
// "/"-separated field of a spec text writes them with its blanks removed ("액세서리").
const std::vector<std::string>& NotThePartKinds(int category);

// Whether the product of the category with this spec text is of one of those kinds.
bool IsNotThePart(int category, std::string_view spec);

// The note on a pick that is not the part: "케이스가 아닌 제품입니다 : 액세서리".
std::string NotThePartNote(int category, std::string_view spec);

// A remark on one product: it holds for a product of `category` whose spec text carries
// `carries` (blanks as written), picked with anything.
struct CPartNote {
  int category;
  std::string carries;
  std::string text;
};
const std::vector<CPartNote>& PartNotes();

// Whether the CP949 text holds `part` starting at a character's first byte.
bool HoldsText(std::string_view text, std::string_view part);

// The row's part as a sentence names it: the category's name, except "메모리" for "램".
const std::string& PartName(int category);
