// How a filter value is found in a product's spec text: the text's first eight "/"-separated
// fields, each with its blanks removed, compared byte for byte. The search's filter and the
// parts' compatibility check both read spec texts this way. Pure functions on CP949 bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The text with every blank (0x20) removed.
std::string RemoveBlanks(std::string_view text);

// The first eight "/"-separated fields of a spec text, blanks removed; "" past its last field.
constexpr int kFilterFieldCount = 8;
using CFilterFields = std::array<std::string, kFilterFieldCount>;
CFilterFields FilterFields(std::string_view specText);

// Whether the fields carry the blank-free value. A value that holds "/" itself
// ("인텔(소켓603/604)") is cut apart by the field split like the spec text is, so it matches
// that many consecutive fields.
bool FieldsCarry(const CFilterFields& fields, std::string_view blankFreeValue);

// Filter test: whether one of the first 8 "/"-separated fields of the spec text, its blanks
// removed, equals the blank-free filter text byte for byte.
bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter);
