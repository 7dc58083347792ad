#include "net/list_page_end.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/categories.h"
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

TEST(ListPageEnd, AWholePageEndsWithItsDocumentsEnd) {
  struct {
    const char* what;
    std::string page;
    bool bWhole;
  } cases[] = {
      {"our fixture", PageWithRows(2), true},
      {"upper case and blanks behind", "<HTML>x</HTML>\r\n\t \n", true},
      {"mixed case", "</Html>", true},
      {"nothing but the end", "</html>", true},
      {"empty", "", false},
      {"blanks only", " \r\n", false},
      {"stops in a row", PageWithRows(2).substr(0, 500), false},
      {"stops in the end tag", "<html></htm", false},
      {"text after the end", "</html>\n<tr>", false},
      {"a NUL after the end", std::string("</html>\0", 8), false},
  };
  for (const auto& each : cases)
    EXPECT_EQ(EndsAsWholeListPage(each.page), each.bWhole) << each.what;
}

TEST(ListPageEnd, SaysWhyAListIsNotWhole) {
  const std::string whole = PageWithRows(3);
  EXPECT_FALSE(ListNotWhole(whole, kUrl, false, 3));
  const std::optional<CError> cut = ListNotWhole(whole.substr(0, 900), kUrl, false, 1);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->kind, EErrorKind::CutShort);
  EXPECT_EQ(cut->reason.rfind(kUrl + ": ", 0), 0u) << cut->reason;
  EXPECT_TRUE(ListNotWhole(whole, kUrl, true, 3)) << "cut at the page limit";
  EXPECT_FALSE(ListNotWhole("", kUrl, false, 0)) << "an answer without a body lists nothing";
  EXPECT_TRUE(ListNotWhole(" \r\n", kUrl, false, 0)) << "a body that is not a page";
  // All the rows a category keeps, whole: more rows than that are not.
  EXPECT_FALSE(ListNotWhole(PageWithRows(kMaxProducts), kUrl, false, kMaxProducts));
  EXPECT_TRUE(ListNotWhole(PageWithRows(kMaxProducts + 1), kUrl, false, kMaxProducts));
}

}  // namespace
