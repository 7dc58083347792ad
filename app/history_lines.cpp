/*
 * Shapes list-page products for the price history and turns stored histories into dates, printed
 * lines and Korean messages. The command at the end ties the pieces together: it reads its
 * options, opens the history file for reading, tries the spellings of the link from
 * HistoryLinkCandidates in order until one is known, and prints that product's changes. No state
 * is kept here between calls.
 */
#include "app/history_lines.h"

#include <ctime>

#include "catalogue/entry_layout.h"
#include "catalogue/product_page_layout.h"
#include "history/history_location.h"
#include "platform/text/cp949.h"
#include "platform/text/escaped_field.h"
#include "platform/text/hex_encoding.h"
#include "quote/entry_price.h"

const char kHistoryWaitText[] = "가격 변동 기록을 기다립니다 ...";

CObservedProduct ObservedProductOf(int nCategory, const std::string& link, const std::string& entry,
                                   int pagePrice) {
  int vendors = 0;
  // Bytes that are not digits, such as padding, are skipped: a field holding " 12 " gives 1, then
  // 1 * 10 + 2 = 12. An entry that ends before the field gives 0.
  for (size_t i = kCountFieldOffset; i < kCountFieldOffset + kCountFieldLength && i < entry.size();
       ++i)
    if (entry[i] >= '0' && entry[i] <= '9') vendors = vendors * 10 + (entry[i] - '0');
  const int price = EntryTextPrice(entry);
  // The entry's own price wins; the page's price counts only when the entry yields none, and a
  // negative one is stored as 0.
  return {nCategory, link, EntryNameOf(entry), price > 0 ? price : std::max(pagePrice, 0), vendors};
}

// For changes of 1000 and 900, a price of 900 is the lowest seen, 950 is not. A price that has
// never differed from 900 is not marked either, since nothing higher was seen.
bool IsLowestSeen(const CProductHistory& history, int price) {
  if (price <= 0 || history.changes.empty()) return false;
  bool seenHigher = false;
  for (const CPriceChange& change : history.changes) {
    if (change.price < price) return false;
    seenHigher = seenHigher || change.price > price;
  }
  return seenHigher;
}

std::string HistoryDate(std::int64_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm local{};
  // The date follows the time zone of the process, so one stored time can print as different days
  // on two machines.
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void PrintHistory(std::ostream& out, int row, const CProductHistory& history) {
  for (const CPriceChange& change : history.changes)
    out << "history\t" << row << '\t' << HistoryDate(change.firstSeen) << '\t' << change.price
        << '\t' << change.vendors << '\n';
  const CPriceChange& lowest = LowestChange(history);
  out << "lowest\t" << row << '\t' << lowest.price << '\t' << HistoryDate(lowest.firstSeen) << '\n';
}

std::vector<std::string> HistoryLinkCandidates(const std::string& given) {
  std::string link = given;
  for (const char* scheme : {"http://", "https://"}) {
    if (link.rfind(scheme, 0) != 0) continue;
    const size_t path = link.find('/', std::string(scheme).size());
    link = path == std::string::npos ? "/" : link.substr(path);
    break;
  }
  // Only the dot goes, so "./a" becomes "/a".
  if (link.rfind("./", 0) == 0) link.erase(0, 1);
  std::vector<std::string> candidates{link};
  // The address carries a link's unsafe bytes percent-encoded: the link they came from.
  const std::string decoded = PercentDecoded(link);
  // A decoded link is offered only if encoding it again gives the same address, and then it is
  // tried first.
  if (decoded != link && ProductPagePath(decoded) == link)
    candidates.insert(candidates.begin(), decoded);
  // The argument as typed comes last, in case it was stored in that very form; when nothing was
  // cut from it, it is in the list already.
  if (given != link) candidates.push_back(given);
  return candidates;
}

std::string HistoryProblemText(const CError& why, const std::string& path) {
  // This general sentence stays for EHistoryProblem::Other; each other case replaces it.
  const char* text = "파일을 읽거나 쓰는 중에 오류가 났습니다.";
  switch (HistoryProblemOf(why)) {
    case EHistoryProblem::NotOurs: text = "Pelk의 가격 기록 파일이 아니어서 그대로 둡니다."; break;
    case EHistoryProblem::Newer: text = "더 새로운 Pelk가 만든 파일이어서 그대로 둡니다."; break;
    case EHistoryProblem::Older:
      text = "이전 형식의 파일입니다. 검색을 한 번 하면 새 형식으로 바뀝니다.";
      break;
    case EHistoryProblem::NothingYet: text = "아직 기록된 가격이 없습니다."; break;
    case EHistoryProblem::NotAllowed: text = "파일이나 폴더에 쓸 수 없습니다."; break;
    case EHistoryProblem::NotFound: text = "파일이나 폴더를 열 수 없습니다."; break;
    case EHistoryProblem::Locked: text = "다른 프로그램이 파일을 잠그고 있습니다."; break;
    case EHistoryProblem::Damaged: text = "파일이 손상되었습니다."; break;
    case EHistoryProblem::DiskFull: text = "디스크에 빈 공간이 없습니다."; break;
    case EHistoryProblem::Other: break;
  }
  return Cp949(text) + "\n" + Cp949("파일: ") + Cp949FromUtf8(path);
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
      // A second link, an unknown option or a --history without a file ends up here. Clearing the
      // link sends them all to the usage message below.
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
    err << "pelk: " << EscapedField(path.Error().reason) << '\n';
    return 1;
  }
  auto history = CPriceHistory::Open(*path.Value(), CPriceHistory::EAccess::ReadOnly);
  if (!history) {
    err << "pelk: " << EscapedField(history.Error().reason) << '\n';
    return 1;
  }
  // Starts as "not found"; the loop replaces it per candidate and stops at the first one the
  // history knows. A read error ends the command instead of trying the next spelling.
  CResult<std::optional<CProductHistory>> product = std::optional<CProductHistory>();
  for (const std::string& candidate : HistoryLinkCandidates(link)) {
    product = history.Value()->History(candidate);
    if (!product) {
      err << "pelk: " << EscapedField(product.Error().reason) << '\n';
      return 1;
    }
    if (product.Value()) break;
  }
  if (!product.Value()) {
    err << "pelk: " << EscapedField(link) << ": not in the price history\n";
    return 1;
  }
  // There is no dialog row here, so the stored category fills the row column.
  PrintHistory(out, product.Value()->category, *product.Value());
  return 0;
}
