// The diagnostic commands "pelk dump-list" and "pelk dump-vendors": parse a saved page the way
// the program parses a fetched one and print the records, one a line, fields separated by TAB,
// texts in UTF-8 (or, with --hex, the hex of their raw CP949 bytes).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the arguments after the command word: [--hex] FILE. Return the exit status:
// 0, or 2 for bad usage or a file that cannot be read (a message on `err`). A list page that is
// not whole (net/list_page_end.h) gives its records, then says why on `err`, with status 3.
int RunDumpList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDumpVendors(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
