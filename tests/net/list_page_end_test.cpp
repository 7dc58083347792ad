/*
 * Checks how a fetched page is judged complete before its rows are believed. Pages are built from
 * the shared layout helpers, then cut, extended or given a NUL, and passed on with a flag for a
 * page cut at the size limit and, for lists, a record count. An empty optional means the page is
 * whole; otherwise the error carries the NotWhole kind and a reason that opens with the address.
 * List pages are judged by their closing html tag and count, product pages by their vendor rows.
 */
#include "net/list_page_end.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/categories.h"
#include "catalogue/list_page_layout.h"
#include "tests/support/page_layout.h"

namespace {

const std::string kUrl = "http://127.0.0.1:8949/price_left.html?pc=pc&cate1=873";

std::string Rows(int count) {
  std::string rows;
  for (int j = 0; j < count; ++j) rows += page_layout::ProductRowHtml({});
  return rows;
}

std::string PageWithRows(int count) {
  return page_layout::ListPageHead() + Rows(count) + page_layout::ListPageTail();
}

// Whole when the document's end stands behind the last record, whatever follows it.
TEST(ListPageEnd, AWholePageHasItsDocumentsEndBehindItsLastRecord) {
  // Has to be longer than 500 bytes: substr hands back the whole string when asked for more, and
  // the case that stops in a row would then hold a complete page.
  const std::string page = PageWithRows(2);
  struct {
    const char* what;
    std::string page;
    bool whole;
  } cases[] = {
      {"our fixture", page, true},
      {"upper case and blanks behind", "<HTML>x</HTML>\r\n\t \n", true},
      {"mixed case", "</Html>", true},
      {"nothing but the end", "</html>", true},
      {"a comment behind the end", page + "<!-- 0.031s -->\n", true},
      {"a script behind the end", page + "<script src=\"/ad.js\"></script>", true},
      {"text and a tag behind the end", "</html>\n<tr>", true},
      {"empty", "", false},
      {"blanks only", " \r\n", false},
      {"stops in a row", page.substr(0, 500), false},
      {"stops in the end tag", "<html></htm", false},
      {"the end before the last record", "</html>" + Rows(1), false},
  };
  for (const auto& each : cases)
    EXPECT_EQ(EndsAfterLastRecord(each.page, list_page::kNameMarker), each.whole) << each.what;
}

TEST(ListPageEnd, SaysWhyAListIsNotWhole) {
  const std::string whole = PageWithRows(3);
  EXPECT_FALSE(ListNotWhole(whole, kUrl, false, 3));
  // The count is given by hand, not parsed from the cut page, so the missing end alone has to make
  // the page not whole.
  const std::optional<CError> cut = ListNotWhole(whole.substr(0, 900), kUrl, false, 1);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->kind, EErrorKind::NotWhole);
  EXPECT_EQ(cut->reason.rfind(kUrl + ": ", 0), 0u) << cut->reason;
  EXPECT_TRUE(ListNotWhole(whole, kUrl, true, 3)) << "cut at the page limit";
  EXPECT_FALSE(ListNotWhole("", kUrl, false, 0)) << "an answer without a body lists nothing";
  EXPECT_TRUE(ListNotWhole(" \r\n", kUrl, false, 0)) << "a body that is not a page";
  // All the rows a category keeps, whole: more rows than that are not.
  EXPECT_FALSE(ListNotWhole(PageWithRows(kMaxProducts), kUrl, false, kMaxProducts));
  EXPECT_TRUE(ListNotWhole(PageWithRows(kMaxProducts + 1), kUrl, false, kMaxProducts));
}

// A NUL ends what the parsers read: the page is not whole, wherever the NUL stands.
TEST(ListPageEnd, ANulInsideIsNotWhole) {
  const std::string whole = PageWithRows(3);
  for (size_t at : {size_t{0}, whole.size() / 2, whole.size() - 3}) {
    std::string page = whole;
    // Inserted, not written over a byte, so the page keeps all its own bytes and the NUL is the
    // only thing wrong with it.
    page.insert(at, 1, '\0');
    const std::optional<CError> cut = ListNotWhole(page, kUrl, false, 1);
    ASSERT_TRUE(cut) << at;
    EXPECT_NE(cut->reason.find("NUL byte at byte " + std::to_string(at)), std::string::npos)
        << cut->reason;
  }
}

TEST(ListPageEnd, AProductPageIsWholeByItsVendorRows) {
  std::string rows;
  for (const char* name : {"A", "B", "C"}) rows += page_layout::VendorRowHtml({.name = name});
  const std::string whole = "<html><table>" + rows + "</table></html>";
  EXPECT_FALSE(ProductPageNotWhole(whole, kUrl, false));
  EXPECT_FALSE(ProductPageNotWhole(whole + "\n<!-- 12ms -->\n<script></script>", kUrl, false));
  EXPECT_FALSE(ProductPageNotWhole("", kUrl, false)) << "an empty page: a product without vendors";
  EXPECT_TRUE(ProductPageNotWhole(whole, kUrl, true)) << "cut at the page limit";
  // The closing table and html tags take 15 bytes, so dropping 20 also takes the last 5 bytes of
  // the vendor rows.
  EXPECT_TRUE(ProductPageNotWhole(whole.substr(0, whole.size() - 20), kUrl, false));
  // Added as a char, the NUL becomes part of the string; as a string literal it would add nothing.
  EXPECT_TRUE(ProductPageNotWhole(whole.substr(0, 40) + '\0' + whole.substr(40), kUrl, false));
  const std::optional<CError> cut = ProductPageNotWhole(whole.substr(0, 100), kUrl, false);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->kind, EErrorKind::NotWhole);
  EXPECT_EQ(cut->reason, kUrl + ": the page stops before its end");
}

}  // namespace
