/*
 * Feeds ParseVendorPage small HTML pages built from sample rows and checks the vendors it appends
 * to a list. Page wraps rows made by the page_layout helpers in a table, Row fills the three
 * fields the tests vary, and Parse hands the text over as a C string together with a fresh list.
 * The cases go from plain rows through shared codes, skipped name cells and odd prices to markers
 * broken by one byte, overlong fields and a page cut at each possible length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/cp949.h"
#include "tests/support/page_layout.h"
#include "vendor/vendor_page_parser.h"

using page_layout::VendorRow;
using page_layout::VendorRowHtml;
using page_layout::VendorRowWithoutCodeHtml;

namespace {

std::string Page(const std::string& rows) {
  return "<html>\n<body>\n<table>\n" + rows + "</table>\n</body>\n</html>\n";
}

std::vector<CompanyDB> Parse(const std::string& page) {
  std::vector<CompanyDB> list;
  ParseVendorPage(page.c_str(), list);
  return list;
}

// Fields other than these three keep VendorRow's defaults; a test that needs another one, such as
// linkName, sets it on the returned row.
VendorRow Row(const std::string& code, const std::string& name, const std::string& price) {
  VendorRow row;
  row.code = code;
  row.name = name;
  row.price = price;
  return row;
}

TEST(VendorPageParser, VendorRowsGiveNameCodeAndPriceInPageOrder) {
  const std::vector<CompanyDB> list =
      Parse(Page(VendorRowHtml(Row("c101", Cp949("컴퓨존"), "123,000")) +
                 VendorRowHtml(Row("c205", Cp949("아이코다"), "1,234,500"))));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].strCompanyName, Cp949("컴퓨존"));
  EXPECT_EQ(list[0].strCompanyAdr, "c101");
  EXPECT_EQ(list[0].iPrice, 123000);
  EXPECT_EQ(list[1].strCompanyName, Cp949("아이코다"));
  EXPECT_EQ(list[1].strCompanyAdr, "c205");
  EXPECT_EQ(list[1].iPrice, 1234500);
}

TEST(VendorPageParser, PageWithoutVendorsAddsNothing) {
  EXPECT_TRUE(Parse("").empty());
  EXPECT_TRUE(Parse(Page("<tr><td>" + Cp949("판매처가 없습니다") + "</td></tr>")).empty());
}

// The list starts with one blank entry, so the parsed vendor must land at index 1; a parser that
// cleared the list first would leave a size of 1. The code "shop01" is VendorRow's default.
TEST(VendorPageParser, AppendsToTheList) {
  std::vector<CompanyDB> list(1);
  ParseVendorPage(Page(VendorRowHtml(VendorRow())).c_str(), list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].strCompanyAdr, "shop01");
}

// A code stays in force until the next one is read: "Before" precedes any code and gets an empty
// one, while "Second" has none of its own and takes over c7 from "First".
TEST(VendorPageParser, NameCellsAfterOneCodeShareThatCode) {
  const std::vector<CompanyDB> list = Parse(Page(
      VendorRowWithoutCodeHtml(Row("", "Before", "1")) + VendorRowHtml(Row("c7", "First", "10")) +
      VendorRowWithoutCodeHtml(Row("", "Second", "20"))));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].strCompanyAdr, "");
  EXPECT_EQ(list[1].strCompanyAdr, "c7");
  EXPECT_EQ(list[2].strCompanyName, "Second");
  EXPECT_EQ(list[2].strCompanyAdr, "c7");
}

// "Daewoo" is dropped although it is a plain name, because its second byte is an 'a'; "Joongang"
// has an 'o' there and is kept.
TEST(VendorPageParser, NameCellWhoseSecondByteIsAIsPassedOver) {
  VendorRow link = Row("c1", "Linked", "10");
  link.linkName = true;
  const std::vector<CompanyDB> list =
      Parse(Page(VendorRowHtml(link) + VendorRowHtml(Row("c2", "Daewoo", "20")) +
                 VendorRowHtml(Row("c3", "Joongang", "30"))));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].strCompanyName, "Joongang");
}

TEST(VendorPageParser, PriceIsReadWithoutCommasLikeAtoi) {
  struct Case {
    std::string text;
    long long price;
  };
  const Case cases[] = {
      {"123,000", 123000},
      {" \t 42", 42},
      {"+7", 7},
      {"12 34", 12},
      {"9,900" + Cp949("원"), 9900},
      {"", 0},
      {Cp949("품절"), 0},
      // A negative price is no price: it can never lower a total.
      {"-1,500", 0},
      {"-2,147,483,648", 0},
      {"-99,999,999,999,999", 0},
      // Past the int range in full, up to kMaxPrice.
      {"2,147,483,647", 2147483647},
      {"2,147,483,648", 2147483648},
      {"99,999,999,999,999", 99999999999999},
      {"999,999,999,999,999", kMaxPrice},
      {"1,000,000,000,000,000", kMaxPrice},
      {std::string(150, '9'), kMaxPrice},
  };
  // The row must yield a vendor even when its price is empty or not a number, hence the size check
  // before the price. The 150 nines would overflow 64 bits if they were summed up unchecked.
  for (const Case& c : cases) {
    const std::vector<CompanyDB> list = Parse(Page(VendorRowHtml(Row("c1", "Shop", c.text))));
    ASSERT_EQ(list.size(), 1u) << c.text;
    EXPECT_EQ(list[0].iPrice, c.price) << c.text;
  }
}

TEST(VendorPageParser, ByteThatBreaksAMarkerDoesNotStartTheSameMarker) {
  // "ccmpny_c=": the code marker at the second c is not tried; "880'>" likewise.
  std::string html = VendorRowHtml(Row("c2", "Two", "2"));
  // With its own code marker broken, the second row still gives a vendor, but under c1, the last
  // code read.
  html.replace(html.find("cmpny_c="), 8, "ccmpny_c=");
  std::vector<CompanyDB> list = Parse(Page(VendorRowHtml(Row("c1", "One", "1")) + html));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].strCompanyAdr, "c1");

  html = VendorRowHtml(Row("c2", "Two", "2"));
  // Here it is the name cell's marker that breaks, and without a name cell there is no vendor at
  // all.
  html.replace(html.find("80'>"), 4, "880'>");
  EXPECT_TRUE(Parse(Page(html)).empty());
}

// Buffers of 100 and 50 bytes, less the closing NUL, leave 99 and 49. The price must still be
// found behind a name that was cut.
TEST(VendorPageParser, OverlongFieldsAreCutToTheirBuffers) {
  const std::vector<CompanyDB> list =
      Parse(Page(VendorRowHtml(Row(std::string(150, 'c'), std::string(80, 'n'), "1,000"))));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].strCompanyAdr, std::string(99, 'c'));
  EXPECT_EQ(list[0].strCompanyName, std::string(49, 'n'));
  EXPECT_EQ(list[0].iPrice, 1000);
}

// A page cut anywhere gives the vendors that lie wholly before the cut, and never reads
// behind the page's end.
TEST(VendorPageParser, PageCutAtAnyByteGivesTheVendorsBeforeTheCut) {
  VendorRow link = Row("c3", "Linked", "30");
  link.linkName = true;
  const std::string page = Page(VendorRowHtml(Row("c1", Cp949("컴퓨존"), "1,000")) +
                                VendorRowWithoutCodeHtml(Row("", "Sejin", "2,000")) +
                                VendorRowHtml(link) + VendorRowHtml(Row("c4", "Joy", "4,000")));
  const std::vector<CompanyDB> full = Parse(page);
  // Four rows give three vendors, since the linked name is passed over; the cut pages below are
  // measured against this list.
  ASSERT_EQ(full.size(), 3u);

  size_t before = 0;
  for (size_t length = 0; length <= page.size(); ++length) {
    // The buffer is allocated anew at exactly the cut length plus the NUL, so that a memory
    // checker can notice a read even one byte behind the end.
    std::unique_ptr<char[]> buffer(new char[length + 1]);
    page.copy(buffer.get(), length);
    buffer[length] = '\0';
    std::vector<CompanyDB> list;
    ParseVendorPage(buffer.get(), list);
    ASSERT_GE(list.size(), before) << length;
    ASSERT_LE(list.size(), full.size()) << length;
    // A vendor may be missing after a cut but not half read: were "1,000" cut to "1,0" and
    // accepted, the price would be 10 and differ from the full page's.
    for (size_t k = 0; k < list.size(); ++k) {
      ASSERT_EQ(list[k].strCompanyName, full[k].strCompanyName) << length;
      ASSERT_EQ(list[k].strCompanyAdr, full[k].strCompanyAdr) << length;
      ASSERT_EQ(list[k].iPrice, full[k].iPrice) << length;
    }
    // A longer piece of the page may not give fewer vendors than a shorter one. The last pass
    // takes the whole page, so the count must end at the full three.
    before = list.size();
  }
  EXPECT_EQ(before, full.size());
}

}  // namespace
