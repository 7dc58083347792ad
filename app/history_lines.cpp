#include "app/history_lines.h"

#include <ctime>

#include "catalogue/entry_layout.h"
#include "history/history_location.h"
#include "quote/entry_price.h"

CObservedProduct ObservedProductOf(int nCategory, const std::string& link, const std::string& entry) {
  int vendors = 0;
  for (size_t i = kCountFieldOffset; i < kCountFieldOffset + kCountFieldLength && i < entry.size(); ++i)
    if (entry[i] >= '0' && entry[i] <= '9') vendors = vendors * 10 + (entry[i] - '0');
  return {nCategory, link, EntryNameOf(entry), EntryTextPrice(entry), vendors};
}

bool IsLowestSeen(const CProductHistory& history, int price) {
  if (price <= 0 || history.changes.empty()) return false;
  bool bSeenHigher = false;
  for (const CPriceChange& change : history.changes) {
    if (change.price < price) return false;
    bSeenHigher = bSeenHigher || change.price > price;
  }
  return bSeenHigher;
}

std::string HistoryDate(std::int64_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void PrintHistory(std::ostream& out, int nRow, const CProductHistory& history) {
  for (const CPriceChange& change : history.changes)
    out << "history\t" << nRow << '\t' << HistoryDate(change.firstSeen) << '\t' << change.price
        << '\t' << change.vendors << '\n';
  const CPriceChange& lowest = LowestChange(history);
  out << "lowest\t" << nRow << '\t' << lowest.price << '\t' << HistoryDate(lowest.firstSeen) << '\n';
}

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CHistorySetting setting;
  std::string link;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--history" && i + 1 < args.size() && !args[i + 1].empty()) {
      setting.file = args[++i];
    } else if (link.empty() && !args[i].empty() && args[i][0] != '-') {
      link = args[i];
    } else {
      link.clear();
      break;
    }
  }
  if (link.empty()) {
    err << "usage: pelk history [--history FILE] LINK\n";
    return 2;
  }
  CResult<std::optional<std::string>> path = HistoryPath(setting);
  if (!path) {
    err << "pelk: " << path.Error().reason << '\n';
    return 1;
  }
  auto history = CPriceHistory::Open(*path.Value(), CPriceHistory::EAccess::ReadOnly);
  if (!history) {
    err << "pelk: " << history.Error().reason << '\n';
    return 1;
  }
  CResult<std::optional<CProductHistory>> product = history.Value()->History(link);
  if (!product) {
    err << "pelk: " << product.Error().reason << '\n';
    return 1;
  }
  if (!product.Value()) {
    err << "pelk: " << link << ": not in the price history\n";
    return 1;
  }
  PrintHistory(out, product.Value()->category, *product.Value());
  return 0;
}
