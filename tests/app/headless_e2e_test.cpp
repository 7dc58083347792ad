// End-to-end: headless scripts against the bundled site, with the expected results built from
// the site's own catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_runner.h"
#include "app/price_quote_dlg.h"
#include "catalogue/build_needs.h"
#include "catalogue/categories.h"
#include "catalogue/entry_layout.h"
#include "catalogue/filter_lists.h"
#include "catalogue/part_kinds.h"
#include "catalogue/sort_orders.h"
#include "net/request_log.h"
#include "net/search_worker.h"
#include "net/web_client.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "platform/text/cp949.h"
#include "quote/compatibility.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/csv_records.h"

namespace {

std::string Utf8(const std::string& cp949) { return Utf8FromCp949(cp949); }

const std::string kDone = Utf8(std::string(35, ' ') + Cp949("★ 검색 완료 ★"));
const std::string kNotFound = Utf8(std::string(32, ' ') + Cp949("☆ 찾지 못하였습니다 ☆"));
const std::string kNotFetched = Utf8(NotFetchedStatusLine());
const std::string kNotWhole =
    Utf8(std::string(25, ' ') + Cp949("☆ 목록이 끝까지 오지 않았습니다 ☆"));

// What one `show` printed.
struct CShown {
  std::string total, spec;
  struct CCombo {
    int sel = -2;
    std::vector<std::string> entries;
  } combos[kCategoryCount];
  std::vector<std::pair<std::string, std::string>> vendors;
  int lo = -1, hi = -1, pos = -1;
  std::vector<std::string> findings;  // "conflict C1 C2 TEXT" and "note C1 C2 TEXT" lines
  struct CSplit {
    int category = -1;
    std::string shop;
    int price = 0;
  };
  std::vector<std::string> lacks;  // the "missing TEXT" and "twice TEXT" lines
  std::vector<CSplit> split;       // the "split C SHOP PRICE" lines
  long long splitTotal = -1;       // "split-total TOTAL SHOPS"
  int splitShops = -1;
  std::string splitNone;  // "split-none TEXT"
};

struct CRun {
  int status = -1;
  std::string err;
  std::vector<std::string> events;   // "message TEXT", "detail TEXT", "question TEXT", "open URL"
  std::vector<std::string> written;  // "saved PATH", "report PATH"
  std::vector<CShown> shows;
  std::vector<std::string> clipboard;  // the lines of the copied texts
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

CRun RunScript(const std::string& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  CRun run;
  run.status = RunHeadlessScript(in, host, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f = SplitTabs(line);
    if (f[0] == "message" || f[0] == "detail" || f[0] == "question" || f[0] == "open") {
      run.events.push_back(line);
    } else if (f[0] == "saved" || f[0] == "report" || f[0] == "exported") {
      run.written.push_back(line);
    } else if (f[0] == "clipboard") {
      run.clipboard.push_back(line.substr(f[0].size() + 1));
    } else if (f[0] == "total") {
      run.shows.emplace_back();
      run.shows.back().total = f.at(1);
    } else if (f[0] == "spec") {
      run.shows.back().spec = f.at(1);
    } else if (f[0] == "combo") {
      run.shows.back().combos[std::stoi(f.at(1))].sel = std::stoi(f.at(2));
    } else if (f[0] == "entry") {
      run.shows.back().combos[std::stoi(f.at(1))].entries.push_back(f.at(3));
    } else if (f[0] == "vendor") {
      run.shows.back().vendors.emplace_back(f.at(2), f.at(3));
    } else if (f[0] == "progress") {
      CShown& shown = run.shows.back();
      shown.lo = std::stoi(f.at(1));
      shown.hi = std::stoi(f.at(2));
      shown.pos = std::stoi(f.at(3));
    } else if (f[0] == "split") {
      run.shows.back().split.push_back({std::stoi(f.at(1)), f.at(2), std::stoi(f.at(3))});
    } else if (f[0] == "split-total") {
      run.shows.back().splitTotal = std::stoll(f.at(1));
      run.shows.back().splitShops = std::stoi(f.at(2));
    } else if (f[0] == "split-none") {
      run.shows.back().splitNone = f.at(1);
    } else if (f[0] == "conflict" || f[0] == "note") {
      EXPECT_NE(run.shows.back().pos, -1) << "a finding printed before the progress record";
      EXPECT_TRUE(run.shows.back().lacks.empty()) << "a compatibility finding after the build's";
      run.shows.back().findings.push_back(line);
    } else if (f[0] == "missing" || f[0] == "twice") {
      EXPECT_NE(run.shows.back().pos, -1) << "a finding printed before the progress record";
      run.shows.back().lacks.push_back(line);
    } else {
      ADD_FAILURE() << "unexpected output line: " << line;
    }
  }
  return run;
}

std::string Fold(std::string text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ') out += ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
  return out;
}

std::string NoBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The filter test: one of the first 8 "/"-fields, blanks removed, is the filter text.
bool FieldsHold(const std::string& spec, const std::string& filter) {
  std::string field;
  int fields = 0;
  std::istringstream stream(spec);
  while (fields < 8 && std::getline(stream, field, '/')) {
    ++fields;
    if (NoBlanks(field) == NoBlanks(filter)) return true;
  }
  return false;
}

std::string EntryPriceField(const std::string& entry) { return entry.substr(19, 9); }

int EntryPrice(const std::string& entry) {
  std::string digits;
  for (char ch : EntryPriceField(entry))
    if (ch != ',' && ch != ' ') digits += ch;
  size_t n = 0;
  while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
  return n == 0 ? 0 : std::stoi(digits.substr(0, n));
}

std::string TotalLine(int won) {
  return Utf8(Cp949("합계 : ")) + std::to_string(won) + Utf8(Cp949("원"));
}

class E2eTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_site = new CPriceSite();
    ASSERT_TRUE(s_site->Start());
  }
  static void TearDownTestSuite() {
    delete s_site;
    s_site = nullptr;
  }

  void SetUp() override {
    s_site->SetEpoch(0);
    s_site->SetFault(ESiteFault::kNone);
    m_dir =
        std::filesystem::temp_directory_path() /
        ("pelk_e2e_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
  }
  void TearDown() override {
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  static const CSiteCatalogue& Catalogue() { return s_site->Catalogue(); }
  static CRun RunOnSite(const std::string& script) { return RunScript(s_site->Host(), script); }

  // The products of a category in list order.
  static std::vector<const CSiteProduct*> Listed(int c, int sortItem = kSiteOrder,
                                                 bool highFirst = false, int epoch = 0) {
    std::vector<const CSiteProduct*> products;
    for (int index : Catalogue().ListOrder(c, sortItem, highFirst, epoch))
      products.push_back(&Catalogue().Products()[index]);
    return products;
  }

  static std::vector<std::string> Entries(const std::vector<const CSiteProduct*>& products,
                                          int epoch = 0) {
    std::vector<std::string> entries;
    for (const CSiteProduct* product : products)
      entries.push_back(Utf8(Catalogue().EntryText(*product, epoch)));
    return entries;
  }

  static std::vector<std::string> WithStatus(const std::string& status,
                                             std::vector<std::string> entries) {
    entries.insert(entries.begin(), status);
    return entries;
  }

  // Combo position (1..) of the first product of the category with a price below ten million
  // won that `accept` takes.
  static int PositionOf(int c, const std::function<bool(const CSiteProduct&)>& accept = {}) {
    std::vector<const CSiteProduct*> products = Listed(c);
    for (size_t j = 0; j < products.size(); ++j) {
      int price = Catalogue().LowestPrice(*products[j], 0);
      if (price > 0 && price < 10000000 && (!accept || accept(*products[j])))
        return static_cast<int>(j) + 1;
    }
    return -1;
  }

  static const CSiteProduct& At(int c, int position, int epoch = 0) {
    return *Listed(c, kSiteOrder, false, epoch).at(position - 1);
  }
  static std::string EntryAt(int c, int position, int epoch = 0) {
    return Catalogue().EntryText(At(c, position, epoch), epoch);
  }

  static CPriceSite* s_site;
  std::filesystem::path m_dir, m_oldDir;
};

CPriceSite* E2eTest::s_site = nullptr;

TEST_F(E2eTest, SearchOneCategoryThenAll) {
  CRun run = RunOnSite("search 3\nshow\nsearch-all\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 2u);

  const CShown& one = run.shows[0];
  std::vector<std::string> memory = Entries(Listed(3));
  ASSERT_FALSE(memory.empty());
  EXPECT_EQ(one.combos[3].entries, WithStatus(kDone, memory));
  EXPECT_EQ(one.combos[3].sel, 0);
  for (int c = 0; c < kCategoryCount; ++c)
    if (c != 3) {
      EXPECT_TRUE(one.combos[c].entries.empty()) << c;
    }
  EXPECT_EQ(one.total, "");  // a search button leaves the total line alone
  int count = static_cast<int>(memory.size());
  EXPECT_EQ(std::vector<int>({one.lo, one.hi, one.pos}), std::vector<int>({0, count, count - 1}));

  const CShown& all = run.shows[1];
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(all.combos[c].entries, WithStatus(kDone, Entries(Listed(c))));
    EXPECT_EQ(all.combos[c].sel, 0);
  }
  EXPECT_EQ(all.total, Utf8(Cp949("입력 없음")));
  EXPECT_TRUE(run.events.empty());
}

// A page of more products than a row keeps lists the first 2000, and says that the list is
// not all there.
TEST_F(E2eTest, APageOfMoreThan2000ProductsFillsPositions1To2000) {
  s_site->SetFault(ESiteFault::kManyProducts);
  CRun run = RunOnSite("search 0\nshow\n");
  ASSERT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("pelk: line 1: "), std::string::npos) << run.err;
  const CShown& shown = run.shows.at(0);
  ASSERT_EQ(shown.combos[0].entries.size(), 2001u);
  EXPECT_EQ(shown.combos[0].entries[0], kNotWhole);
  EXPECT_EQ(shown.combos[0].sel, 0);
  EXPECT_EQ(std::vector<int>({shown.lo, shown.hi, shown.pos}), std::vector<int>({0, 2000, 1999}));
  EXPECT_TRUE(shown.combos[1].entries.empty());
}

// Every fault of the site shows for what it is: a list that came in part keeps the products
// that came, in order, under the not-whole line; a page that did not come shows the
// not-fetched line; the script exits 3 and names the page.
TEST_F(E2eTest, EachFaultOfTheSiteShowsInItsRowAndInTheExitStatus) {
  const int c = 0;
  const std::vector<std::string> all = Entries(Listed(c));
  struct {
    ESiteFault fault;
    const std::string& status;
    bool someKept;  // a part of the list, not all of it
    int exit;
  } cases[] = {
      {ESiteFault::kNone, kDone, false, 0},
      {ESiteFault::kAfterEnd, kDone, false, 0},  // a comment and a script after </html>
      {ESiteFault::kCutShort, kNotWhole, true, 3},
      {ESiteFault::kOversized, kNotWhole, true, 3},
      {ESiteFault::kNulByte, kNotWhole, true, 3},
      {ESiteFault::kCloseMidBody, kNotFetched, false, 3},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(SiteFaultName(each.fault)));
    s_site->SetFault(each.fault);
    CRun run = RunOnSite("search 0\nshow\n");
    EXPECT_EQ(run.status, each.exit) << run.err;
    EXPECT_EQ(run.err.empty(), each.exit == 0) << run.err;
    const std::vector<std::string>& entries = run.shows.at(0).combos[c].entries;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], each.status);
    const std::vector<std::string> kept(entries.begin() + 1, entries.end());
    if (each.status == kDone) {
      EXPECT_EQ(kept, all);
    }
    if (each.someKept) {
      EXPECT_GT(kept.size(), 0u);
      EXPECT_LT(kept.size(), all.size());
      EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin())) << "not the list's start";
    }
  }
}
TEST_F(E2eTest, FilterAndSortNarrowAndOrderTheNextSearch) {
  const int c = 4;
  std::vector<const CSiteProduct*> byPrice = Listed(c, kSortPrice, true);
  const std::vector<std::string>& filters = FilterList(c);
  int k = 1;
  std::vector<const CSiteProduct*> passing;
  for (; k < static_cast<int>(filters.size()); ++k) {
    passing.clear();
    for (const CSiteProduct* product : byPrice)
      if (FieldsHold(product->spec, filters[k])) passing.push_back(product);
    if (!passing.empty() && passing.size() < byPrice.size()) break;
  }
  ASSERT_LT(k, static_cast<int>(filters.size()));

  // Sort entry 4 is the price, dearest first.
  CRun run = RunOnSite("filter 4 " + std::to_string(k) + "\nsort 4\nsearch 4\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.shows.at(0).combos[c].entries, WithStatus(kDone, Entries(passing)));
  EXPECT_EQ(run.shows.at(0).hi, static_cast<int>(byPrice.size()));  // the bar counts every product
}

TEST_F(E2eTest, FindWithAnEmptyKeywordFindsNothingInOneOrAllCategories) {
  CRun run = RunOnSite("find 4\nshow\nfind 0\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const CShown& one = run.shows.at(0);
  EXPECT_EQ(one.combos[3].entries, WithStatus(kNotFound, Entries(Listed(3))));
  EXPECT_EQ(one.combos[3].sel, 0);
  EXPECT_TRUE(one.combos[4].entries.empty());
  EXPECT_EQ(one.total, Utf8(Cp949("입력 없음")));
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_EQ(run.shows.at(1).combos[c].entries.at(0), kNotFound) << c;
    EXPECT_EQ(run.shows.at(1).combos[c].sel, 0) << c;
  }
}

// A keyword made of one word of a product name; the test looks for a category, a filter and a
// word where the last matching product of the page is kept out by the filter while an earlier
// match is listed.
TEST_F(E2eTest, FindPicksTheLastListedMatchAtItsComboPosition) {
  struct CCase {
    int c = -1, k = 0;
    std::string word;
    std::vector<const CSiteProduct*> listed;
    int sel = 0;
  } found;
  for (int c = 0; c < kCategoryCount && found.c < 0; ++c) {
    std::vector<const CSiteProduct*> products = Listed(c);
    std::vector<std::string> folded;
    for (const CSiteProduct* product : products)
      folded.push_back(Fold(Catalogue().EntryText(*product, 0)));
    const std::vector<std::string>& filters = FilterList(c);
    for (int k = 1; k < static_cast<int>(filters.size()) && found.c < 0; ++k) {
      std::vector<bool> passes;
      for (const CSiteProduct* product : products)
        passes.push_back(FieldsHold(product->spec, filters[k]));
      for (size_t named = 0; named < products.size() && found.c < 0; ++named) {
        std::istringstream words(Utf8(products[named]->name));
        for (std::string word; found.c < 0 && words >> word;) {
          if (word.size() < 3 || word.find('#') != std::string::npos) continue;
          std::string keyword = Fold(Cp949(word));
          CCase candidate{c, k, word, {}, 0};
          bool lastMatchListed = false;
          for (size_t j = 0; j < products.size(); ++j) {
            if (passes[j]) candidate.listed.push_back(products[j]);
            if (folded[j].find(keyword) == std::string::npos) continue;
            lastMatchListed = passes[j];
            if (passes[j]) candidate.sel = static_cast<int>(candidate.listed.size());
          }
          if (candidate.sel > 0 && !lastMatchListed) found = candidate;
        }
      }
    }
  }
  ASSERT_GE(found.c, 0) << "the catalogue has no such case";

  CRun run = RunOnSite("filter " + std::to_string(found.c) + " " + std::to_string(found.k) +
                       "\nfind " + std::to_string(found.c + 1) + " " + found.word + "\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const CShown::CCombo& combo = run.shows.at(0).combos[found.c];
  EXPECT_EQ(combo.entries, WithStatus(kDone, Entries(found.listed)));
  EXPECT_EQ(combo.sel, found.sel);
  std::string picked = Catalogue().EntryText(*found.listed[found.sel - 1], 0);
  EXPECT_EQ(run.shows.at(0).total, TotalLine(EntryPrice(picked)));
  auto withoutLastSlash = [](std::string spec) {  // the list's spec field ends in one
    if (!spec.empty() && spec.back() == '/') spec.pop_back();
    return spec;
  };
  EXPECT_EQ(withoutLastSlash(run.shows.at(0).spec),
            withoutLastSlash(Utf8(found.listed[found.sel - 1]->spec)))
      << "the product found";
}

TEST_F(E2eTest, TheTotalLineCountsOnlyTheCurrentPicks) {
  int p0 = PositionOf(0), p3 = PositionOf(3), p5 = PositionOf(5);
  ASSERT_GT(p0, 0);
  ASSERT_GT(p3, 0);
  ASSERT_GT(p5, 0);
  int a = EntryPrice(EntryAt(0, p0)), b = EntryPrice(EntryAt(3, p3)),
      c = EntryPrice(EntryAt(5, p5));
  std::string s0 = std::to_string(p0), s3 = std::to_string(p3), s5 = std::to_string(p5);
  CRun run = RunOnSite("search-all\npick 0 " + s0 + "\npick 3 " + s3 + "\nshow\n" +  //
                       "pick 3 0\nshow\n" +                     // back to no pick
                       "pick 3 " + s3 + "\nsearch 0\nshow\n" +  // 0 loses its pick
                       "search-all\nshow\npick 5 " + s5 + "\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 5u);
  EXPECT_EQ(run.shows[0].total, TotalLine(a + b));
  EXPECT_EQ(run.shows[0].combos[3].sel, p3);
  EXPECT_EQ(run.shows[0].spec.empty(), false);
  EXPECT_EQ(run.shows[1].total, TotalLine(a));
  EXPECT_EQ(run.shows[2].total, TotalLine(b));
  EXPECT_EQ(run.shows[2].combos[0].sel, 0);
  EXPECT_EQ(run.shows[2].combos[3].sel, p3);  // the other rows keep their picks
  EXPECT_EQ(run.shows[3].total, Utf8(Cp949("입력 없음")));
  EXPECT_EQ(run.shows[4].total, TotalLine(c));  // the emptied rows no longer count
}

// Each command that changed the picks is one step back: a find, a search of all rows, a pick.
// A command that changed none (the first search, the last undo) is no step.
TEST_F(E2eTest, UndoTakesBackAFindASearchOfAllRowsAndPicksOneStepAtATime) {
  const int p0 = PositionOf(0), p3 = PositionOf(3);
  ASSERT_GT(p0, 0);
  ASSERT_GT(p3, 0);
  const int a = EntryPrice(EntryAt(0, p0)), b = EntryPrice(EntryAt(3, p3));
  CRun run = RunOnSite("search-all\npick 0 " + std::to_string(p0) + "\npick 3 " +
                       std::to_string(p3) + "\nshow\nfind 0 라데온\nshow\nundo\nshow\n" +
                       "search-all\nundo\nshow\nundo\nshow\nundo\nshow\nundo\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 7u);
  EXPECT_NE(run.shows[1].total, run.shows[0].total) << "the find picked other products";
  for (size_t i : {0u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.shows[i].combos[0].sel, p0);
    EXPECT_EQ(run.shows[i].combos[3].sel, p3);
    EXPECT_EQ(run.shows[i].total, TotalLine(a + b));
    for (int c = 0; c < kCategoryCount; ++c) {
      if (c != 0 && c != 3) {
        EXPECT_EQ(run.shows[i].combos[c].sel, 0) << c;
      }
    }
  }
  EXPECT_EQ(run.shows[4].combos[0].sel, p0);
  EXPECT_EQ(run.shows[4].combos[3].sel, 0);
  EXPECT_EQ(run.shows[4].total, TotalLine(a));
  for (size_t i : {5u, 6u}) {
    EXPECT_EQ(run.shows[i].combos[0].sel, 0);
    EXPECT_EQ(run.shows[i].total, Utf8(Cp949("입력 없음")));
  }
  // The find in every row asked first (a script answers yes).
  EXPECT_EQ(run.events, std::vector<std::string>{
                            "question\t" +
                            Utf8(Cp949("모든 줄에서 찾으면 고른 제품 2개가 바뀝니다. 찾을까요?"))});
}

// Undo fetches nothing: a product the row lists in another place now is picked there, and one it
// no longer lists leaves the row empty, with a message that names the row.
TEST_F(E2eTest, UndoPicksWhereTheRowListsTheProductNowAndLeavesARowWhoseProductIsGoneEmpty) {
  const int c = 4;
  const std::vector<std::string>& filters = FilterList(c);
  int k = 1, p = 0;
  for (; k < static_cast<int>(filters.size()) && p == 0; ++k)
    p = PositionOf(
        c, [&](const CSiteProduct& product) { return !FieldsHold(product.spec, filters[k]); });
  --k;
  ASSERT_GT(p, 0);
  const int p3 = PositionOf(3);
  const std::vector<const CSiteProduct*> sorted = Listed(3, kSortPrice, true);
  const int p3Sorted =
      static_cast<int>(std::find(sorted.begin(), sorted.end(), &At(3, p3)) - sorted.begin()) + 1;
  ASSERT_NE(p3Sorted, p3);
  CRun run = RunOnSite("search 3\nsearch 4\npick 3 " + std::to_string(p3) + "\npick 4 " +
                       std::to_string(p) + "\nfilter 4 " + std::to_string(k) +
                       "\nsort 4\nsearch 3\nsearch 4\nundo\nshow\nundo\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 2u);
  // Before the search of row 4: row 3 had lost its pick already.
  EXPECT_EQ(run.shows[0].combos[3].sel, 0);
  EXPECT_EQ(run.shows[0].combos[c].sel, 0);
  EXPECT_EQ(run.shows[0].total, TotalLine(0));
  // Before the search of row 3.
  EXPECT_EQ(run.shows[1].combos[3].sel, p3Sorted);
  EXPECT_EQ(run.shows[1].combos[c].sel, 0);
  EXPECT_EQ(run.shows[1].total, TotalLine(EntryPrice(EntryAt(3, p3))));
  const std::string message =
      "message\t" + Utf8(Cp949("지금 목록에 없는 제품은 되돌리지 못해 그 줄을 비워 두었습니다: ") +
                         CategoryName(c));
  EXPECT_EQ(run.events, std::vector<std::string>(2, message));
}

TEST_F(E2eTest, ACpuThatDoesNotFitTheMainboardIsAConflictUntilTheBoardFits) {
  auto carries = [](const char* socket) {
    return
        [socket](const CSiteProduct& product) { return FieldsHold(product.spec, Cp949(socket)); };
  };
  int am2Cpu = PositionOf(0, carries("AMD(소켓AM2)"));
  int board775 = PositionOf(1, carries("인텔(소켓775)"));
  int am2Board = PositionOf(1, carries("AMD(소켓AM2)"));
  ASSERT_TRUE(am2Cpu > 0 && board775 > 0 && am2Board > 0);
  std::string total = TotalLine(EntryPrice(EntryAt(0, am2Cpu)) + EntryPrice(EntryAt(1, board775)));
  CRun run = RunOnSite("search-all\npick 0 " + std::to_string(am2Cpu) + "\npick 1 " +
                       std::to_string(board775) + "\nshow\npick 1 " + std::to_string(am2Board) +
                       "\nshow\npick 1 " + std::to_string(board775) + "\nsearch 0\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  EXPECT_EQ(
      run.shows[0].findings,
      std::vector<std::string>{"conflict\t0\t1\t" +
                               Utf8(Cp949("소켓이 맞지 않습니다 : AMD(소켓AM2) / 인텔(소켓775)"))});
  EXPECT_EQ(run.shows[0].total, total);  // the check changes no pick and no price
  EXPECT_EQ(run.shows[0].combos[1].sel, board775);
  EXPECT_TRUE(run.shows[1].findings.empty());
  // The run that clears the CPU's pick takes the conflict with it.
  EXPECT_EQ(run.shows[2].combos[0].sel, 0);
  EXPECT_TRUE(run.shows[2].findings.empty());
}

// The least total of a working PC from the site's lists around hand picks: for each shape of
// the build (a CPU or a board that carries one, a supply or a case that brings one, a card or
// the board's own output serving the monitor, the CRT or the LCD, a mouse or a keyboard set),
// a plain depth-first search over the rows to fill, each row's products cheapest first, cut
// where the total so far and the cheapest of the rows still open reach the best found (or the
// bound it is given: a total it cannot beat proves that bound the least). No two
// parts may raise a conflict or a note, as the picks would show them. A product counts when it
// has a price, is the part itself, is a CPU sold with its cooler, or memory of 256 MB and more.
class CExactBuild {
 public:
  CExactBuild(const CSiteCatalogue& catalogue, const std::map<int, const CSiteProduct*>& picks) {
    for (auto [c, product] : picks) {
      m_entries[c] = catalogue.EntryText(*product, 0);
      m_picks[c] = CProductText{m_entries[c], product->spec};
    }
    for (int c = 0; c < kCategoryCount; ++c) {
      if (picks.count(c)) continue;
      for (int index : catalogue.ListOrder(c, kSiteOrder, false, 0)) {
        const CSiteProduct& product = catalogue.Products()[index];
        CProduct listed{0, catalogue.EntryText(product, 0), &product.spec, {}};
        listed.price = EntryPrice(listed.entry);  // 0: "가격 예정" and the like
        if (listed.price <= 0 || IsNotThePart(c, product.spec)) continue;
        if (c == 0 && HoldsText(product.spec, Cp949("쿨러 별매"))) continue;
        if (c == 3 && !MeetsMinimum(3, product.spec, kDefaultMemoryMinimumMb)) continue;
        listed.facts = NeedFacts(c, listed.Text());
        m_listed[c].push_back(std::move(listed));
      }
      std::stable_sort(m_listed[c].begin(), m_listed[c].end(),
                       [](const CProduct& a, const CProduct& b) { return a.price < b.price; });
    }
  }

  // The least total below `bound`, or `bound` when there is none.
  long long LeastTotal(long long bound = std::numeric_limits<long long>::max()) {
    m_best = bound;
    for (int shape = 0; shape < 32; ++shape) SearchShape(shape);
    return m_best;
  }

 private:
  struct CProduct {
    int price;
    std::string entry;
    const std::string* spec;
    CNeedFacts facts;
    CProductText Text() const { return {entry, *spec}; }
  };
  struct CRow {
    int category;
    std::vector<const CProduct*> products;
  };
  enum : int { kNoCpu = 1, kNoPower = 2, kNoCard = 4, kCrtShape = 8, kNoMouse = 16 };

  // What the shape asks of a product of row c.
  bool Suits(int shape, int c, const CNeedFacts& facts) const {
    if (c == 1 && (shape & kNoCpu) && !facts.carriesCpu) return false;
    if (c == 1 && (shape & kNoCard) && facts.output == EBoardOutput::None) return false;
    if (c == 4 && (shape & kNoPower) && !facts.bringsPower) return false;
    if (c == 11 && (shape & kNoMouse) && !facts.keyboardSet) return false;
    return true;
  }

  bool Fills(int shape, int c) const {
    switch (c) {
      case 0: return !(shape & kNoCpu);
      case 2: return !(shape & kNoCard);
      case 5: return !(shape & kNoPower);
      case 6: return (shape & kCrtShape) != 0;
      case 13: return !(shape & kCrtShape);
      case 12: return !(shape & kNoMouse);
      case 9:
      case 10: return false;
      default: return true;
    }
  }

  void SearchShape(int shape) {
    m_shape = shape;
    m_rows.clear();
    for (int c = 0; c < kCategoryCount; ++c) {
      if (m_picks[c]) {
        const bool wanted = Fills(shape, c) || c == 1 || c == 4 || c == 11;
        if (!wanted || !Suits(shape, c, NeedFacts(c, *m_picks[c]))) return;
        continue;
      }
      if (!Fills(shape, c)) continue;
      CRow row{c, {}};
      for (const CProduct& product : m_listed[c])
        if (Suits(shape, c, product.facts)) row.products.push_back(&product);
      if (row.products.empty()) return;
      m_rows.push_back(std::move(row));
    }
    for (int c : {0, 2, 5, 12, 6, 13})  // a pick in a row the shape leaves empty: not this shape
      if (m_picks[c] && !Fills(shape, c)) return;
    m_specs = m_picks;
    Search(0, 0);
  }

  bool Unfit(int c) {
    for (const CCompatibilityFinding& finding : CheckCompatibility(m_specs))
      if (finding.firstCategory == c || finding.secondCategory == c) return true;
    if ((m_shape & kNoCard) && m_specs[1] && (c == 1 || c == 6 || c == 13)) {
      const CNeedFacts board = NeedFacts(1, *m_specs[1]);
      for (int monitor : {6, 13})
        if (m_specs[monitor]) {
          const CNeedFacts facts = NeedFacts(monitor, *m_specs[monitor]);
          if (!BoardOutputServes(board.output, &facts)) return true;
        }
    }
    return false;
  }

  void Search(size_t row, long long total) {
    if (row == m_rows.size()) {
      m_best = std::min(m_best, total);
      return;
    }
    long long rest = 0;
    for (size_t r = row + 1; r < m_rows.size(); ++r) rest += m_rows[r].products[0]->price;
    const CRow& here = m_rows[row];
    for (const CProduct* product : here.products) {
      if (total + product->price + rest >= m_best) return;
      m_specs[here.category] = product->Text();
      if (!Unfit(here.category)) Search(row + 1, total + product->price);
      m_specs[here.category].reset();
    }
  }

  std::map<int, std::string> m_entries;
  CPickedSpecs m_picks{};
  std::array<std::vector<CProduct>, kCategoryCount> m_listed;
  int m_shape = 0;
  CPickedSpecs m_specs{};
  std::vector<CRow> m_rows;
  long long m_best = std::numeric_limits<long long>::max();
};

// "자동 견적" from nothing and around hand picks that change what the build needs: each build is
// a working PC (nothing lacking, nothing twice), raises no conflict and no note, keeps the
// picks and costs the least total there is.
TEST_F(E2eTest, AutoPickBuildsAWorkingPcAtTheLeastTotal) {
  struct CBuild {
    const char* what;
    int category;  // -1: from nothing
    std::function<bool(const CSiteProduct&)> accept;
    std::vector<int> empty;  // rows the pick makes unneeded
  };
  auto named = [](const char* name) {
    return [name](const CSiteProduct& product) { return product.name == Cp949(name); };
  };
  const std::vector<CBuild> builds = {
      {"from nothing", -1, {}, {9, 10}},
      {"a board with on-board graphics", 1, named("ASUS P5GC-MX (인텔 945GC)"), {2, 9, 10}},
      {"a case with power",
       4,
       [](const CSiteProduct& product) {
         return FieldsHold(product.spec, Cp949("파워 포함")) &&
                FieldsHold(product.spec, Cp949("미들타워"));
       },
       {5, 9, 10}},
      {"a board with its CPU", 1, named("VIA EPIA EN12000EG (VIA CN700)"), {0, 9, 10}},
      {"a DVI-only monitor",
       13,
       [](const CSiteProduct& product) {
         return FieldsHold(product.spec, Cp949("DVI")) &&
                !FieldsHold(product.spec, Cp949("D-SUB+DVI"));
       },
       {6, 9, 10}},
      {"a keyboard-and-mouse set", 11, named("로지텍 클래식 데스크탑"), {9, 10, 12}},
  };
  for (const CBuild& build : builds) {
    SCOPED_TRACE(build.what);
    std::map<int, const CSiteProduct*> picks;
    std::string script = "search-all\n";
    long long picked = 0;
    int position = 0;
    if (build.category >= 0) {
      position = PositionOf(build.category, build.accept);
      ASSERT_GT(position, 0);
      picks[build.category] = &At(build.category, position);
      picked = EntryPrice(EntryAt(build.category, position));
      script += "pick " + std::to_string(build.category) + " " + std::to_string(position) + "\n";
    }
    CRun run = RunOnSite(script + "auto-pick\nshow\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.shows.size(), 1u);
    const CShown& shown = run.shows[0];
    // The search looks below the total shown plus one: finding it, and nothing less, proves it
    // the least.
    const long long shownTotal = std::stoll(shown.total.substr(Utf8(Cp949("합계 : ")).size()));
    const long long least = CExactBuild(Catalogue(), picks).LeastTotal(shownTotal - picked + 1);
    EXPECT_TRUE(run.events.empty()) << run.events[0];
    if (build.category >= 0) {
      EXPECT_EQ(shown.combos[build.category].sel, position);
    }
    for (int c : build.empty) EXPECT_EQ(shown.combos[c].sel, 0) << c;
    EXPECT_TRUE(shown.findings.empty()) << shown.findings[0];
    EXPECT_TRUE(shown.lacks.empty()) << shown.lacks[0];
    EXPECT_NE(shown.combos[6].sel > 0, shown.combos[13].sel > 0);  // one monitor
    EXPECT_EQ(shown.total, TotalLine(static_cast<int>(picked + least)));
  }
}

// A bulk processor comes without its cooler: picked by hand, the build says it lacks one.
TEST_F(E2eTest, ABulkProcessorPickedLacksItsCooler) {
  const int bulk = PositionOf(0, [](const CSiteProduct& product) {
    return product.spec.find(Cp949("쿨러 별매")) != std::string::npos;
  });
  const int boxed = PositionOf(0, [](const CSiteProduct& product) {
    return product.spec.find(Cp949("정품 박스")) != std::string::npos;
  });
  ASSERT_TRUE(bulk > 0 && boxed > 0);
  CRun run = RunOnSite("search 0\npick 0 " + std::to_string(bulk) + "\nshow\npick 0 " +
                       std::to_string(boxed) + "\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 2u);
  EXPECT_TRUE(run.shows[0].findings.empty());
  const std::string cooler = "missing\t" + Utf8(Cp949("CPU 쿨러를 따로 사야 합니다"));
  EXPECT_NE(std::find(run.shows[0].lacks.begin(), run.shows[0].lacks.end(), cooler),
            run.shows[0].lacks.end());
  EXPECT_EQ(std::find(run.shows[1].lacks.begin(), run.shows[1].lacks.end(), cooler),
            run.shows[1].lacks.end());
}

// With "맞는 제품만" on, a row lists only what raises no conflict with the other rows' picks,
// and its done line says how many it left out; with nothing picked elsewhere, or with the
// choice off again, it lists everything as before.
TEST_F(E2eTest, FitOnlyListsOnlyTheMemoryThatGoesInThePickedBoard) {
  const int board = PositionOf(
      1, [](const CSiteProduct& product) { return FieldsHold(product.spec, Cp949("인텔 P965")); });
  ASSERT_GT(board, 0);
  std::vector<const CSiteProduct*> fitting;  // a P965 board takes ordinary DDR2 modules
  for (const CSiteProduct* memory : Listed(3))
    if (NoBlanks(memory->spec).rfind(Cp949("DDR2/PC용/"), 0) == 0) fitting.push_back(memory);
  const int total = static_cast<int>(Listed(3).size());
  ASSERT_GT(fitting.size(), 5u);
  ASSERT_LT(fitting.size(), Listed(3).size() / 2);
  CRun run = RunOnSite("fit-only on\nsearch-all\nshow\npick 1 " + std::to_string(board) +
                       "\nsearch 3\nshow\nfit-only off\nsearch 3\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  EXPECT_EQ(run.shows[0].combos[3].entries, WithStatus(kDone, Entries(Listed(3))));

  const int unfit = total - static_cast<int>(fitting.size());
  EXPECT_EQ(run.shows[1].combos[3].entries,
            WithStatus(Utf8(FitOnlyDoneStatusLine(unfit)), Entries(fitting)));
  EXPECT_EQ(run.shows[1].combos[3].sel, 0);
  EXPECT_EQ(run.shows[1].combos[1].sel, board);
  EXPECT_EQ(run.shows[1].hi, total);  // the progress went over the whole page
  EXPECT_EQ(run.shows[1].pos, total - 1);
  EXPECT_NE(Utf8(FitOnlyDoneStatusLine(unfit)).find(std::to_string(unfit) + Utf8(Cp949("개"))),
            std::string::npos);

  EXPECT_EQ(run.shows[2].combos[3].entries, WithStatus(kDone, Entries(Listed(3))));
}

// The products of row c that the picked board takes, as plainly read: memory by the module
// type and use, the board's memory field naming one type.
std::vector<const CSiteProduct*> ModulesFor(const std::vector<const CSiteProduct*>& memory,
                                            const std::string& type) {
  std::vector<const CSiteProduct*> fitting;
  for (const CSiteProduct* module : memory)
    if (NoBlanks(module->spec).rfind(Cp949(type + "/PC용/"), 0) == 0) fitting.push_back(module);
  return fitting;
}

// Fit-only follows the picks: a new board narrows the memory row at once from the products its
// page gave, and a module narrows the board row; each pick stays selected where it now stands.
TEST_F(E2eTest, FitOnlyNarrowsTheRowsAgainWhenAPickChanges) {
  const int p5b = PositionOf(
      1, [](const CSiteProduct& product) { return product.name == Cp949("ASUS P5B (인텔 P965)"); });
  const int a8nE = PositionOf(1, [](const CSiteProduct& product) {
    return product.name == Cp949("ASUS A8N-E (nForce4 Ultra)");
  });
  ASSERT_TRUE(p5b > 0 && a8nE > 0);
  const std::vector<const CSiteProduct*> ddr2 = ModulesFor(Listed(3), "DDR2"),
                                         ddr = ModulesFor(Listed(3), "DDR");
  ASSERT_EQ(ddr.size(), 16u);
  const int memory = static_cast<int>(Listed(3).size());
  CRun run = RunOnSite("search-all\npick 1 " + std::to_string(p5b) +
                       "\nfit-only on\nsearch 3\nshow\npick 3 1\nshow\npick 3 0\npick 1 " +
                       std::to_string(a8nE) + "\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  EXPECT_EQ(run.shows[0].combos[3].entries,
            WithStatus(Utf8(FitOnlyDoneStatusLine(memory - static_cast<int>(ddr2.size()))),
                       Entries(ddr2)));

  // A DDR2 module picked: the board row lists what takes it, the P5B still selected.
  const CShown::CCombo& boards = run.shows[1].combos[1];
  EXPECT_LT(boards.entries.size(), Listed(1).size() + 1);
  EXPECT_NE(boards.entries[0].find(Utf8(Cp949("제외"))), std::string::npos);
  ASSERT_GT(boards.sel, 0);
  EXPECT_EQ(boards.entries[boards.sel], Utf8(Catalogue().EntryText(*Listed(1)[p5b - 1], 0)));
  for (const std::string& entry : boards.entries) EXPECT_EQ(entry.find("A8N-E"), std::string::npos);
  EXPECT_EQ(run.shows[1].combos[3].sel, 1);

  // The module put back and the A8N-E picked: the memory row lists the 16 DDR modules that
  // fit, at once, and says how many it left out.
  EXPECT_EQ(run.shows[2].combos[1].sel, a8nE);
  EXPECT_EQ(run.shows[2].combos[3].entries,
            WithStatus(Utf8(FitOnlyDoneStatusLine(memory - 16)), Entries(ddr)));
  EXPECT_TRUE(run.shows[2].findings.empty());
}

// Ticking the box after a search narrows the listed rows; clearing it restores them.
TEST_F(E2eTest, TickingTheFitOnlyBoxNarrowsTheListedRowsAndClearingItRestoresThem) {
  const int p5b = PositionOf(
      1, [](const CSiteProduct& product) { return product.name == Cp949("ASUS P5B (인텔 P965)"); });
  ASSERT_GT(p5b, 0);
  const std::vector<const CSiteProduct*> ddr2 = ModulesFor(Listed(3), "DDR2");
  const int memory = static_cast<int>(Listed(3).size());
  CRun run = RunOnSite("search-all\npick 1 " + std::to_string(p5b) +
                       "\nshow\nfit-only on\nshow\nfit-only off\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  EXPECT_EQ(run.shows[0].combos[3].entries, WithStatus(kDone, Entries(Listed(3))));
  EXPECT_EQ(run.shows[1].combos[3].entries,
            WithStatus(Utf8(FitOnlyDoneStatusLine(memory - static_cast<int>(ddr2.size()))),
                       Entries(ddr2)));
  EXPECT_LT(run.shows[1].combos[0].entries.size(), Listed(0).size() + 1);  // 775 CPUs only
  EXPECT_EQ(run.shows[1].combos[1].sel, p5b);  // the board row: nothing else is picked
  EXPECT_EQ(run.shows[1].combos[1].entries, WithStatus(kDone, Entries(Listed(1))));
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(run.shows[2].combos[c].entries, run.shows[0].combos[c].entries) << c;
}

// A find under fit-only whose match is left out says so, instead of that it found nothing.
TEST_F(E2eTest, AFindWhoseMatchFitOnlyLeftOutSaysSo) {
  const int p5b = PositionOf(
      1, [](const CSiteProduct& product) { return product.name == Cp949("ASUS P5B (인텔 P965)"); });
  ASSERT_GT(p5b, 0);
  const std::string leftOut =
      Utf8(std::string(25, ' ') + Cp949("☆ 찾은 제품은 맞지 않아 뺐습니다 ☆"));
  CRun run = RunOnSite("search-all\npick 1 " + std::to_string(p5b) +
                       "\nfit-only on\nfind 4 삼성전자 DDR 512M PC3200\nshow\n"
                       "find 4 없는 제품 이름\nshow\nfind 4 삼성전자 DDR2 512M PC2-5300\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  EXPECT_EQ(run.shows[0].combos[3].entries.at(0), leftOut);
  EXPECT_EQ(run.shows[0].combos[3].sel, 0);
  EXPECT_EQ(run.shows[1].combos[3].entries.at(0), kNotFound);
  EXPECT_GT(run.shows[2].combos[3].sel, 0);
  EXPECT_NE(run.shows[2].combos[3].entries.at(run.shows[2].combos[3].sel).find("DDR2 512M"),
            std::string::npos);
}

// The vendors that sell every picked product, with their totals, as the comparison lists them:
// list 0 in page order, exact-name matches in the other lists, then the exchange sort.
std::vector<std::pair<std::string, std::string>> ExpectedVendors(
    const CSiteCatalogue& catalogue, const std::vector<const CSiteProduct*>& picks) {
  std::vector<std::vector<std::pair<std::string, int>>> lists;
  for (const CSiteProduct* product : picks) {
    lists.emplace_back();
    for (const CSiteVendorRow& row : catalogue.VendorRows(*product, 0))
      lists.back().emplace_back(catalogue.Vendors()[row.vendor].name, row.iPrice);
  }
  std::vector<std::pair<std::string, int>> totals;
  for (const auto& [name, price] : lists[0]) {
    int total = price, matches = 0;
    for (size_t k = 1; k < lists.size(); ++k)
      for (const auto& other : lists[k])
        if (other.first == name) total += other.second, ++matches;
    if (matches == static_cast<int>(lists.size()) - 1) totals.emplace_back(name, total);
  }
  for (size_t i = 0; i < totals.size(); ++i)
    for (size_t j = i + 1; j < totals.size(); ++j)
      if (totals[i].second > totals[j].second) std::swap(totals[i], totals[j]);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [name, total] : totals)
    rows.emplace_back(Utf8(name), std::to_string(total) + Utf8(Cp949("원")));
  return rows;
}

// Position of the product of the category with the most vendors (below ten million won).
int MostSoldPosition(const std::vector<const CSiteProduct*>& products,
                     const CSiteCatalogue& catalogue) {
  int best = -1;
  size_t most = 0;
  for (size_t j = 0; j < products.size(); ++j) {
    int price = catalogue.LowestPrice(*products[j], 0);
    if (price > 0 && price < 10000000 && products[j]->offers.size() > most) {
      most = products[j]->offers.size();
      best = static_cast<int>(j) + 1;
    }
  }
  return best;
}

TEST_F(E2eTest, OutputListsTheVendorsOfOneAndOfSeveralPicksAndOpensTheirPages) {
  int p1 = MostSoldPosition(Listed(1), Catalogue()), p2 = MostSoldPosition(Listed(2), Catalogue());
  ASSERT_GT(p1, 0);
  ASSERT_GT(p2, 0);
  std::vector<std::pair<std::string, std::string>> one = ExpectedVendors(Catalogue(), {&At(1, p1)});
  std::vector<std::pair<std::string, std::string>> both =
      ExpectedVendors(Catalogue(), {&At(1, p1), &At(2, p2)});
  ASSERT_FALSE(both.empty());

  CRun run = RunOnSite("search-all\npick 1 " + std::to_string(p1) + "\noutput\nshow\npick 2 " +
                       std::to_string(p2) + "\noutput\nshow\nclick-vendor 0\ninfo 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.shows.at(0).vendors, one);
  EXPECT_EQ(run.shows.at(1).vendors, both);

  std::string firstName = Cp949FromUtf8(both[0].first);
  std::string code;
  for (const CSiteVendorRow& row : Catalogue().VendorRows(At(1, p1), 0))
    if (Catalogue().Vendors()[row.vendor].name == firstName && code.empty())
      code = Catalogue().Vendors()[row.vendor].code;
  std::string base = s_site->BaseAddress();
  EXPECT_EQ(run.events,
            std::vector<std::string>(
                {"open\t" + base + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" + code,
                 "open\t" + base + At(1, p1).link}));
}

// 14 picks, most of which no one shop sells together: each row is bought where the plan says,
// at that shop's price on the product's page, and the prices with a fee per shop make the
// total. A fee of 0 buys every part at its lowest price.
TEST_F(E2eTest, SplitPurchaseBuysEveryPickAtAShopOfItsPageAndAddsTheFees) {
  std::string script = "search-all\n";
  std::vector<const CSiteProduct*> picks;
  for (int c = 0; c < kCategoryCount; ++c) {
    const int p = PositionOf(c);
    ASSERT_GT(p, 0);
    script += "pick " + std::to_string(c) + " " + std::to_string(p) + "\n";
    picks.push_back(&At(c, p));
  }
  CRun run =
      RunOnSite(script + "output\nshow\ndelivery-fee 3000 200000\nshow\ndelivery-fee 0\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.shows.size(), 3u);
  const int kFees[] = {2500, 3000, 0};
  for (size_t i = 0; i < 3; ++i) {
    const CShown& shown = run.shows[i];
    SCOPED_TRACE("show " + std::to_string(i));
    ASSERT_EQ(shown.split.size(), static_cast<size_t>(kCategoryCount));
    std::map<std::string, long long> subtotals;
    for (int c = 0; c < kCategoryCount; ++c) {
      const CShown::CSplit& split = shown.split[c];
      EXPECT_EQ(split.category, c);
      int lowestAtShop = 0;
      for (const CSiteVendorRow& row : Catalogue().VendorRows(*picks[c], 0))
        if (Utf8(Catalogue().Vendors()[row.vendor].name) == split.shop &&
            (lowestAtShop == 0 || row.iPrice < lowestAtShop))
          lowestAtShop = row.iPrice;
      EXPECT_EQ(split.price, lowestAtShop) << "row " << c << " at " << split.shop;
      subtotals[split.shop] += split.price;
    }
    long long total = 0;
    for (const auto& [shop, subtotal] : subtotals)
      total += subtotal + (i == 1 && subtotal >= 200000 ? 0 : kFees[i]);
    EXPECT_EQ(shown.splitTotal, total);
    EXPECT_EQ(shown.splitShops, static_cast<int>(subtotals.size()));
    EXPECT_TRUE(shown.splitNone.empty());
  }
  long long lowest = 0;
  for (const CSiteProduct* pick : picks) lowest += Catalogue().LowestPrice(*pick, 0);
  EXPECT_EQ(run.shows[2].splitTotal, lowest);
}

TEST_F(E2eTest, APickNoShopSellsLeavesNoPlanAndNamesTheProduct) {
  const int sold = PositionOf(3);
  std::vector<const CSiteProduct*> cards = Listed(2);
  auto unsold = std::find_if(cards.begin(), cards.end(),
                             [](const CSiteProduct* product) { return !product->HasVendors(); });
  ASSERT_NE(unsold, cards.end());
  const int position = static_cast<int>(unsold - cards.begin()) + 1;
  CRun run = RunOnSite("search-all\npick 3 " + std::to_string(sold) + "\npick 2 " +
                       std::to_string(position) + "\noutput\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const CShown& shown = run.shows.at(0);
  EXPECT_TRUE(shown.split.empty());
  EXPECT_EQ(shown.splitTotal, -1);
  EXPECT_EQ(shown.splitNone, Utf8(Cp949("파는 곳이 없는 제품이 있습니다 : ") + (*unsold)->name));
}

// A product page that came in part fails the comparison: no vendor is listed, a message says
// so, and the line of `output` is named with the page's address; a page with a comment and a
// script behind its end is whole.
TEST_F(E2eTest, OutputOfAProductPageThatDidNotComeWholeSaysSoAndExits3) {
  const std::string link = s_site->BaseAddress() + At(1, 1).link;
  const std::string message = "message\t" + Utf8(Cp949("제품 페이지가 끝까지 오지 않았습니다."));
  for (ESiteFault fault : {ESiteFault::kCutShort, ESiteFault::kOversized, ESiteFault::kNulByte}) {
    SCOPED_TRACE(std::string(SiteFaultName(fault)));
    s_site->SetFault(fault);
    CRun run = RunOnSite("search 1\npick 1 1\noutput\nshow\n");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("line 3: " + link + ": "), std::string::npos) << run.err;
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events[0], message);
    EXPECT_TRUE(run.events.at(1).starts_with("detail\t" + link + ": ")) << run.events[1];
    EXPECT_TRUE(run.shows.at(0).vendors.empty());
  }
  s_site->SetFault(ESiteFault::kAfterEnd);
  CRun run = RunOnSite("search 1\npick 1 1\noutput\nshow\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(run.shows.at(0).vendors, ExpectedVendors(Catalogue(), {&At(1, 1)}));
}

TEST_F(E2eTest, AutomaticOutputFollowsEveryPickAndEveryRun) {
  int p1 = MostSoldPosition(Listed(1), Catalogue());
  CRun run = RunOnSite("auto-vendor\nsearch-all\nshow\npick 1 " + std::to_string(p1) +
                       "\nshow\nsearch 2\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.shows.at(0).vendors.empty());  // nothing picked yet: nothing to compare
  std::vector<std::pair<std::string, std::string>> one = ExpectedVendors(Catalogue(), {&At(1, p1)});
  EXPECT_EQ(run.shows.at(1).vendors, one);
  EXPECT_EQ(run.shows.at(2).vendors, one);
}

std::string ReadFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Format(const char* utf8Format, auto... args) {
  std::string format = Cp949(utf8Format);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format.c_str(), args...);
  return buffer;
}

std::string ExpectedReport(const std::string& date, const std::vector<int>& categories,
                           const std::vector<std::string>& entries,
                           const std::vector<std::pair<std::string, std::string>>* vendors) {
  static const char* kLabels[kCategoryCount] = {
      "    CPU     ", "  메인보드  ", " 그래픽카드 ", "     램     ", "   케이스   ",
      "    파워    ", " CRT모니터  ", " 하드디스크 ", "   시디룸   ", " 사운드카드 ",
      "   스피커   ", "   키보드   ", "   마우스   ", "  LCD모니터 "};
  const std::string h = Cp949("─");
  auto border = [&](const char* left, const char* mid, const char* right, std::vector<int> runs) {
    std::string line = Cp949(left);
    for (size_t i = 0; i < runs.size(); ++i)
      line += Repeat(h, runs[i]) + (i + 1 < runs.size() ? Cp949(mid) : Cp949(right));
    return line;
  };
  std::string report = "\r\n" + Cp949("『 최저가 견적서 』") + date + "\r\n";
  report += border("┌", "┬", "┐", {6, 5, 32}) + "\r\n";
  report += Cp949(
                "│    종류    │   가격   │                               품 명                     "
                "       │") +
            "\r\n";
  report += border("├", "┼", "┤", {6, 5, 32}) + "\r\n";
  int sum = 0;
  for (size_t i = 0; i < categories.size(); ++i) {
    const std::string& entry = entries[i];
    report += Format("│%s│%s │%62s  │", Cp949(kLabels[categories[i]]).c_str(),
                     EntryPriceField(entry).c_str(), entry.substr(29).c_str()) +
              "\r\n";
    report += border("├", "┼", "┤", {6, 5, 32}) + "\r\n";
    sum += EntryPrice(entry);
  }
  report +=
      Format(
          "│  ※ 합계   │%9d │                         총 부품 수 : %2d 개                     │ ",
          sum, static_cast<int>(categories.size())) +
      "\r\n";
  report += border("└", "┴", "┘", {6, 5, 32}) + " \r\n";
  if (!vendors) return report;
  report += "\r\n" + Cp949("§업체별 견적서§") + "\r\n";
  report += border("┌", "┬", "┐", {13, 7}) + "\r\n";
  report += Cp949("│          회사명          │     가격     │") + "\r\n";
  report += border("├", "┼", "┤", {13, 7}) + "\r\n";
  for (const auto& [name, total] : *vendors)
    report += Format("│%26s│%14d│", Cp949FromUtf8(name).c_str(), std::stoi(total)) + "\r\n";
  return report + border("└", "┴", "┘", {13, 7});
}

TEST_F(E2eTest, TheReportWithAndWithoutTheVendorTable) {
  int p1 = MostSoldPosition(Listed(1), Catalogue()), p2 = MostSoldPosition(Listed(2), Catalogue());
  int p0 = PositionOf(0);
  std::vector<std::pair<std::string, std::string>> vendors =
      ExpectedVendors(Catalogue(), {&At(0, p0), &At(1, p1), &At(2, p2)});
  CRun run =
      RunOnSite("search-all\npick 2 " + std::to_string(p2) + "\npick 0 " + std::to_string(p0) +
                "\npick 1 " + std::to_string(p1) +
                "\noutput\ndate 2007-03-15\nreport\nvendor-option\ndate 2007-03-16\nreport\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> entries{EntryAt(0, p0), EntryAt(1, p1), EntryAt(2, p2)};
  EXPECT_EQ(ReadFile("컴퓨터견적서(2007-03-15).txt"),
            ExpectedReport("2007-03-15", {0, 1, 2}, entries, nullptr));
  EXPECT_EQ(ReadFile("컴퓨터견적서(2007-03-16).txt"),
            ExpectedReport("2007-03-16", {0, 1, 2}, entries, &vendors));
}

TEST_F(E2eTest, WrittenFilesAreNamedAndAnEmptyListOverPicksIsAskedAbout) {
  const std::string dir = std::filesystem::current_path().string() + "/";
  const std::string saved = "saved\t" + dir + "save.pelk";
  const std::string question =
      "question\t" + Utf8(Cp949("고른 제품이 없습니다. 저장된 목록을 빈 목록으로 바꿀까요?"));
  struct {
    const char* script;
    std::vector<std::string> events, written;
  } const runs[] = {
      {"report\nsave-list\n", {}, {saved}},  // no report of nothing; nothing saved to lose
      {"search 0\npick 0 1\ndate 2007-03-15\nsave-list\nreport\n",
       {},
       {saved, "report\t" + dir + "컴퓨터견적서(2007-03-15).txt"}},
      {"save-list\n", {question}, {saved}},  // over the pick: asked, and answered yes
      {"save-list\n", {}, {saved}},
  };
  for (const auto& expected : runs) {
    SCOPED_TRACE(expected.script);
    CRun run = RunOnSite(expected.script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.events, expected.events);
    EXPECT_EQ(run.written, expected.written);
  }
  EXPECT_EQ(ReadFile("save.pelk").find('#'), std::string::npos) << "the list was saved empty";
}

// Fewer picks over a list of more are asked about too; the same number or more are not. The
// list a save replaces stays beside it as save.pelk~.
TEST_F(E2eTest, FewerPicksOverASavedListAreAskedAboutAndTheOldListIsKept) {
  const std::string p0 = std::to_string(PositionOf(0)), p3 = std::to_string(PositionOf(3));
  CRun run = RunOnSite("search-all\npick 0 " + p0 + "\npick 3 " + p3 + "\nsave-list\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.events.empty());
  EXPECT_FALSE(std::filesystem::exists("save.pelk~"));
  const std::string two = ReadFile("save.pelk");

  run = RunOnSite("search-all\npick 3 " + p3 + "\nsave-list\npick 0 " + p0 + "\nsave-list\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.events,
            std::vector<std::string>{"question\t" +
                                     Utf8(Cp949("고른 제품(1개)이 저장된 목록의 제품(2개)보다 "
                                                "적습니다. 저장된 목록을 바꿀까요?"))});
  EXPECT_EQ(ReadFile("save.pelk"), two);
  const std::string one = ReadFile("save.pelk~");
  EXPECT_EQ(std::count(one.begin(), one.end(), '#'), 1) << "the list of one pick is kept";
}

// The export as a spreadsheet and a forum post get it: a CSV reader reads back every pick,
// price and vendor in Korean; a file that is there already is replaced only after the question,
// and one that cannot be written ends the script with status 4.
TEST_F(E2eTest, ExportWritesTheQuotationAsCsvAndMarkdownAndAsksBeforeReplacing) {
  const int p0 = PositionOf(0), p3 = PositionOf(3);
  const std::vector<std::pair<std::string, std::string>> vendors =
      ExpectedVendors(Catalogue(), {&At(0, p0), &At(3, p3)});
  ASSERT_FALSE(vendors.empty());
  CRun run =
      RunOnSite("search-all\npick 0 " + std::to_string(p0) + "\npick 3 " + std::to_string(p3) +
                "\noutput\nshow\ndate 2007-03-15\nexport csv 견적.csv\n" +
                "export markdown 견적.md\nexport csv 견적.csv\nexport csv no/such/견적.csv\n");
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_NE(run.err.find("pelk: line 10: "), std::string::npos) << run.err;
  const std::string dir = std::filesystem::current_path().string() + "/";
  EXPECT_EQ(run.written, (std::vector<std::string>{"exported\t" + dir + "견적.csv",
                                                   "exported\t" + dir + "견적.md",
                                                   "exported\t" + dir + "견적.csv"}));
  EXPECT_EQ(run.events, (std::vector<std::string>{
                            "question\t견적.csv" + Utf8(Cp949(" 파일이 이미 있습니다. 바꿀까요?")),
                            "message\t" + Utf8(Cp949("파일을 저장할 수 없습니다.")),
                            "detail\t" + Utf8(Cp949("원인: 그런 파일이나 폴더가 없습니다."))}));

  auto name = [](int c, int pos) {
    std::string entry = Utf8(EntryAt(c, pos).substr(kEntryNameOffset));
    return entry.substr(entry.find_first_not_of(' '));
  };
  const int a = EntryPrice(EntryAt(0, p0)), b = EntryPrice(EntryAt(3, p3));
  CCsvRecords expected = {{"구분", "종류", "이름", "가격"},
                          {"날짜", "", "2007-03-15", ""},
                          {"부품", "CPU", name(0, p0), std::to_string(a)},
                          {"부품", "램", name(3, p3), std::to_string(b)},
                          {"합계", "", "부품 2개", std::to_string(a + b)}};
  for (const auto& [vendor, total] : vendors)
    expected.push_back(
        {"업체", "", vendor, total.substr(0, total.size() - Utf8(Cp949("원")).size())});
  // The split purchase as `show` gave it.
  const CShown& shown = run.shows.at(0);
  ASSERT_EQ(shown.split.size(), 2u);
  std::vector<std::string> shops;  // in the order of their first part
  for (const CShown::CSplit& part : shown.split) {
    expected.push_back(
        {"나눠 사기", Category(part.category).name, part.shop, std::to_string(part.price)});
    if (std::find(shops.begin(), shops.end(), part.shop) == shops.end()) shops.push_back(part.shop);
  }
  for (const std::string& shop : shops) expected.push_back({"나눠 사기", "배송비", shop, "2500"});
  expected.push_back({"나눠 사기 합계", "", "업체 " + std::to_string(shown.splitShops) + "곳",
                      std::to_string(shown.splitTotal)});
  std::optional<CCsvRecords> records = ReadCsvRecords(ReadFile("견적.csv"));
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, expected);

  const std::string markdown = ReadFile("견적.md");
  EXPECT_TRUE(markdown.starts_with("# 컴퓨터 견적서 2007-03-15\n")) << markdown;
  EXPECT_NE(markdown.find("\n| 램 | " + name(3, p3) + " | "), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("\n## 업체별 총가격\n"), std::string::npos) << markdown;
}

// The vendor list and the plan belong to the picks "출력" read. Every command that changes the
// picks takes them out of every output until the next "출력": `show` (the window) has no vendor
// and says "다시 출력하세요", the report and its copy hold the plan's table without shops, and
// the exports hold neither vendors nor plan. The report's vendor table keeps the vendors of the
// last "출력", as it always has.
TEST_F(E2eTest, AChangeOfPicksKeepsTheLastPlanAndVendorsOutOfEveryOutputUntilTheNextOutput) {
  const std::string p0 = std::to_string(PositionOf(0)), p3 = std::to_string(PositionOf(3));
  const std::string picked = "search-all\npick 0 " + p0 + "\npick 3 " + p3 + "\n";
  auto outputs = [](const char* date) {
    return "show\ndate " + std::string(date) +
           "\nreport\ncopy-report\nexport markdown s.md\nexport csv s.csv\n";
  };
  const std::string stale = Utf8(Cp949("다시 출력하세요"));
  const std::string splitTitle = Utf8(Cp949("§나눠 사기§")),
                    vendorTitle = Utf8(Cp949("§업체별 견적서§"));
  const std::vector<std::pair<std::string, std::string>> vendors =
      ExpectedVendors(Catalogue(), {&At(0, PositionOf(0)), &At(3, PositionOf(3))});
  ASSERT_FALSE(vendors.empty());
  // The lines of a copied report from its title on, up to the next empty line.
  auto table = [](const std::vector<std::string>& lines, const std::string& title) {
    auto start = std::find(lines.begin(), lines.end(), title);
    auto end = start == lines.end() ? start : std::find(start, lines.end(), "");
    return std::vector<std::string>(start, end);
  };
  struct {
    const char* what;
    std::string setUp, change;
  } const cases[] = {
      {"a pick", picked, "pick 0 0\npick 3 0\npick 8 3\n"},
      {"a find", picked, "find 0 라데온\n"},
      {"a search of a row", picked, "search 3\n"},
      {"a search of every row", picked, "search-all\n"},
      {"a load", picked + "save-list\n", "load\n"},
      {"an undo", picked, "undo\n"},
      {"자동 견적", picked, "auto-pick 8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("컴퓨터견적서(2007-03-16).txt");
    CRun run = RunOnSite("split-option\nvendor-option\n" + c.setUp + "output\n" +
                         outputs("2007-03-15") + c.change + outputs("2007-03-16"));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.shows.size(), 2u);
    const CShown &before = run.shows[0], &after = run.shows[1];
    EXPECT_EQ(before.vendors, vendors);
    EXPECT_EQ(before.split.size(), 2u);
    EXPECT_TRUE(after.vendors.empty());
    EXPECT_TRUE(after.split.empty());
    EXPECT_EQ(after.splitTotal, -1);
    EXPECT_EQ(after.splitNone, stale);

    // The two copies of the report: the plan's shops before, none after; the same vendors.
    // Each copy starts with an empty line, then the title with the date.
    const std::string reportTitle = Utf8(Cp949("『 최저가 견적서 』"));
    const auto secondStart =
        std::find_if(run.clipboard.begin() + 2, run.clipboard.end(),
                     [&](const std::string& line) { return line.starts_with(reportTitle); }) -
        1;
    const std::vector<std::string> first(run.clipboard.begin(), secondStart);
    const std::vector<std::string> second(secondStart, run.clipboard.end());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(table(first, splitTitle).size(), 6u + 2 * before.splitShops)
        << "title, 3 head lines, a row and a separator per shop, the total, the bottom";
    EXPECT_EQ(table(second, splitTitle).size(), 5u) << "title, 3 head lines, the bottom";
    EXPECT_EQ(table(second, vendorTitle), table(first, vendorTitle));
    EXPECT_EQ(table(second, vendorTitle).size(), 5u + vendors.size());
    std::string copied;
    for (const std::string& line : second) copied += line + "\r\n";
    if (std::filesystem::exists("컴퓨터견적서(2007-03-16).txt"))
      EXPECT_EQ(copied.substr(0, copied.size() - 2),
                Utf8(ReadFile("컴퓨터견적서(2007-03-16).txt")));
    else  // nothing picked: no report to write
      EXPECT_NE(copied.find("총 부품 수 :  0 개"), std::string::npos);

    const std::string markdown = ReadFile("s.md");
    EXPECT_EQ(markdown.find("## 나눠 사기"), std::string::npos) << markdown;
    EXPECT_EQ(markdown.find("## 업체별"), std::string::npos) << markdown;
    std::optional<CCsvRecords> records = ReadCsvRecords(ReadFile("s.csv"));
    ASSERT_TRUE(records);
    for (const std::vector<std::string>& record : *records)
      EXPECT_TRUE(record[0] != "업체" && !record[0].starts_with("나눠 사기")) << record[0];
  }

  // The next "출력" makes them again, for the picks as they are.
  CRun run = RunOnSite("split-option\n" + picked +
                       "output\npick 3 0\nshow\noutput\nshow\nexport csv s.csv\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.shows.at(0).splitNone, stale);
  EXPECT_TRUE(run.shows.at(1).splitNone.empty());
  EXPECT_EQ(run.shows.at(1).vendors, ExpectedVendors(Catalogue(), {&At(0, PositionOf(0))}));
  ASSERT_EQ(run.shows.at(1).split.size(), 1u);
  EXPECT_NE(ReadFile("s.csv").find("\"나눠 사기\",\"CPU\""), std::string::npos);
}

// No saved list to load: the message says so, no page is asked for, and the script ends with
// the status of a file that could not be used.
TEST_F(E2eTest, LoadWithoutASavedListSaysSoAndExitsWith4) {
  CRun run = RunOnSite("load\nshow\n");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err.rfind("pelk: line 1: cannot read save.pelk: ", 0), 0u) << run.err;
  EXPECT_EQ(run.events, (std::vector<std::string>{
                            "message\t" + Utf8(Cp949("불러올 목록이 없습니다: save.pelk")),
                            "detail\t" + Utf8(Cp949("원인: 그런 파일이나 폴더가 없습니다."))}));
  EXPECT_TRUE(run.shows.at(0).combos[0].entries.empty());
}

TEST_F(E2eTest, CopyReportPrintsTheLinesOfTheReportFile) {
  const std::string picks = "search-all\npick 0 " + std::to_string(PositionOf(0)) + "\npick 3 " +
                            std::to_string(PositionOf(3)) + "\noutput\ndate 2007-03-15\n";
  for (const char* vendorOption : {"", "vendor-option\n"}) {
    SCOPED_TRACE(vendorOption);
    CRun run = RunOnSite(picks + vendorOption + "report\ncopy-report\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string copied;
    for (const std::string& line : run.clipboard) copied += line + "\r\n";
    std::string file = Utf8(ReadFile("컴퓨터견적서(2007-03-15).txt"));
    if (*vendorOption)
      copied.resize(copied.size() - 2);  // the vendor table ends without a line end
    EXPECT_EQ(copied, file);
  }
}

TEST_F(E2eTest, TheRequestLogHasALinePerRequestWithTheRecordsItGave) {
  std::ostringstream log;
  SetRequestLogStream(&log);
  SetRequestLogOn(true);
  const int p = PositionOf(3);
  CRun run = RunOnSite("search 3\npick 3 " + std::to_string(p) + "\noutput\n");
  CPriceSite gone;
  ASSERT_TRUE(gone.Start());
  const std::string goneHost = gone.Host();
  gone.Stop();
  RunScript(goneHost, "search 3\n");
  SetRequestLogOn(false);
  SetRequestLogStream(nullptr);
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<std::string> lines;
  std::istringstream stream(log.str());
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << log.str();
  const std::string base = "pelk: GET " + s_site->BaseAddress();
  struct {
    std::string start, end;
  } const expected[] = {
      {base + ListPagePath(3, 0) + ": 200, ",
       " ms, " + std::to_string(Listed(3).size()) + " records"},
      {base + At(3, p).link + ": 200, ",
       " ms, " + std::to_string(At(3, p).offers.size()) + " records"},
      {"pelk: connect http://" + goneHost + "/: failed (", " ms"},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(expected[i].start, 0), 0u) << lines[i];
    EXPECT_TRUE(lines[i].ends_with(expected[i].end)) << lines[i];
  }
}

TEST_F(E2eTest, LoadAfterThePricesMovedMarksAndPicksTheSavedProducts) {
  // Three products in three categories: one dearer, one cheaper, one at the same price at
  // epoch 1.
  struct CSaved {
    int c = -1, position = 0;
  } rise, fall, same;
  for (int c = 0; c < kCategoryCount; ++c) {
    for (CSaved* wanted : {&rise, &fall, &same}) {
      if (wanted->c >= 0) continue;
      int position = PositionOf(c, [&](const CSiteProduct& product) {
        int before = Catalogue().LowestPrice(product, 0),
            after = Catalogue().LowestPrice(product, 1);
        if (after <= 0 || after >= 10000000) return false;
        return wanted == &rise   ? after > before
               : wanted == &fall ? after < before
                                 : after == before;
      });
      if (position > 0) {
        *wanted = {c, position};
        break;
      }
    }
  }
  ASSERT_TRUE(rise.c >= 0 && fall.c >= 0 && same.c >= 0);
  std::string save = "search-all\n";
  for (const CSaved& saved : {rise, fall, same})
    save += "pick " + std::to_string(saved.c) + " " + std::to_string(saved.position) + "\n";
  ASSERT_EQ(RunOnSite(save + "save-list\n").status, 0);

  s_site->SetEpoch(1);
  // An earlier find must not make the load pick by its keyword.
  CRun run = RunOnSite("find 0 nothing-is-called-this\nload\nshow\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const CShown& shown = run.shows.at(0);
  int total = 0;
  for (const CSaved& saved : {rise, fall, same}) {
    SCOPED_TRACE(saved.c);
    const CSiteProduct& product = At(saved.c, saved.position);
    std::vector<const CSiteProduct*> now = Listed(saved.c, kSiteOrder, false, 1);
    int position = static_cast<int>(std::find(now.begin(), now.end(), &product) - now.begin()) + 1;
    int before = EntryPrice(Catalogue().EntryText(product, 0));
    int after = EntryPrice(Catalogue().EntryText(product, 1));
    std::string mark = after < before   ? Format("  ▼%d원 내림", before - after)
                       : after > before ? Format("  ▲%d원 오름", after - before)
                                        : Cp949("  <변동 없음>");
    EXPECT_EQ(shown.combos[saved.c].sel, position);
    EXPECT_EQ(shown.combos[saved.c].entries.at(position),
              Utf8(Catalogue().EntryText(product, 1) + mark));
    total += after;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_EQ(shown.combos[c].entries.at(0), kDone) << c;
    if (c != rise.c && c != fall.c && c != same.c) {
      EXPECT_EQ(shown.combos[c].sel, 0) << c;
    }
  }
  EXPECT_EQ(shown.total, TotalLine(total));
}

TEST_F(E2eTest, AnUnreachableSiteIsReportedAndChangesNothing) {
  CPriceSite gone;
  ASSERT_TRUE(gone.Start());
  std::string host = gone.Host();
  gone.Stop();
  CRun run = RunScript(host, "search-all\nshow\n");
  ASSERT_EQ(run.status, 3) << run.err;
  EXPECT_EQ(run.err.rfind("pelk: line 1: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // The message, then the address and why it could not be reached.
  ASSERT_EQ(run.events.size(), 3u);
  EXPECT_EQ(run.events[0], "message\t" + Utf8(Cp949("홈페이지에 연결할 수 없습니다.")));
  EXPECT_EQ(run.events[1], "detail\t주소: http://" + host + "/");
  // Nothing listens there: said in words for the user, not libcurl's.
  EXPECT_EQ(run.events[2],
            "detail\t원인: 그 주소에서 응답하는 서버가 없습니다. 사이트가 켜져 "
            "있는지, 주소와 포트가 맞는지 확인하십시오.");
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_TRUE(run.shows.at(0).combos[c].entries.empty());
  // Every command that asks the site for pages says so.
  for (const char* script : {"search 3\n", "find 0 core\n", "load\n"}) {
    std::ofstream("save.pelk") << "    1,000#A\r\n";
    EXPECT_EQ(RunScript(host, script).status, 3) << script;
  }
}

// The dialog itself, driven the way the window drives it: a second run is refused while the
// site holds the first one's page back, and closing during a run ends it at once.
std::string ComboChange(const char* what, int c) {
  std::string change = what;
  change += ' ';
  change += std::to_string(c);
  return change;
}

// The product combos' changes as a run makes them, and whether any came from another thread
// than the user-interface thread.
class CComboLog : public CHeadlessControls {
 public:
  std::vector<std::string> changes;  // "reset C", "filling C", "product C", "status C"
  bool offUiThread = false;

  void ComboResetContent(int id) override {
    Log(id, "reset");
    CHeadlessControls::ComboResetContent(id);
  }
  int ComboAddString(int id, const std::string& text) override {
    Log(id, text == FillingStatusLine() ? "filling" : "product");
    return CHeadlessControls::ComboAddString(id, text);
  }
  int ComboInsertString(int id, int index, const std::string& text) override {
    Log(id, "status");
    return CHeadlessControls::ComboInsertString(id, index, text);
  }

 private:
  void Log(int id, const char* what) {
    if (std::this_thread::get_id() != m_uiThread) offUiThread = true;
    int c = CategoryOfProductCombo(id);
    if (c < 0) return;
    std::string change = ComboChange(what, c);
    if (changes.empty() || changes.back() != change || change.rfind("product", 0) != 0)
      changes.push_back(change);
  }
  std::thread::id m_uiThread = std::this_thread::get_id();
};

TEST_F(E2eTest, EachComboGoesThroughItsStatesInOrderAndOnlyOnTheUiThread) {
  std::vector<std::string> expected;
  for (int c = 0; c < kCategoryCount; ++c) expected.push_back(ComboChange("reset", c));
  for (int c = 0; c < kCategoryCount; ++c) {
    expected.insert(expected.end(), {ComboChange("reset", c), ComboChange("filling", c)});
    if (!Listed(c).empty()) expected.push_back(ComboChange("product", c));
    expected.push_back(ComboChange("status", c));
  }
  CHeadlessUiThread ui;
  CComboLog controls;
  CPriceQuoteDlg dlg(controls, ui, s_site->Host());
  dlg.OnInitDialog();
  for (int run = 0; run < 2; ++run) {  // the second run replaces the first one's lists
    SCOPED_TRACE(run);
    controls.changes.clear();
    ASSERT_TRUE(dlg.OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked));
    ui.RunUntil([&] { return !dlg.IsBusy(); });
    EXPECT_EQ(controls.changes, expected);
    EXPECT_FALSE(controls.offUiThread);
    for (int c = 0; c < kCategoryCount; ++c)
      EXPECT_EQ(Utf8(controls.ComboGetLBText(g_iProductComboID[c], 0)), kDone) << c;
  }
}

TEST_F(E2eTest, ARunIsRefusedWhileOneIsUnderWayAndClosingEndsIt) {
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  auto dlg = std::make_unique<CPriceQuoteDlg>(controls, ui, s_site->Host());
  dlg->OnInitDialog();
  s_site->SetFault(ESiteFault::kNoAnswer);
  ASSERT_TRUE(dlg->OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked));
  EXPECT_TRUE(dlg->IsBusy());
  EXPECT_FALSE(dlg->OnControlEvent(1008, EControlEvent::Clicked));
  EXPECT_FALSE(dlg->OnControlEvent(IDC_FIND, EControlEvent::Clicked));
  EXPECT_FALSE(controls.IsEnabled(IDC_SEARCH_ALL));
  s_site->SetFault(ESiteFault::kNone);
  ui.RunUntil([&] { return !dlg->IsBusy(); });
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(controls.ComboGetLBText(g_iProductComboID[c], 0), Cp949FromUtf8(kDone)) << c;
  EXPECT_TRUE(controls.IsEnabled(IDC_SEARCH_ALL));

  s_site->SetFault(ESiteFault::kNoAnswer);
  ASSERT_TRUE(dlg->OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked));
  dlg->OnCancel();  // returns although the site never answers
  EXPECT_FALSE(dlg->IsBusy());
  dlg.reset();
  s_site->SetFault(ESiteFault::kNone);
}

TEST_F(E2eTest, ClosingWithSeveralPagesUnderWayEndsThemAllAndShowsNothingMore) {
  CHeadlessUiThread ui;
  CComboLog controls;
  auto dlg = std::make_unique<CPriceQuoteDlg>(controls, ui, s_site->Host());
  dlg->OnInitDialog();
  s_site->SetFault(ESiteFault::kNoAnswer);
  const long before = s_site->RequestCount();
  ASSERT_TRUE(dlg->OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked));
  while (s_site->RequestCount() < before + kMaxFetchesInFlight)
    ui.RunPending(std::chrono::milliseconds(5));  // the run's first steps, while they come
  const std::vector<std::string> shown = controls.changes;
  dlg->OnCancel();  // returns although six requests wait for an answer that never comes
  s_site->SetFault(ESiteFault::kNone);
  EXPECT_FALSE(dlg->IsBusy());
  EXPECT_EQ(controls.changes, shown);
  EXPECT_EQ(controls.ComboGetLBText(g_iProductComboID[kCpu], 0), FillingStatusLine());
  EXPECT_EQ(s_site->RequestCount(), before + kMaxFetchesInFlight);  // none asked for after
  dlg.reset();
}

}  // namespace
