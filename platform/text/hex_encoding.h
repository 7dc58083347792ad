// Bytes written as hexadecimal digits: the percent-encoding of addresses and the hex form of
// the diagnostic dumps, one encoder for both.
#pragma once

#include <string>
#include <string_view>

// How an encoded byte is written, by where it goes. In an address: "%" and two upper-case
// digits ("%5E"), the form RFC 3986 asks producers to use. In a dump: two lower-case digits
// and nothing else ("5e"), as hex dump tools print bytes.
enum class EHexForm { kAddress, kDump };

// Which bytes an encoding writes as digits.
using NeedsEncoding = bool (*)(unsigned char byte);

// `bytes` with each byte that needsEncoding picks written in `form`, the others as they are.
std::string HexEncoded(std::string_view bytes, EHexForm form, NeedsEncoding needsEncoding);

// The address form read back: each "%" with two hex digits (either case) becomes its byte; a
// "%" without them stays as it is. With `plusIsBlank` (a query's names and values) a "+" is a
// blank.
std::string PercentDecoded(std::string_view text, bool plusIsBlank = false);

// RFC 3986's unreserved characters (letters, digits, "-", ".", "_", "~"): an address may
// carry them raw anywhere.
bool IsUnreservedInAddress(unsigned char byte);

// Every byte: a dump writes all of them as digits.
inline bool EveryByte(unsigned char) { return true; }
