// A field of a line-based record, escaped so that text from outside (a page of the site, a file)
// can neither end the record, add a field nor carry a terminal's control sequences.
#pragma once

#include <string>
#include <string_view>

// `text` with TAB, CR and LF written as "\t", "\r", "\n", the backslash as "\\", and every other
// control byte (below 0x20, and 0x7F) as "\x" and two lower-case hex digits; every other byte
// stays as it is.
std::string EscapedField(std::string_view text);
