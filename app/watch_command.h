// `pelk watch`, "가격 알림": today's prices of a saved list against the saved ones, for a person
// who waits for the day to buy, and for cron and timers, which read its exit status as they
// read grep's.
//
// It reads the list (never writes it), fetches the list page of each category that holds a
// pick, as a search fetches it, finds each saved product there as the load does (by its name,
// the last in page order), and prints one record a line, UTF-8, fields separated by TAB and
// escaped (EscapedField):
//   watch C SAVED NOW NAME   a saved product: its saved price and today's lowest
//   gone C NAME              a saved product that its category's list no longer holds
//   total SAVED NOW          the sums of the saved prices and of today's
//   lowest C PRICE DATE      a saved product whose history knows a price below today's
// Every list page that came whole is recorded in the price history, as a search records it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/result/result.h"

class CHistoryRecorder;

// Exit statuses.
constexpr int kWatchTargetMet = 0;  // also: no target, and every page came whole
constexpr int kWatchTargetNotMet = 1;
constexpr int kWatchUsage = 2;
constexpr int kWatchPageNotWhole = 3;  // a page did not come whole: the target cannot be judged
constexpr int kWatchListUnreadable = 4;

struct CWatchOptions {
  std::string list = "save.pelk";
  std::optional<std::int64_t> below;  // today's total at most this many won
  std::optional<std::int64_t> drop;   // fallen by at least this many won since the save
  bool notify = false;
};

// Shows a desktop notification: a summary and a body, UTF-8. Fails when there is no desktop
// to show it on, and says why.
using CNotifier = std::function<CResult<void>(const std::string& summary, const std::string& body)>;

// The notification's texts for a list (its file's name) whose total fell to `total`, with the
// total the target allows, `target`: "견적 합계가 903,400원으로 내렸습니다 (목표 910,000원)".
std::string WatchSummary(const std::string& listPath);
std::string WatchBody(std::int64_t total, std::int64_t target);

// The watch against the site at `siteHost`, recording into `history` when one is given.
// Returns the exit status; says on `err` why a page did not come, why the list cannot be read,
// why recording or the notification failed.
int RunWatch(const CWatchOptions& options, const std::string& siteHost, CHistoryRecorder* history,
             std::ostream& out, std::ostream& err, const CNotifier& notify);

// `args` are the arguments after "watch": [--site ADDRESS] [--history FILE | --no-history]
// [--below N] [--drop N] [--notify] [LIST]. Returns the exit status.
int RunWatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CNotifier& notify);
