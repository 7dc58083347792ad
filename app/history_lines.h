// The price history as the program shows it: the products a list page gave, as the history
// stores them; the lines that `history C` and `pelk history LINK` print; and the command
// `pelk history [--history FILE] LINK`.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "history/price_history.h"

// A product of category `nCategory` as its list page showed it (its link and entry text).
CObservedProduct ObservedProductOf(int nCategory, const std::string& link, const std::string& entry);

// Whether a product's price now, `price`, is the lowest its history has seen, and the history
// has seen it higher too.
bool IsLowestSeen(const CProductHistory& history, int price);

// The local date of a time: YYYY-MM-DD.
std::string HistoryDate(std::int64_t time);

// "history C DATE PRICE VENDORS" per change, oldest first, then "lowest C PRICE DATE"; fields
// separated by TAB.
void PrintHistory(std::ostream& out, int nRow, const CProductHistory& history);

// `args` are the arguments after "history": [--history FILE] LINK. Returns the exit status: 0;
// 1 when the history cannot be read or does not know the product; 2 for bad usage.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
