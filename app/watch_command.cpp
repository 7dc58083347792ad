#include "app/watch_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/history_lines.h"
#include "app/price_quote_app.h"
#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "history/history_recorder.h"
#include "net/list_page_end.h"
#include "net/product_list_parser.h"
#include "net/request_log.h"
#include "net/site_address.h"
#include "net/web_client.h"
#include "platform/text/cp949.h"
#include "platform/text/escaped_field.h"
#include "quote/entry_price.h"
#include "quote/saved_list.h"

namespace {

const char kUsage[] =
    "usage: pelk watch [--site ADDRESS] [--history FILE | --no-history] [--below N] [--drop N] "
    "[--notify] [LIST]";

// What the watch found of one saved product.
struct CWatched {
  CSavedPick pick;
  bool judged = false;  // its category's page came whole
  bool listed = false;  // and holds the product
  int now = 0;          // today's lowest price
  std::string link;     // where the history knows it
};

// A list page as it came, parsed.
struct CListPage {
  std::vector<std::string> links, entries, specs;
  std::unique_ptr<bool[]> linkRead;
  std::unique_ptr<int[]> pagePrices;  // where the entry cannot show the price
  int count = 0;
  CListPage()
      : links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts),
        linkRead(std::make_unique<bool[]>(kMaxProducts + 1)),
        pagePrices(std::make_unique<int[]>(kMaxProducts)) {}
};

std::string GroupedDigits(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

std::string Field(const std::string& cp949) { return EscapedField(Utf8FromCp949(cp949)); }

// A sum of won in the notation of the options: decimal digits, with or without thousands
// commas; nothing for anything else.
std::optional<std::int64_t> Amount(const std::string& text) {
  std::int64_t value = 0;
  bool digit = false;
  for (char ch : text) {
    if (ch == ',' && digit) continue;
    if (ch < '0' || ch > '9' || value > 1'000'000'000'000) return std::nullopt;
    value = value * 10 + (ch - '0');
    digit = true;
  }
  if (!digit) return std::nullopt;
  return value;
}

CResult<CWatchOptions> ParseWatchArgs(const std::vector<std::string>& args, std::string& site,
                                      CHistorySetting& history) {
  CWatchOptions options;
  bool listGiven = false;
  const CError usage{EErrorKind::Usage, kUsage};
  for (size_t i = 0; i < args.size(); ++i) {
    CResult<bool> historyOption = ParseHistoryOption(args, i, history);
    if (!historyOption) return usage;
    if (historyOption.Value()) continue;
    const bool valued = i + 1 < args.size() && !args[i + 1].empty();
    if (args[i] == "--site" && valued) {
      site = args[++i];
      if (CResult<std::string> host = ParseSiteAddress(site); !host)
        return CError{EErrorKind::Usage, "--site: " + host.Error().reason};
    } else if ((args[i] == "--below" || args[i] == "--drop") && valued) {
      std::optional<std::int64_t> amount = Amount(args[i + 1]);
      if (!amount) return CError{EErrorKind::Usage, args[i] + " needs an amount in won"};
      (args[i] == "--below" ? options.below : options.drop) = amount;
      ++i;
    } else if (args[i] == "--notify") {
      options.notify = true;
    } else if (!listGiven && !args[i].empty() && args[i][0] != '-') {
      options.list = args[i];
      listGiven = true;
    } else {
      return usage;
    }
  }
  if (history.off && history.file) return CError{EErrorKind::Usage, kUsage};
  return options;
}

// The product the load would pick from the page: the last that bears the saved name.
void FindOnPage(const CListPage& page, CWatched& watched) {
  for (int j = page.count - 1; j >= 0; --j) {
    if (!IsSavedProduct(page.entries[j], watched.pick)) continue;
    watched.listed = true;
    watched.now = EntryPrice(SavedPriceFieldOf(page.entries[j]));
    watched.link = page.links[j];
    return;
  }
}

// What the history keeps of a page, as a search run hands it over: a product without its own
// link is not one the history can follow; one without a price is missing from its list.
void Observe(int category, const CListPage& page, CObservedRun& run) {
  run.wholeCategories.push_back(category);
  for (int j = 0; j < page.count; ++j) {
    if (!page.linkRead[j] || page.links[j].empty()) continue;
    CObservedProduct product =
        ObservedProductOf(category, page.links[j], page.entries[j], page.pagePrices[j]);
    if (product.price > 0) run.products.push_back(std::move(product));
  }
}

// Fetches the pages of the categories with picks, a few at a time, and judges each pick on
// its page; what the history keeps of them goes into `run` (none: no history). A site that
// is gone (no connection, no answer in time) is not asked for more. False when a page did not
// come whole; each such page is named on `err`.
bool FetchAndJudge(CWebClient& client, std::vector<CWatched>& watched, CObservedRun* run,
                   std::ostream& err) {
  std::vector<int> categories;
  for (const CWatched& w : watched)
    if (std::ranges::find(categories, w.pick.category) == categories.end())
      categories.push_back(w.pick.category);
  std::vector<std::string> paths;
  for (int c : categories) paths.push_back(ListPagePath(c, 0));
  std::unique_ptr<CPageBatch> batch = client.FetchPages(paths);
  auto text = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  CListPage page;
  bool whole = true;
  for (size_t k = 0; k < categories.size(); ++k) {
    const int c = categories[k];
    if (!batch) {
      err << "pelk: " << EscapedField(paths[k]) << ": not asked for: the site is gone\n";
      whole = false;
      continue;
    }
    CResult<int> fetched = batch->Next(text.get());
    std::optional<CError> failure;
    if (!fetched) {
      LogRequest(ERequest::ListPage, batch->LastFetch(), 0);
      failure = fetched.Error();
      if (failure->kind == EErrorKind::Timeout || failure->kind == EErrorKind::Connection)
        batch.reset();
    } else {
      const size_t length = static_cast<size_t>(fetched.Value());
      page.count = ParseProductList(text.get(), length, page.links.data(), page.entries.data(),
                                    page.specs.data(), page.linkRead.get(), page.pagePrices.get());
      const CFetchFacts& facts = batch->LastFetch();
      LogRequest(ERequest::ListPage, facts, page.count);
      failure = ListNotWhole({text.get(), length}, facts.url, facts.cut, page.count);
    }
    if (failure) {
      err << "pelk: " << EscapedField(failure->reason) << '\n';
      whole = false;
      continue;
    }
    if (run) Observe(c, page, *run);
    for (CWatched& w : watched) {
      if (w.pick.category != c) continue;
      w.judged = true;
      FindOnPage(page, w);
    }
  }
  return whole;
}

// Records the run and waits for it to be written, so that the history's lowest prices count
// today's too. A history that cannot be used says so, and the watch goes on without it.
bool Record(CHistoryRecorder* history, CObservedRun run, std::ostream& err) {
  if (!history) return false;
  if (!run.wholeCategories.empty()) history->Submit(std::move(run));
  history->Flush();
  if (std::optional<CError> off = history->TakeFailure()) {
    err << "pelk: price history is off: " << EscapedField(off->reason) << '\n';
    return false;
  }
  return true;
}

void PrintLowest(CHistoryRecorder& history, const CWatched& w, std::ostream& out,
                 std::ostream& err) {
  if (!w.listed || w.link.empty() || w.now <= 0) return;
  CResult<std::optional<CProductHistory>> stored = history.History(w.link);
  if (!stored) {
    err << "pelk: " << EscapedField(stored.Error().reason) << '\n';
    return;
  }
  if (!stored.Value()) return;
  const CPriceChange& lowest = LowestChange(*stored.Value());
  if (lowest.price < w.now)
    out << "lowest\t" << w.pick.category << '\t' << lowest.price << '\t'
        << HistoryDate(lowest.firstSeen) << '\n';
}

// The highest total that meets every target given; nothing without one.
std::optional<std::int64_t> TargetTotal(const CWatchOptions& options, std::int64_t saved) {
  std::optional<std::int64_t> target = options.below;
  if (options.drop)
    target = std::min(target.value_or(saved - *options.drop), saved - *options.drop);
  return target;
}

}  // namespace

std::string WatchSummary(const std::string& listPath) {
  return "가격 알림: " + std::filesystem::path(listPath).filename().string();
}

std::string WatchBody(std::int64_t total, std::int64_t target) {
  return "견적 합계가 " + GroupedDigits(total) + "원으로 내렸습니다 (목표 " +
         GroupedDigits(target) + "원)";
}

namespace {

CResult<std::vector<CSavedPick>> ReadList(const CWatchOptions& options, std::ostream& err) {
  CResult<std::vector<CSavedPick>> picks = ReadSavedPicks(options.list);
  if (!picks) err << "pelk: " << EscapedField(picks.Error().reason) << '\n';
  return picks;
}

int Watch(const CWatchOptions& options, std::vector<CSavedPick> picks, const std::string& siteHost,
          CHistoryRecorder* history, std::ostream& out, std::ostream& err,
          const CNotifier& notify) {
  std::vector<CWatched> watched;
  for (CSavedPick& pick : picks) {
    watched.emplace_back();
    watched.back().pick = std::move(pick);
  }

  bool whole = true;
  CObservedRun run;
  if (!watched.empty()) {
    CWebClient client;
    if (CResult<void> connected = client.Connect(siteHost); !connected) {
      LogRequest(ERequest::Connect, client.LastFetch(), 0);
      err << "pelk: the price site cannot be reached: " << EscapedField(connected.Error().reason)
          << '\n';
      return kWatchPageNotWhole;
    }
    if (history) run.time = history->Now();
    whole = FetchAndJudge(client, watched, history ? &run : nullptr, err);
  }
  const bool recorded = Record(history, std::move(run), err);

  std::int64_t saved = 0, now = 0;
  bool allListed = true;
  for (const CWatched& w : watched) {
    if (!w.judged) continue;
    if (!w.listed) {
      out << "gone\t" << w.pick.category << '\t' << Field(w.pick.name) << '\n';
      allListed = false;
      continue;
    }
    out << "watch\t" << w.pick.category << '\t' << SavedPrice(w.pick) << '\t' << w.now << '\t'
        << Field(w.pick.name) << '\n';
    allListed = allListed && w.now > 0;
  }
  for (const CWatched& w : watched) {
    saved += SavedPrice(w.pick);
    now += w.now;
  }
  if (!whole) return kWatchPageNotWhole;
  out << "total\t" << saved << '\t' << now << '\n';
  if (recorded)
    for (const CWatched& w : watched) PrintLowest(*history, w, out, err);

  const std::optional<std::int64_t> target = TargetTotal(options, saved);
  if (!target) return kWatchTargetMet;
  // A part that cannot be bought today (gone, or listed without a price) leaves the build
  // short, and an empty list is no build: neither total is a price to buy at.
  if (watched.empty() || !allListed || now > *target) return kWatchTargetNotMet;
  if (options.notify) {
    CResult<void> shown = notify ? notify(WatchSummary(options.list), WatchBody(now, *target))
                                 : CError{EErrorKind::NotFound, "no notification service"};
    if (!shown)
      err << "pelk: no desktop notification: " << EscapedField(shown.Error().reason) << '\n';
  }
  return kWatchTargetMet;
}

}  // namespace

int RunWatch(const CWatchOptions& options, const std::string& siteHost, CHistoryRecorder* history,
             std::ostream& out, std::ostream& err, const CNotifier& notify) {
  CResult<std::vector<CSavedPick>> picks = ReadList(options, err);
  if (!picks) return kWatchListUnreadable;
  return Watch(options, std::move(picks.Value()), siteHost, history, out, err, notify);
}

int RunWatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CNotifier& notify) {
  std::string site;
  CHistorySetting history;
  CResult<CWatchOptions> options = ParseWatchArgs(args, site, history);
  if (!options) {
    err << "pelk: " << EscapedField(options.Error().reason) << '\n';
    if (options.Error().reason != kUsage) err << kUsage << '\n';
    return kWatchUsage;
  }
  // The list first: a watch of no list asks the site nothing and starts no history.
  CResult<std::vector<CSavedPick>> picks = ReadList(options.Value(), err);
  if (!picks) return kWatchListUnreadable;
  CPriceQuoteApp app;
  if (CResult<void> started = app.InitSite(site); !started) {
    err << "pelk: " << EscapedField(started.Error().reason) << '\n';
    return started.Error().kind == EErrorKind::Usage ? kWatchUsage : kWatchPageNotWhole;
  }
  if (CResult<void> recording = app.InitHistory(history); !recording)
    err << "pelk: price history is off: " << EscapedField(recording.Error().reason) << '\n';
  return Watch(options.Value(), std::move(picks.Value()), app.SiteHost(), app.History(), out, err,
               notify);
}
