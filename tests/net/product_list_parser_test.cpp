/*
 * Pins down what the product list parser writes into the link, entry and spec tables of a
 * category, and which slots it leaves alone. Most tests build rows from a ProductRow, wrap them in
 * a page, parse them into CListTables prefilled with "old", and compare slots byte by byte. An
 * entry is 30 bytes of date, vendor count and price columns followed by the name, so expected
 * Korean text goes through Cp949 to get the right widths. The later tests cut pages at every byte,
 * place NULs, and compare both call forms with a plain reference parser on generated pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"
#include "platform/text/cp949.h"
#include "tests/support/list_page_reference.h"
#include "tests/support/page_layout.h"

using page_layout::NameCell;
using page_layout::ProductRow;
using page_layout::ProductRowHtml;

namespace {

// The three rows of one category, with every slot holding a leftover of an earlier run.
struct CListTables {
  // The parser gets bare pointers without a length, so each table must have room for kMaxProducts
  // slots. The "old" text shows afterwards which slots were not written.
  std::vector<std::string> links = std::vector<std::string>(kMaxProducts, "old");
  std::vector<std::string> entries = std::vector<std::string>(kMaxProducts, "old");
  std::vector<std::string> specs = std::vector<std::string>(kMaxProducts, "old");

  int Parse(const char* page) {
    return ParseProductList(page, links.data(), entries.data(), specs.data());
  }
  // Passes no length, so a NUL inside the string ends the page there.
  int Parse(const std::string& page) { return Parse(page.c_str()); }
};

std::string Page(const std::string& rows) {
  return page_layout::ListPageHead() + rows + page_layout::ListPageTail();
}

// Changes only the first occurrence. A missing text fails the test but returns the input
// unchanged, since replace would throw on npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ProductListParser, EmptyPageGivesNoRecordsAndSetsOnlyTheFirstSpec) {
  CListTables tables;
  EXPECT_EQ(tables.Parse(""), 0);
  // The first spec gets this default even when no record follows; a link marker found later
  // replaces it.
  EXPECT_EQ(tables.specs[0], Cp949("32비트"));
  EXPECT_EQ(tables.links[0], "old");
  EXPECT_EQ(tables.entries[0], "old");
  EXPECT_EQ(tables.specs[1], "old");
}

TEST(ProductListParser, ProductRowGivesLinkSpecAndFixedColumnEntry) {
  CListTables tables;
  ProductRow row;
  row.spec = Cp949("AMD/소켓939/64비트");
  row.name = Cp949("AMD 애슬론64 3000+ (베니스)");
  ASSERT_EQ(tables.Parse(Page(ProductRowHtml(row))), 1);
  EXPECT_EQ(tables.links[0], "/price_view.php?pcode=1001");
  // The parser adds the closing slash to the spec; the page does not hold it.
  EXPECT_EQ(tables.specs[0], Cp949("AMD/소켓939/64비트/"));
  EXPECT_EQ(tables.entries[0], Cp949("[06년_07월] [ 12] [  123,000] AMD 애슬론64 3000+ (베니스)"));
  // The columns in front of the name take 12 bytes for the date, 6 for the count and 12 for the
  // price. A Korean character counts as two bytes in CP949.
  EXPECT_EQ(tables.entries[0].size(), 30 + row.name.size());
  EXPECT_EQ(tables.links[1], "old");
}

TEST(ProductListParser, RecordsFollowPageOrder) {
  CListTables tables;
  std::string rows;
  for (int k = 0; k < 3; ++k) {
    ProductRow row;
    row.link = "/price_view.php?pcode=" + std::to_string(k);
    row.name = "Product " + std::to_string(k);
    rows += ProductRowHtml(row);
  }
  ASSERT_EQ(tables.Parse(Page(rows)), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(tables.links[k], "/price_view.php?pcode=" + std::to_string(k));
    EXPECT_EQ(tables.entries[k].substr(30), "Product " + std::to_string(k));
  }
}

TEST(ProductListParser, VendorCountIsRightAlignedInThreeByteColumns) {
  struct Case {
    std::string count;
    bool noCount;
    std::string countAndPrice;  // entry bytes 12..29
  };
  // A count wider than three bytes leaves its column blank instead of being cut: "1234" gives
  // three blanks. Without a count both columns take fixed texts, of 6 and 12 bytes, so the name
  // still starts at byte 30.
  const Case cases[] = {
      {"", false, "[   ] [  123,000] "},
      {"7", false, "[  7] [  123,000] "},
      {"42", false, "[ 42] [  123,000] "},
      {"123", false, "[123] [  123,000] "},
      {"1234", false, "[   ] [  123,000] "},
      {Cp949("다"), false, Cp949("[ 다] [  123,000] ")},  // two bytes, two columns
      {"1>", false, "[ 1>] [  123,000] "},                // a ">" is text: only the "<" ends it
      {"12", true, Cp949("[NOT] [가격 예정] ")},
  };
  for (const Case& c : cases) {
    CListTables tables;
    ProductRow row;
    row.count = c.count;
    row.noCount = c.noCount;
    ASSERT_EQ(tables.Parse(Page(ProductRowHtml(row))), 1) << c.count;
    EXPECT_EQ(tables.entries[0].substr(12, 18), c.countAndPrice) << c.count;
    EXPECT_EQ(tables.entries[0].substr(30), row.name) << c.count;
  }
}

TEST(ProductListParser, PriceIsRightAlignedInNineByteColumns) {
  struct Case {
    std::string price;
    std::string column;  // entry bytes 18..29
  };
  // The width in bytes decides, commas included. Up to nine bytes are padded on the left, ten
  // bytes give the fixed text for tens of millions, and eleven leave the column blank.
  const Case cases[] = {
      {"", "[         ] "},
      {"5", "[        5] "},
      {"50", "[       50] "},
      {"500", "[      500] "},
      {"5000", "[     5000] "},
      {"5,000", "[    5,000] "},
      {"50,000", "[   50,000] "},
      {"500,000", "[  500,000] "},
      {"12345678", "[ 12345678] "},
      {"5,000,000", "[5,000,000] "},
      {"5,000>", "[   5,000>] "},
      {"50,000,000", Cp949("[천만원 대] ")},
      {"500,000,000", "[         ] "},
  };
  for (const Case& c : cases) {
    CListTables tables;
    ProductRow row;
    row.price = c.price;
    ASSERT_EQ(tables.Parse(Page(ProductRowHtml(row))), 1) << c.price;
    EXPECT_EQ(tables.entries[0].substr(18, 12), c.column) << c.price;
    EXPECT_EQ(tables.entries[0].substr(30), row.name) << c.price;
  }
}

// The price the page writes for a record whose entry cannot show it, for the price history.
TEST(ProductListParser, APriceTooWideForItsColumnIsGivenAsThePageWritesIt) {
  // Zero means that there is nothing to add to the entry. 3,000,000,000 is above 2,147,483,647,
  // the largest 32-bit int, so it gives zero and not a wrapped number.
  const std::pair<std::string, int> cases[] = {
      {"5,000,000", 0},                                      // the entry shows it
      {"10,000,000", 10000000},                              // "천만원 대"
      {"50,000,000", 50000000}, {"500,000,000", 500000000},  // a blank column
      {"5,000,000>", 0},                                     // not a price
      {"3,000,000,000", 0},                                  // past an int
  };
  for (const auto& [price, given] : cases) {
    CListTables tables;
    ProductRow row;
    row.price = price;
    const std::string page = Page(ProductRowHtml(row));
    std::unique_ptr<bool[]> read = std::make_unique<bool[]>(kMaxProducts + 1);
    // Starts at -1 so that an expected 0 proves the parser wrote the slot.
    std::vector<int> pagePrices(kMaxProducts, -1);
    ASSERT_EQ(
        ParseProductList(page.c_str(), page.size(), tables.links.data(), tables.entries.data(),
                         tables.specs.data(), read.get(), pagePrices.data()),
        1)
        << price;
    EXPECT_EQ(pagePrices[0], given) << price;
  }
}

TEST(ProductListParser, EachNameCellLayoutLeadsToTheDate) {
  struct Case {
    NameCell cell;
    std::string bareYear;
    std::string date;  // entry bytes 0..11
  };
  // A bare year has no month to read, so "05" gives month 00, and the date column keeps its 12
  // bytes.
  const Case cases[] = {
      {NameCell::kWide, "", Cp949("[06년_07월] ")},
      {NameCell::kWideLink, "", Cp949("[06년_07월] ")},
      {NameCell::kNarrow, "", Cp949("[06년_07월] ")},
      {NameCell::kColon, "", Cp949("[06년_07월] ")},
      {NameCell::kPlain, "", Cp949("[06년_07월] ")},
      {NameCell::kPlain, "05", Cp949("[05년_00월] ")},
  };
  for (const Case& c : cases) {
    CListTables tables;
    ProductRow row;
    row.cell = c.cell;
    row.bareYear = c.bareYear;
    const std::string html = ProductRowHtml(row);
    ASSERT_EQ(tables.Parse(Page(html)), 1) << html;
    EXPECT_EQ(tables.entries[0], c.date + Cp949("[ 12] [  123,000] ") + row.name) << html;
  }
}

// A field ends at its own end byte only: the bytes that end the others, and a ">", are text.
TEST(ProductListParser, FieldEndsOnlyAtItsOwnEndByte) {
  struct Case {
    std::string link, spec, name;
  };
  // Link and spec hold angle brackets but no quote, and the name holds a quote but no "<", because
  // those are the bytes that do end them.
  const Case cases[] = {
      {"/p>", "a/b>", "AMD>"},
      {"/p<1>", "a<b>/c", Cp949("모니터 19\" >와이드")},
  };
  for (const Case& c : cases) {
    CListTables tables;
    ProductRow row;
    row.link = c.link;
    row.spec = c.spec;
    row.name = c.name;
    ASSERT_EQ(tables.Parse(Page(ProductRowHtml(row))), 1) << c.name;
    EXPECT_EQ(tables.links[0], c.link);
    EXPECT_EQ(tables.specs[0], c.spec + "/");
    EXPECT_EQ(tables.entries[0], Cp949("[06년_07월] [ 12] [  123,000] ") + c.name);
  }
}

TEST(ProductListParser, RecordTakesLinkAndSpecOfTheLastLinkMarkerBeforeIt) {
  CListTables tables;
  ProductRow row;
  const std::string earlier =
      "<a href=\"./first\"" + std::string(page_layout::kBeforeSpec) + "first spec\">";
  // The extra marker has no record of its own, so it fills slot 0 first; the row's own marker then
  // writes the same slot again before the record is complete.
  ASSERT_EQ(tables.Parse(Page(earlier + ProductRowHtml(row))), 1);
  EXPECT_EQ(tables.links[0], row.link);
  EXPECT_EQ(tables.specs[0], row.spec + "/");
}

TEST(ProductListParser, RecordWithoutItsOwnLinkMarkerKeepsItsSlots) {
  CListTables tables;
  ProductRow row;
  // With "/" in place of "." the link marker no longer matches, while the name marker stays
  // intact, so the row still counts as a record.
  const std::string linkless = Replaced(ProductRowHtml(row), "href=\".", "href=\"/");
  ASSERT_EQ(tables.Parse(Page(linkless + ProductRowHtml(row) + linkless)), 3);
  EXPECT_EQ(tables.links[0], "old");
  // Slot 0 shows the default spec set at the start of the parse, while slot 2 keeps its leftover.
  // Neither takes over the link or spec of the record next to it.
  EXPECT_EQ(tables.specs[0], Cp949("32비트"));
  EXPECT_EQ(tables.links[1], row.link);
  EXPECT_EQ(tables.links[2], "old");
  EXPECT_EQ(tables.specs[2], "old");
  EXPECT_EQ(tables.entries[2], tables.entries[0]);
}

// The search run takes only the links and specs a record's own marker gave: the parser says
// which slots those are, up to the slot past the last record, which a trailing marker writes.
TEST(ProductListParser, TellsWhichSlotsTookALinkAndSpec) {
  ProductRow row;
  const std::string linkless = Replaced(ProductRowHtml(row), "href=\".", "href=\"/");
  const std::string trailing =
      "<a href=\"./last\"" + std::string(page_layout::kBeforeSpec) + "last spec\">";
  struct {
    const char* what;
    std::string rows;
    // One flag more than there are records, so the size also gives the expected count: four flags
    // stand for three records.
    std::vector<bool> linkRead;  // slots 0 .. count
  } cases[] = {
      {"own, none, own",
       ProductRowHtml(row) + linkless + ProductRowHtml(row),
       {true, false, true, false}},
      {"none first", linkless + ProductRowHtml(row), {false, true, false}},
      {"a marker after the last record", ProductRowHtml(row) + trailing, {true, true}},
      {"no record", "", {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CListTables tables;
    auto linkRead = std::make_unique<bool[]>(kMaxProducts);
    // Set to true beforehand, so a false flag can only come from the parser.
    std::fill_n(linkRead.get(), kMaxProducts, true);
    const int count = ParseProductList(Page(c.rows).c_str(), tables.links.data(),
                                       tables.entries.data(), tables.specs.data(), linkRead.get());
    ASSERT_EQ(count + 1, static_cast<int>(c.linkRead.size()));
    EXPECT_EQ(std::vector<bool>(linkRead.get(), linkRead.get() + count + 1), c.linkRead);
    // A clear flag must go with an untouched link, or a caller that trusts the flags would miss a
    // value that was written.
    for (int j = 1; j <= count; ++j)
      EXPECT_TRUE(c.linkRead[j] || tables.links[j] == "old") << j << ": " << tables.links[j];
  }
}

TEST(ProductListParser, ByteThatBreaksAMarkerDoesNotStartTheSameMarker) {
  struct Case {
    std::string from, to;
    int recordCount;
    bool linkFound;
  };
  // The byte that breaks a marker is used up. After a broken "f" marker it may still start a "_"
  // marker, but after a broken "_" marker it starts neither. A lost link marker costs only the
  // link, a lost name marker the whole record.
  const Case cases[] = {
      {"href", "hreff", 1, false},         // "ff=\".": the second f is not tried
      {"href=\"", "href=f=\"", 1, false},  // "f=f=\"."
      {"href", "hre_f", 1, false},         // after "_" broke, "f" is not tried either
      {"pn_1", "pf_1", 1, true},           // after "f" broke, "_" is tried
      {"pn_1", "pn__1", 0, true},          // "__1": the second _ is not tried
      {"pn_1\"", "pn_1_1\"", 0, true},     // "_1_1\">"
  };
  for (const Case& c : cases) {
    CListTables tables;
    ProductRow row;
    const std::string html = Replaced(ProductRowHtml(row), c.from, c.to);
    EXPECT_EQ(tables.Parse(Page(html)), c.recordCount) << c.to;
    EXPECT_EQ(tables.links[0], c.linkFound ? row.link : "old") << c.to;
  }
}

TEST(ProductListParser, OverlongFieldsAreCutToTheirBuffers) {
  CListTables tables;
  ProductRow row;
  row.link = "/" + std::string(150, 'l');
  row.spec = std::string(1200, 's');
  row.name = std::string(150, 'n');
  ASSERT_EQ(tables.Parse(Page(ProductRowHtml(row))), 1);
  // Link and name keep 99 bytes. The spec keeps 998 and then gets its slash, 999 bytes in all, so
  // the slash survives the cut. The entry comes to 30 + 99 = 129 bytes.
  EXPECT_EQ(tables.links[0], row.link.substr(0, 99));
  EXPECT_EQ(tables.specs[0], std::string(998, 's') + "/");
  EXPECT_EQ(tables.entries[0], Cp949("[06년_07월] [ 12] [  123,000] ") + std::string(99, 'n'));
}

TEST(ProductListParser, StoresAtMostTwoThousandRecords) {
  CListTables tables;
  std::string rows;
  // Runs one row past the limit. The surplus row must neither raise the count nor overwrite the
  // last slot, which keeps the link numbered kMaxProducts - 1.
  for (int k = 0; k <= kMaxProducts; ++k) {
    ProductRow row;
    row.link = "/p" + std::to_string(k);
    rows += ProductRowHtml(row);
  }
  EXPECT_EQ(tables.Parse(Page(rows)), kMaxProducts);
  EXPECT_EQ(tables.links[kMaxProducts - 1], "/p" + std::to_string(kMaxProducts - 1));
}

// A page cut anywhere (a fetch cut short) gives the records that lie wholly before the cut,
// and never reads behind the page's end.
TEST(ProductListParser, PageCutAtAnyByteGivesTheRecordsBeforeTheCut) {
  ProductRow wide, colon, none, bare;
  wide.cell = NameCell::kWide;
  colon.cell = NameCell::kColon;
  none.noCount = true;
  bare.cell = NameCell::kPlain;
  bare.bareYear = "05";
  const std::string page =
      Page(ProductRowHtml(wide) + ProductRowHtml(colon) + ProductRowHtml(none) +
           ProductRowHtml(bare) + ProductRowHtml(ProductRow()));
  CListTables full;
  const int fullCount = full.Parse(page);
  ASSERT_EQ(fullCount, 5);

  // Shared by all cuts, so each parse finds the slots as the shorter page before it left them.
  CListTables cut;
  int countBefore = 0;
  for (size_t length = 0; length <= page.size(); ++length) {
    // Exactly as long as the cut page and its NUL, so a memory checker can catch a read even one
    // byte behind the end.
    std::unique_ptr<char[]> buffer(new char[length + 1]);
    page.copy(buffer.get(), length);
    buffer[length] = '\0';
    const int n = cut.Parse(buffer.get());
    // Each page is the one before plus a byte, so a record once found must not vanish again.
    ASSERT_GE(n, countBefore) << length;
    ASSERT_LE(n, fullCount) << length;
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(cut.links[k], full.links[k]) << length;
      ASSERT_EQ(cut.entries[k], full.entries[k]) << length;
      ASSERT_EQ(cut.specs[k], full.specs[k]) << length;
    }
    countBefore = n;
  }
  EXPECT_EQ(countBefore, fullCount);
}

// Pages of real rows with bytes overwritten by marker, field and page-end bytes (an inner NUL
// among them), some with long fields or cut short: the parser gives the tables a plain byte by
// byte reading gives, slot for slot.
class CMutatedPages {
 public:
  std::string Next() {
    std::string rows;
    // Counts down to and including zero, which gives one to six rows.
    for (int k = Below(6); k >= 0; --k) rows += ProductRowHtml(Row());
    std::string page = Page(rows);
    // Zero to eleven overwrites, made before the page may be cut: a cut can leave it empty, and
    // Below cannot take a bound of zero.
    for (int k = Below(12); k > 0; --k) page[Below(static_cast<int>(page.size()))] = Mutation();
    if (Below(4) == 0) page.resize(Below(static_cast<int>(page.size()) + 1));
    return page;
  }

 private:
  // Every draw moves the one shared state on, so adding or reordering draws here changes all the
  // pages that follow.
  ProductRow Row() {
    static const NameCell cells[] = {NameCell::kWide, NameCell::kWideLink, NameCell::kNarrow,
                                     NameCell::kColon, NameCell::kPlain};
    ProductRow row;
    row.cell = cells[Below(5)];
    if (row.cell == NameCell::kPlain && Below(2) == 0) row.bareYear = "07";
    row.link += std::string(Lengthened(), 'l');
    row.spec += std::string(Lengthened(), 's');
    row.name += std::string(Lengthened(), 'n');
    // Zero to four digits, where four no longer fit the count column. The price below has up to
    // eleven digits for a column of nine.
    row.count = std::string(Below(5), '7');
    row.noCount = Below(8) == 0;
    row.price = std::string(Below(12), '9');
    return row;
  }

  // Mostly nothing, sometimes enough to cross a vector or a field's limit.
  size_t Lengthened() {
    // The bound in the return must equal the number of lengths here. 130 goes past the 99 bytes
    // kept of a link or name, 1100 past the 998 of a spec.
    static const size_t lengths[] = {0, 0, 0, 5, 14, 31, 40, 63, 64, 90, 130, 1100};
    return lengths[Below(12)];
  }

  // The bytes the scan looks for, and the same bytes with the high bit set, as Korean text
  // holds them.
  char Mutation() {
    static const char bytes[] = "f=\"._1><n:/a \xe6\xbd\xdf\xb1\xa2\xbc\0";
    // sizeof counts the written NUL and the literal's own terminator, so a NUL is drawn twice as
    // often as any other byte.
    return bytes[Below(sizeof bytes)];  // the array's own NUL too
  }

  // Gives 0 to bound - 1; the bound must be positive, as the remainder by zero is undefined. The
  // unsigned state wraps by design, and the shift leaves 31 bits, which fit an int.
  int Below(int bound) {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((m_state >> 33) % static_cast<uint64_t>(bound));
  }

  // A fixed start gives the same pages on every run, so the round number in a failure message is
  // enough to find the page again.
  uint64_t m_state = 2026;
};

// The parser in both forms: the NUL-terminated page and the page with its length (whose first
// NUL still ends it).
std::vector<std::pair<std::string, std::function<int(const std::string&, CListTables&, bool*)>>>
ParserForms() {
  std::vector<std::pair<std::string, std::function<int(const std::string&, CListTables&, bool*)>>>
      forms;
  forms.emplace_back("terminated", [](const std::string& page, CListTables& t, bool* linkRead) {
    return ParseProductList(page.c_str(), t.links.data(), t.entries.data(), t.specs.data(),
                            linkRead);
  });
  // Passes the full size even when a mutation put a NUL inside, so this form has to find the
  // page's end by itself.
  forms.emplace_back("with length", [](const std::string& page, CListTables& t, bool* linkRead) {
    return ParseProductList(page.c_str(), page.size(), t.links.data(), t.entries.data(),
                            t.specs.data(), linkRead);
  });
  return forms;
}

TEST(ProductListParser, AgreesWithAPlainByteByByteReading) {
  const auto forms = ParserForms();
  CMutatedPages pages;
  for (int round = 0; round < 400; ++round) {
    const std::string page = pages.Next();
    CListTables expected;
    auto expectedLinkRead = std::make_unique<bool[]>(kMaxProducts);
    // Filled the same way as the flags of the tested parser, so a flag that neither of them writes
    // compares equal.
    std::fill_n(expectedLinkRead.get(), kMaxProducts, true);
    const int expectedCount = list_page_reference::ParseProductList(
        page.c_str(), expected.links.data(), expected.entries.data(), expected.specs.data(),
        expectedLinkRead.get());
    for (const auto& [name, parse] : forms) {
      CListTables tables;
      auto linkRead = std::make_unique<bool[]>(kMaxProducts);
      std::fill_n(linkRead.get(), kMaxProducts, true);
      const int count = parse(page, tables, linkRead.get());
      ASSERT_EQ(count, expectedCount) << name << " " << round;
      // Goes two slots past the last record: a trailing link marker may have written the first of
      // them, and the other must agree as well.
      for (int k = 0; k <= count + 1; ++k) {
        ASSERT_EQ(tables.links[k], expected.links[k]) << name << " " << round << " " << k;
        ASSERT_EQ(tables.entries[k], expected.entries[k]) << name << " " << round << " " << k;
        ASSERT_EQ(tables.specs[k], expected.specs[k]) << name << " " << round << " " << k;
        ASSERT_EQ(linkRead[k], expectedLinkRead[k]) << name << " " << round << " " << k;
      }
    }
  }
}

// A page with its length ends at its first NUL all the same, wherever that falls in a row: in
// a field, in the bytes a field's end jumps over, behind the row's last field.
TEST(ProductListParser, PageWithItsLengthEndsAtItsFirstNul) {
  const std::string row = ProductRowHtml(ProductRow());
  const std::string page = Page(row + row + row);
  // The rows are equal, so find stops at the first, and adding its length gives the start of the
  // second.
  const size_t secondRow = page.find(row) + row.size();
  for (size_t at = secondRow; at < secondRow + row.size(); ++at) {
    std::string cut = page;
    // Overwrites a byte, so the size passed stays that of the full page and takes in the third
    // row, which must not be read.
    cut[at] = '\0';
    CListTables tables, terminated;
    const int count = ParseProductList(cut.c_str(), cut.size(), tables.links.data(),
                                       tables.entries.data(), tables.specs.data(), nullptr);
    ASSERT_EQ(count, terminated.Parse(cut.c_str())) << at;
    // The second record counts only once the "<" behind its price has been read. A NUL on that
    // very byte still leaves one record, a NUL one byte later gives two.
    ASSERT_EQ(count, at <= secondRow + row.find("</b>" + Cp949("원")) ? 1 : 2) << at;
    EXPECT_EQ(tables.entries, terminated.entries) << at;
    EXPECT_EQ(tables.links, terminated.links) << at;
  }
}

}  // namespace
