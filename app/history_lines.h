// The price history as the program shows it: the products a list page gave, as the history
// stores them; the lines that `history C` and `pelk history LINK` print; and the command
// `pelk history [--history FILE] LINK`.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "history/price_history.h"
#include "platform/result/result.h"

// A product of category `nCategory` as its list page showed it (its link and entry text); an
// entry without a price takes `pagePrice`, the price the page writes where the entry's column
// cannot show it (ten million won and more).
CObservedProduct ObservedProductOf(int nCategory, const std::string& link, const std::string& entry,
                                   int pagePrice = 0);

// Whether a product's price now, `price`, is the lowest its history has seen, and the history
// has seen it higher too.
bool IsLowestSeen(const CProductHistory& history, int price);

// The local date of a time: YYYY-MM-DD.
std::string HistoryDate(std::int64_t time);

// "history C DATE PRICE VENDORS" per change, oldest first, then "lowest C PRICE DATE"; fields
// separated by TAB.
void PrintHistory(std::ostream& out, int row, const CProductHistory& history);

// The stored links that `given` may name, most likely first: the stored form itself
// ("/price_info.php?pcode=N"), the page's site-relative form ("./price_info.php?pcode=N") and
// a full address of the site ("http://HOST[:PORT]/price_info.php?pcode=N", as `info` prints
// it, its unsafe bytes percent-encoded).
std::vector<std::string> HistoryLinkCandidates(const std::string& given);

// What the program says while it waits for its runs to be written (UTF-8).
extern const char kHistoryWaitText[];

// Why the price history cannot be used, for the window: Korean (CP949), with the file named.
std::string HistoryProblemText(const CError& why, const std::string& path);

// `args` are the arguments after "history": [--history FILE] LINK, LINK in any form that
// HistoryLinkCandidates knows. Returns the exit status: 0;
// 1 when the history cannot be read or does not know the product; 2 for bad usage.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
