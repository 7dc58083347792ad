// pelk watch end to end: a list saved against the bundled site at one price epoch, watched at
// another; every line checked against what the load shows at that epoch, and the exit status,
// the history and the notification against the targets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_runner.h"
#include "app/history_lines.h"
#include "app/watch_command.h"
#include "history/history_recorder.h"
#include "platform/text/cp949.h"
#include "quote/entry_price.h"
#include "site/price_site.h"

namespace {

// Noon (UTC) of 2026-01-01 and 2026-01-02.
constexpr std::int64_t kFirstDay = 1767268800;
constexpr std::int64_t kDay = 86400;
// Each number serves three ways: the row given to ListOrder and pick, the row in the output lines,
// and the zero-based line of save.pelk. Keep them ascending, because the expected text is built in
// this order and compared whole.
constexpr int kWatchedRows[] = {0, 2, 3, 7, 13};

// Splits at LF only, so a CR stays at the end of each line, and a final LF adds no empty line.
// Callers that cut names out of the saved list count on that CR.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Keeps empty fields, and even an empty line gives one field, so f[0] can be read without a check.
// "total\t910\t903" gives "total", "910" and "903".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Binary mode keeps CR and NUL bytes as they are, which the comparisons of a file before and after
// a watch need. A file that cannot be opened reads as an empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The history of the product at the catalogue's `link`, in whichever form the history keeps it.
CResult<std::optional<CProductHistory>> StoredHistory(CPriceHistory& history,
                                                      const std::string& link) {
  CResult<std::optional<CProductHistory>> stored = std::optional<CProductHistory>();
  // Stops at the first candidate that has a history. A failed or empty lookup is overwritten by
  // the next one, so when none matches the caller gets the last candidate's result.
  for (const std::string& candidate : HistoryLinkCandidates(link))
    if ((stored = history.History(candidate)) && stored.Value()) break;
  return stored;
}

struct CWatchRun {
  int status = -1;
  std::string out, err;
  std::vector<std::pair<std::string, std::string>> notices;  // summary, body
};

// Each test gets its own site and its own temporary directory, which becomes the current one
// because the list is saved and read by the bare name save.pelk. The current directory belongs to
// the whole process, so tests of this fixture cannot run side by side in one process.
class WatchE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_site.Start());
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pelk-watch-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable, and afterwards it holds
    // the name of the new directory.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    ChooseEpochs();
  }
  void TearDown() override {
    // The old directory is restored first, so that the process is not standing in the one being
    // removed.
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  // A list page's position of the first product of each watched row whose price moves from
  // one epoch to the next; the list saved at the epoch of the higher total.
  void ChooseEpochs() {
    const CSiteCatalogue& catalogue = m_site.Catalogue();
    int totals[2] = {0, 0};
    for (int c : kWatchedRows) {
      const std::vector<int> order = catalogue.ListOrder(c, 0, false, 0);
      for (size_t i = 0; i < order.size(); ++i) {
        const CSiteProduct& product = catalogue.Products()[order[i]];
        // A product without vendors or with the same price at both epochs could not show whether
        // the watch read the new price.
        if (!product.HasVendors() ||
            catalogue.LowestPrice(product, 0) == catalogue.LowestPrice(product, 1))
          continue;
        // Positions count from 1, as the script's pick command takes them. Code that goes back to
        // ListOrder subtracts 1.
        m_position[c] = static_cast<int>(i) + 1;
        for (int e : {0, 1}) totals[e] += catalogue.LowestPrice(product, e);
        break;
      }
      // Indexing the map creates a 0 for a row where nothing was found, and 0 is no valid
      // position, so this catches it. A fatal failure here, still within SetUp, keeps the test
      // body from running.
      ASSERT_GT(m_position[c], 0) << "no product of row " << c << " whose price moves";
    }
    // With totals of 910 and 903 the list is saved at epoch 0 and watched at epoch 1, so the
    // watched total is a fall. Single rows may still rise between the two.
    m_savedEpoch = totals[0] > totals[1] ? 0 : 1;
    m_watchedEpoch = 1 - m_savedEpoch;
  }

  std::string Script(const std::string& commands) {
    std::istringstream in(commands);
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessScript(in, m_site.Host(), out, err), 0) << err.str();
    return out.str();
  }

  // Leaves the site at the epoch it saved at, so a test that wants other prices must call SetEpoch
  // afterwards. The search comes before the picks because they choose by position in the lists it
  // fills.
  void SaveList(int epoch) {
    m_site.SetEpoch(epoch);
    std::string script = "search-all\n";
    for (int c : kWatchedRows)
      script += "pick " + std::to_string(c) + " " + std::to_string(m_position[c]) + "\n";
    Script(script + "save-list\n");
  }

  // Fills the options by hand and calls RunWatch directly, so the command line's own parsing is
  // not exercised here. --below and --drop must be followed by a number. A bare argument names the
  // list; without one the default of the options stands.
  CWatchRun Watch(const std::vector<std::string>& args, CHistoryRecorder* history = nullptr) {
    CWatchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--below")
        options.below = std::stoll(args[++i]);
      else if (args[i] == "--drop")
        options.drop = std::stoll(args[++i]);
      else if (args[i] == "--notify")
        options.notify = true;
      else
        options.list = args[i];
    }
    CWatchRun run;
    std::ostringstream out, err;
    run.status = RunWatch(options, m_site.Host(), history, out, err,
                          [&run](const std::string& summary, const std::string& body) {
                            // Records the notice instead of showing it and reports success, so
                            // tests can count the notices and read their text.
                            run.notices.emplace_back(summary, body);
                            return CResult<void>();
                          });
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // The watch lines and the total that the load shows at the current epoch: each pick's entry
  // (its price, its name without the mark) and the saved price the file holds.
  std::string LoadedLines() {
    // Builds the expected output by another route than the watch: the load and show commands tell
    // which entry each row has selected, and save.pelk gives the old price. The site must still be
    // at the epoch the watch ran at.
    std::map<int, int> selected;
    std::map<std::pair<int, int>, std::string> entries;
    int total = 0;
    for (const std::string& line : Lines(Script("load\nshow\n"))) {
      const std::vector<std::string> f = Fields(line);
      if (f[0] == "combo") selected[std::stoi(f[1])] = std::stoi(f[2]);
      // Converted to CP949 because the saved list holds its names in that encoding, and the check
      // below compares bytes.
      if (f[0] == "entry") entries[{std::stoi(f[1]), std::stoi(f[2])}] = Cp949FromUtf8(f[3]);
    }
    const std::vector<std::string> saved = Lines(FileBytes("save.pelk"));
    std::ostringstream lines;
    int savedTotal = 0;
    for (int c : kWatchedRows) {
      const std::string& entry = entries[{c, selected[c]}];
      // A saved line is nine bytes of price, one byte between, the name, and a CR. The 11 taken
      // off is the ten bytes in front plus the CR, so a line of 30 bytes has a name of 19.
      const std::string name = saved[c].substr(10, saved[c].size() - 11);  // without CR
      // Only as many bytes as the saved name has are compared, so an entry whose name runs on
      // further still matches.
      EXPECT_EQ(EntryNameOf(entry).substr(0, name.size()), name) << "row " << c;
      const int savedPrice = EntryPrice(saved[c].substr(0, 9));
      lines << "watch\t" << c << '\t' << savedPrice << '\t' << EntryTextPrice(entry) << '\t'
            << Utf8FromCp949(name) << '\n';
      total += EntryTextPrice(entry);
      savedTotal += savedPrice;
    }
    lines << "total\t" << savedTotal << '\t' << total << '\n';
    return lines.str();
  }

  CPriceSite m_site;
  std::filesystem::path m_dir, m_oldDir;
  std::map<int, int> m_position;
  int m_savedEpoch = 0, m_watchedEpoch = 1;
};

TEST_F(WatchE2eTest, EveryLineIsWhatTheLoadShowsAtThatEpoch) {
  // Saving at each epoch in turn covers a rise as well as a fall of every watched price. Without a
  // target, both give the same status.
  for (int saveAt : {0, 1}) {
    SaveList(saveAt);
    m_site.SetEpoch(1 - saveAt);
    const std::string listBefore = FileBytes("save.pelk");
    const CWatchRun run = Watch({});
    EXPECT_EQ(run.status, kWatchTargetMet) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, LoadedLines()) << "saved at epoch " << saveAt;
    EXPECT_EQ(FileBytes("save.pelk"), listBefore);  // a watch never writes the list
  }
}

TEST_F(WatchE2eTest, TargetsGiveTheExitStatusAndTheNotification) {
  SaveList(m_savedEpoch);
  m_site.SetEpoch(m_watchedEpoch);
  const std::vector<std::string> total = Fields(Lines(Watch({}).out).back());
  ASSERT_EQ(total[0], "total");
  const long long saved = std::stoll(total[1]), now = std::stoll(total[2]);
  // The cases below need a real fall: with equal totals --drop would have nothing to measure.
  ASSERT_GT(saved, now);
  // Both --below now and --drop fell put the target exactly at the current total, so they share
  // one notification text.
  const std::string met = WatchBody(now, now), fell = std::to_string(saved - now);
  // The cases sit on both sides of each limit. With 910,000 saved and 903,400 now, --drop 6600
  // gives a target of 903,400, which is met, while 6601 gives 903,399, which is not. When both
  // options are given the lower target counts, so --drop 0 with --below now + 5 names now + 5 in
  // its text.
  struct {
    std::vector<std::string> args;
    int status;
    std::string body;  // of the notification; none when empty
  } cases[] = {
      {{}, kWatchTargetMet, ""},
      {{"--notify"}, kWatchTargetMet, ""},  // no target: nothing to tell
      {{"--below", std::to_string(now), "--notify"}, kWatchTargetMet, met},
      {{"--below", std::to_string(now + 1000), "--notify"},
       kWatchTargetMet,
       WatchBody(now, now + 1000)},
      {{"--below", std::to_string(now)}, kWatchTargetMet, ""},  // met, but not asked to tell
      {{"--below", std::to_string(now - 1), "--notify"}, kWatchTargetNotMet, ""},
      {{"--drop", fell, "--notify"}, kWatchTargetMet, met},
      {{"--drop", std::to_string(saved - now + 1), "--notify"}, kWatchTargetNotMet, ""},
      {{"--drop", fell, "--below", std::to_string(now - 1), "--notify"}, kWatchTargetNotMet, ""},
      {{"--drop", "0", "--below", std::to_string(now + 5), "--notify"},
       kWatchTargetMet,
       WatchBody(now, now + 5)},
  };
  for (const auto& c : cases) {
    std::string args;
    for (const std::string& arg : c.args) args += arg + " ";
    const CWatchRun run = Watch(c.args);
    EXPECT_EQ(run.status, c.status) << args << run.err;
    if (c.body.empty()) {
      EXPECT_TRUE(run.notices.empty()) << args;
    } else {
      // Fatal, because the next lines read the first notice and there must be one.
      ASSERT_EQ(run.notices.size(), 1u) << args;
      EXPECT_EQ(run.notices[0].first, "가격 알림: save.pelk");
      EXPECT_EQ(run.notices[0].second, c.body) << args;
    }
  }
  // The cases above take their expected text from WatchBody itself, so this literal is what pins
  // the wording and the thousands separators.
  EXPECT_EQ(WatchBody(903400, 910000), "견적 합계가 903,400원으로 내렸습니다 (목표 910,000원)");
}

// A saved product that the site no longer lists: its line says so, and the total cannot meet a
// target, whatever it is.
TEST_F(WatchE2eTest, AProductNoLongerListedIsGone) {
  SaveList(0);
  std::vector<std::string> lines = Lines(FileBytes("save.pelk"));
  // Keeps the price and the byte after it, and puts the CR back, so the line is still well formed
  // and only its name matches nothing on the site.
  lines[3] = lines[3].substr(0, 10) + Cp949("단종된 메모리 1GB\r");
  // The stream is a temporary that closes at the end of this statement, so the whole list is on
  // disk before the watch reads it.
  std::ofstream("save.pelk", std::ios::binary | std::ios::trunc) << [&] {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }();
  // Any total of these rows would be below this target, so a status of not met can only come from
  // the product that is gone.
  const CWatchRun run = Watch({"--below", "999999999", "--notify"});
  EXPECT_EQ(run.status, kWatchTargetNotMet) << run.err;
  EXPECT_NE(run.out.find("gone\t3\t단종된 메모리 1GB\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("watch\t3\t"), std::string::npos);
  EXPECT_TRUE(run.notices.empty());
}

TEST_F(WatchE2eTest, AListThatCannotBeReadIsStatusFourAndStaysAsItWas) {
  SaveList(0);
  const std::string good = FileBytes("save.pelk");
  const std::vector<std::string> lines = Lines(good);
  // The modulo wraps around: with the list's 14 lines, joined(15) ends with a second copy of the
  // first line. Every line is valid by itself, and only the count is wrong.
  auto joined = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += lines[i % lines.size()] + "\n";
    return text;
  };
  std::filesystem::create_directory("folder.pelk");
  const std::map<std::string, std::string> files = {
      {"empty.pelk", ""},
      {"short.pelk", joined(13)},
      {"long.pelk", joined(15)},
      {"foreign.pelk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"text.pelk", "a shopping list\nmilk\n"},
      {"huge.pelk", std::string(70000, 'x')},
  };
  for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
  for (const char* name : {"empty.pelk", "short.pelk", "long.pelk", "foreign.pelk", "text.pelk",
                           "huge.pelk", "folder.pelk", "no-such.pelk"}) {
    // Taken before the watch, so that an equal count afterwards proves the list was rejected
    // before any page was requested.
    const long requests = m_site.RequestCount();
    const CWatchRun run = Watch({name, "--below", "999999999", "--notify"});
    EXPECT_EQ(run.status, kWatchListUnreadable) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(m_site.RequestCount(), requests) << name;  // the site is asked nothing
    // The folder and the missing file are not in the map, as they have no bytes to compare.
    if (files.contains(name)) {
      EXPECT_EQ(FileBytes(name), files.at(name)) << name;
    }
  }
  // A list with LF line ends alone (as an editor may leave it) is still the list.
  std::ofstream("lf.pelk", std::ios::binary) << [&] {
    std::string text;
    for (const std::string& line : lines) text += line.substr(0, line.size() - 1) + "\n";
    return text;
  }();
  EXPECT_EQ(Watch({"lf.pelk"}).out, Watch({"save.pelk"}).out);
  EXPECT_EQ(FileBytes("save.pelk"), good);
}

TEST_F(WatchE2eTest, APageThatDoesNotComeWholeIsStatusThreeAndNamesIt) {
  SaveList(0);
  for (ESiteFault fault : {ESiteFault::kCutShort, ESiteFault::kNulByte}) {
    // Set only after the list is saved, since saving needs whole pages itself.
    m_site.SetFault(fault);
    const CWatchRun run = Watch({"--below", "999999999", "--notify"});
    EXPECT_EQ(run.status, kWatchPageNotWhole) << SiteFaultName(fault);
    EXPECT_NE(run.err.find("/price_left.html?pc=pc&cate1="), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("total"), std::string::npos) << run.out;
    EXPECT_TRUE(run.notices.empty());
  }
  // Cleared before the stop, so that the failure that follows comes from the connection alone.
  m_site.SetFault(ESiteFault::kNone);
  m_site.Stop();  // a site that is down
  const CWatchRun run = Watch({"--below", "999999999", "--notify"});
  EXPECT_EQ(run.status, kWatchPageNotWhole);
  EXPECT_NE(run.err.find("cannot be reached"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The watch's pages go into the history as a search's do: each product's price of the day;
// a second watch at a higher price finds the lower one of the day before.
TEST_F(WatchE2eTest, TheHistoryHoldsTheWatchesRuns) {
  SaveList(m_savedEpoch);
  const std::string path = (m_dir / "prices.sqlite3").string();
  std::int64_t now = kFirstDay;
  // The recorder lives only for one call, so it is gone before the next watch opens the same file
  // and before the test reads it. Its clock reads now by reference, which is why now is set first.
  auto watchAt = [&](int epoch, std::int64_t time) {
    m_site.SetEpoch(epoch);
    now = time;
    CHistoryRecorder recorder(path, [&now] { return now; });
    return Watch({}, &recorder);
  };
  const CWatchRun first = watchAt(m_watchedEpoch, kFirstDay);
  ASSERT_EQ(first.status, kWatchTargetMet) << first.err;
  EXPECT_EQ(first.out.find("lowest"), std::string::npos);  // nothing lower seen yet
  const CWatchRun second = watchAt(m_savedEpoch, kFirstDay + kDay);
  ASSERT_EQ(second.status, kWatchTargetMet) << second.err;

  const CSiteCatalogue& catalogue = m_site.Catalogue();
  std::ostringstream lowest;
  auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadOnly);
  ASSERT_TRUE(history) << history.Error().reason;
  for (int c : kWatchedRows) {
    const CSiteProduct& product =
        catalogue.Products()[catalogue.ListOrder(c, 0, false, 0)[m_position[c] - 1]];
    const int earlier = catalogue.LowestPrice(product, m_watchedEpoch);
    const int later = catalogue.LowestPrice(product, m_savedEpoch);
    // Decided row by row, since a product can move against the total. One seen at 50,000 on the
    // first day and 60,000 on the second gets a line with 50,000 and the first date; one that
    // became cheaper gets none.
    if (earlier < later)
      lowest << "lowest\t" << c << '\t' << earlier << '\t' << HistoryDate(kFirstDay) << '\n';
    auto stored = StoredHistory(*history.Value(), product.link);
    ASSERT_TRUE(stored && stored.Value()) << product.link;
    const std::vector<CPriceChange>& changes = stored.Value()->changes;
    // Exactly two, oldest first: each watched product was chosen because its price differs between
    // the epochs, and each run adds one price.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].price, earlier);
    EXPECT_EQ(changes[1].price, later);
    EXPECT_EQ(changes[1].lastSeen, kFirstDay + kDay);
  }
  const std::string out = second.out;
  // Compares everything from the first "lowest" to the end of the output, so these lines must come
  // last with nothing after them. Without such a line the left side is empty.
  EXPECT_EQ(out.substr(out.find("lowest") == std::string::npos ? out.size() : out.find("lowest")),
            lowest.str());
  // Keeps the comparison above from passing on two empty strings.
  EXPECT_NE(lowest.str(), "");
}

// Two watches at once, on one history (as a timer's and a person's may run): both are
// recorded, whichever commits first, and neither fails. (Their clocks agree: two clocks a day
// apart whose runs cross would make the later one a clock that was ahead.)
TEST_F(WatchE2eTest, TwoWatchesAtOnceShareTheHistory) {
  SaveList(m_savedEpoch);
  m_site.SetEpoch(m_watchedEpoch);
  const std::string path = (m_dir / "prices.sqlite3").string();
  CWatchRun runs[2];
  {
    std::vector<std::thread> watches;
    // Each thread has its own recorder on the shared path and writes to its own slot of runs, so
    // the threads share no result. k is captured by value because the loop goes on changing it.
    for (int k = 0; k < 2; ++k)
      watches.emplace_back([&, k] {
        CHistoryRecorder recorder(path, [] { return kFirstDay + kDay; });
        runs[k] = Watch({}, &recorder);
      });
    // Joined before the block ends, as the threads use locals by reference and the checks below
    // read runs.
    for (std::thread& watch : watches) watch.join();
  }
  for (const CWatchRun& run : runs) {
    EXPECT_EQ(run.status, kWatchTargetMet);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, runs[0].out);
  }
  auto history = CPriceHistory::Open(path, CPriceHistory::EAccess::ReadOnly);
  ASSERT_TRUE(history) << history.Error().reason;
  const CSiteCatalogue& catalogue = m_site.Catalogue();
  const CSiteProduct& product =
      catalogue.Products()[catalogue.ListOrder(0, 0, false, 0)[m_position[0] - 1]];
  auto stored = StoredHistory(*history.Value(), product.link);
  ASSERT_TRUE(stored && stored.Value());
  EXPECT_EQ(stored.Value()->changes.back().lastSeen, kFirstDay + kDay);
}

// Needs no fixture: the arguments are refused before a site or a list matters, so the notifier can
// be empty too. The cases cover a missing, non-numeric, negative or empty value, an unknown
// option, two lists, options that exclude each other, and a site without a host.
TEST(WatchCommandTest, UsageErrorsAreStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {{"--below"},
                                                       {"--below", "cheap"},
                                                       {"--drop", "-5"},
                                                       {"--drop", ""},
                                                       {"--bogus"},
                                                       {"a.pelk", "b.pelk"},
                                                       {"--history", "x.sqlite3", "--no-history"},
                                                       {"--site", ""},
                                                       {"--site", "http://"}};
  for (const std::vector<std::string>& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunWatchCommand(args, out, err, {}), kWatchUsage) << args[0];
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("pelk"), std::string::npos);
  }
}

}  // namespace
