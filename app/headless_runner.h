// The headless runner: the main dialog on in-memory controls, driven by a script of dialog
// commands, one a line, with its state and events printed as UTF-8 text.
//
//   search C | search-all | find K KEYWORD | filter C K | sort S | pick C P | output |
//   save-list | load | report | copy-report | vendor-option | auto-vendor | date YYYY-MM-DD |
//   info C | click-vendor R | show | history C | fit-only on|off | split-option |
//   click-split R | delivery-fee N [FROM] | auto-pick [C ...] | minimum C N | budget N | undo |
//   export markdown|csv FILE
//
// A "#" at the start of a line or after a blank starts a comment. A command that starts a
// search run or a vendor comparison returns when it has ended. Printed records (TAB-separated):
// "message TEXT", "open URL" and, for each line of a copied text, "clipboard TEXT" as they
// happen; `show` prints "total TEXT", "spec TEXT", per category "combo C SEL COUNT" and its
// "entry C POS TEXT" lines, "vendor ROW NAME TOTAL" per vendor list row, "progress LO HI POS",
// then "conflict C1 C2 TEXT" or "note C1 C2 TEXT" per compatibility finding of the picks,
// "missing TEXT" or "twice TEXT" per part the build lacks or buys twice, then, once a vendor
// comparison has read the picks' vendor lists, "split C SHOP PRICE" per picked row and "split-total
// TOTAL SHOPS" for the plan of "나눠 사기", or "split-none TEXT" when a picked product is sold by
// no shop. A script starts with the default delivery terms (the window's stored ones are neither
// read nor written); `history C` prints "history C DATE PRICE VENDORS" per stored change of row C's
// pick, then "lowest C PRICE DATE" (nothing without a pick).
#pragma once

#include <iosfwd>
#include <string>

class CHistoryRecorder;

// Exit statuses of a script; when several apply, the highest.
constexpr int kExitBadScript = 2;       // an unknown or malformed line, or no script to read
constexpr int kExitPageNotFetched = 3;  // a page did not come, or came in part
constexpr int kExitFileNotWritten = 4;  // a file (saved list, report) could not be written

// Runs the script against the price site at `siteHost`. Returns 0, or the highest status that
// applies: kExitBadScript after an unknown or malformed line, a line longer than 64 KiB, a
// script that cannot be read, or a line that reached a control the dialog does not have (a
// fault of the program): the line is reported on `err` with its number, and nothing after it
// runs; kExitPageNotFetched when some page could not be fetched whole (a list page of a search
// run, which includes a site that cannot be reached, or a product page of a vendor comparison);
// kExitFileNotWritten when a file the script asked for could not be written. Each such page
// and file is reported on `err` with the number of the line whose command asked for it, and
// why. Every field printed from site or file text is escaped (EscapedField). Runs are
// recorded into `history` when one is given; when recording turns off, one line on `err` says
// why, and the script goes on.
int RunHeadlessScript(std::istream& script, const std::string& siteHost, std::ostream& out,
                      std::ostream& err, CHistoryRecorder* history = nullptr);
