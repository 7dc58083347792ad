// Conversion between the CP949 bytes that every text of the program is kept in and UTF-8,
// the form of the compiled-in texts and of everything shown or printed on this platform.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to CP949. Meant for the program's own texts, which all have a CP949 form; a character
// without one becomes "?".
std::string Cp949FromUtf8(std::string_view utf8);

// CP949 to UTF-8 for display and diagnostics. Bytes that do not decode become U+FFFD, one per
// undecodable byte, and decoding goes on after them.
std::string Utf8FromCp949(std::string_view cp949);

// Shorthand for the compiled-in Korean texts: Cp949("합계") is the CP949 form of the literal.
inline std::string Cp949(std::string_view utf8) { return Cp949FromUtf8(utf8); }
