/*
 * Feeds short scripts to the headless runner and checks its exit status, its tab-separated output
 * and its error text. Most tests go through one helper that runs a script from memory against a
 * local address; the unreadable-script test calls the command-line entry instead, since it needs a
 * path. A rejected line gives status 2 and an error that starts with its line number, while output
 * printed before it stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/price_quote_app.h"
#include "catalogue/categories.h"

namespace {

struct CResult {
  int status;
  std::string out, err;
};

// No command of these scripts reaches the site before the line in error.
CResult RunLines(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = RunHeadlessScript(in, "127.0.0.1:1", out, err);
  return {status, out.str(), err.str()};
}

TEST(HeadlessRunner, AnUnknownOrMalformedLineStopsTheScriptWithItsNumber) {
  // Rows run from 0 to kCategoryCount - 1, so this is the first number past the end; `find` is
  // tested one higher, at 1 + kCategoryCount.
  const std::string noRow = std::to_string(kCategoryCount);
  const std::string noFindEntry = std::to_string(1 + kCategoryCount);
  const std::string bad[] = {
      "frobnicate",
      "search",
      "search " + noRow,
      "search -1",
      "search x",
      "filter 0",
      "filter 0 999",
      "sort 9",
      "pick 0 0",
      "pick 0 1 2",
      "date 2007-02-29",
      "date 2007-13-01",
      "date 07-03-15",
      "date +007-01-01",
      "date 2007-+1-+1",
      "date 2007-1-011",
      "date 2007-01-1x",
      "show now",
      "click-vendor -1",
      "find",
      "find " + noFindEntry,
      "info 3.5",
      "output 1",
      "vendor-option on",
      "copy-report now",
      "fit-only",
      "fit-only yes",
      "fit-only on off",
      "delivery-fee",
      "delivery-fee x",
      "delivery-fee -1",
      "delivery-fee 1 2 3",
      "delivery-fee 2500 100000001",
      "delivery-fee 2,500",
      "split-option on",
      "click-split -1",
      "auto-pick " + noRow,
      "auto-pick 3 x",
      "auto-pick -1",
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    // The comment and the blank line count too, which puts the bad line at 4. The `show` after it
    // must not run.
    CResult result = RunLines("# a comment\n\nshow\n" + std::string(line) + "\nshow\n");
    EXPECT_EQ(result.status, 2);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(result.err.rfind("pelk: line 4: ", 0), 0u) << result.err;
    EXPECT_EQ(result.out.find("total\t"), result.out.rfind("total\t"));  // one show ran
  }
}

TEST(HeadlessRunner, AutoPickWithNothingListedSaysSoAndGoesOn) {
  CResult result = RunLines("auto-pick\nauto-pick 0 13\nshow\n");
  EXPECT_EQ(result.status, 0);
  const std::string said =
      "message\t자동 견적으로 채울 줄이 없습니다\n"
      "detail\t제품 목록이 있고 아직 고르지 않은 줄을 채웁니다. 빠진 부품의 줄을 먼저 "
      "검색하거나 자동 견적에 넣으십시오.\n";
  // Both forms, with and without row numbers, print the same pair of lines, and the later `show`
  // still runs.
  EXPECT_EQ(result.out.rfind(said + said + "total\t", 0), 0u) << result.out;
}

TEST(HeadlessRunner, ALineOver64KiBStopsTheScriptWithItsNumber) {
  const std::string longest = "# " + std::string(64 * 1024 - 2, 'x');  // a comment of 64 KiB
  CResult result = RunLines("show\n" + longest + "\n" + longest + "x\nshow\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("pelk: line 3: ", 0), 0u) << result.err;
  EXPECT_EQ(result.out.find("total\t"), result.out.rfind("total\t"));  // one show ran
}

TEST(HeadlessRunner, AScriptThatCannotBeReadIsAnErrorOfItsFirstLine) {
  std::ostringstream out, err;
  std::istringstream in;
  // A directory exists as a path but has no text to read as a script.
  const std::string folder = std::filesystem::temp_directory_path().string();
  // No price history: the user's own is none of the test's business.
  EXPECT_EQ(RunHeadlessCommand({"--site", "127.0.0.1:1", "--no-history", folder}, in, out, err), 2);
  EXPECT_EQ(err.str().rfind("pelk: line 1: ", 0), 0u) << err.str();
}

TEST(HeadlessRunner, CommentsBlankLinesAndCrLfAreAccepted) {
  CResult result =
      RunLines("  # comment\r\n\r\nsort 4   # by price\r\nfilter 0 1\r\ndate 2008-02-29\r\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

TEST(HeadlessRunner, ShowPrintsTheStateInItsRecordOrder) {
  CResult result = RunLines("show\n");
  ASSERT_EQ(result.status, 0);
  std::string expected = "total\t\nspec\t\n";
  for (int c = 0; c < kCategoryCount; ++c) expected += "combo\t" + std::to_string(c) + "\t-1\t0\n";
  expected += "progress\t0\t100\t0\n";
  EXPECT_EQ(result.out, expected);
}

}  // namespace
