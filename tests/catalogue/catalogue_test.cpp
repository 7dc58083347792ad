/*
 * Checks the catalogue's fixed tables and the small functions that read them, from the filter
 * lists and category records to the list page path, the entry columns and the text store. Each
 * test compares what an accessor returns with values written out here, so a deliberate change to a
 * table has to be made in both places. The category index ties the tables together: the same
 * number selects a record, its filter list and its page code. The lists hold CP949 text, so Korean
 * expectations pass through Cp949 first, while the records' own names are compared unconverted.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "catalogue/categories.h"
#include "catalogue/category_texts.h"
#include "catalogue/entry_layout.h"
#include "catalogue/filter_lists.h"
#include "catalogue/sort_orders.h"
#include "platform/text/cp949.h"

namespace {
const std::string kStart = "/price_left.html?pc=pc&cate1=";
// Ends in "sort_item=" because the sort code follows directly and brings its own "&sort_type=", as
// in "3&sort_type=1".
const std::string kHead =
    "&cate3=0&cate4=0&depth=2&sel_maker=&disp=LIST&shot=N&dica=&Ca_ram=&sort_item=";
const std::string kTail =
    "&page=1&pageList=&topposition=&display=&combocount=9&srchProdKeyword=&SearchCombo_0="
    "3143%5E%5E&SearchCombo_1=3140%5E%5E&SearchCombo_2=3142%5E%5E&SearchCombo_3=6412%5E%5E"
    "&SearchCombo_4=3144%5E%5E&SearchCombo_5=3150%5E%5E&SearchCombo_6=3155%5E%5E"
    "&SearchCombo_7=3154%5E%5E&SearchCombo_8=3146%5E%5E";
}  // namespace

TEST(FilterLists, EveryListHasItsEntriesWithItsHeadingFirst) {
  // The sizes count the heading too: 20 for the CPU list is one heading and 19 entries.
  const int sizes[] = {20, 23, 129, 21, 29, 20, 8, 44, 23, 16, 17, 16, 27, 38};
  const char* headings[] = {"------CPU----------", "----메인보드-------", "---그래픽카드------",
                            "-------램----------", "-----케이스--------", "------파워---------",
                            "----CRT모니터------", "---하드디스크------", "-----시디룸--------",
                            "---사운드카드------", "-----스피커--------", "-----키보드--------",
                            "-----마우스--------", "----LCD모니터------"};
  // Both arrays are indexed by category, so a category added without a row here stops the build
  // instead of reading past the end.
  static_assert(std::size(sizes) == kCategoryCount && std::size(headings) == kCategoryCount);
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    // Asserted, not just expected, because the next line reads entry 0, which an empty list does
    // not have.
    ASSERT_EQ(FilterList(c).size(), static_cast<size_t>(sizes[c]));
    EXPECT_EQ(FilterList(c)[0], Cp949(headings[c]));
    // A '?' is what a character with no CP949 form commonly turns into. The byte search cannot hit
    // half of a Korean character, since CP949 trail bytes start at 0x41.
    for (const std::string& entry : FilterList(c)) EXPECT_EQ(entry.find('?'), std::string::npos);
  }
}

TEST(FilterLists, EntriesStandWhereTheListsPutThem) {
  EXPECT_EQ(FilterList(kMemory)[6], Cp949("----사용 환경--------"));
  EXPECT_EQ(FilterList(kCase)[6], Cp949("케비넷"));
  // The same text stands twice in this list, at 6 and 20, so the text alone does not tell which
  // entry is meant.
  EXPECT_EQ(FilterList(kCase)[20], Cp949("케비넷"));
  EXPECT_EQ(FilterList(kMainboard)[22], Cp949("DVI + D-SUB"));
  EXPECT_EQ(FilterList(kGraphicsCard)[128], Cp949("기타"));
  EXPECT_EQ(FilterList(kOpticalDrive)[8], Cp949("DVD±RW"));
  EXPECT_EQ(FilterList(kLcdMonitor)[37], Cp949("2560x1600"));
  // The eleven entries after the heading must be the same text in both lists.
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(FilterList(kCpu)[i], FilterList(kMainboard)[i]);
}

TEST(Categories, EachNamedIndexHoldsItsRecord) {
  const struct {
    ECategory category;
    const char* name;
  } rows[] = {{kCpu, "CPU"},
              {kMainboard, "메인보드"},
              {kGraphicsCard, "그래픽카드"},
              {kMemory, "램"},
              {kCase, "케이스"},
              {kPower, "파워"},
              {kCrtMonitor, "CRT모니터"},
              {kHardDisk, "하드디스크"},
              {kOpticalDrive, "시디룸"},
              {kSoundCard, "사운드카드"},
              {kSpeaker, "스피커"},
              {kKeyboard, "키보드"},
              {kMouse, "마우스"},
              {kLcdMonitor, "LCD모니터"}};
  static_assert(std::size(rows) == kCategoryCount);
  for (const auto& row : rows) EXPECT_STREQ(Category(row.category).name, row.name) << row.category;
}

TEST(FindCategories, HeadingThenTheCategoryNamesInOrder) {
  const auto& entries = FindCategoryEntries();
  ASSERT_EQ(entries.size(), 1u + kCategoryCount);
  EXPECT_EQ(entries[0], Cp949("----★검색★------"));
  // The heading takes entry 0, so category c stands at 1 + c. "CPU" needs no conversion because
  // ASCII has the same bytes in CP949.
  EXPECT_EQ(entries[1 + kCpu], "CPU");
  EXPECT_EQ(entries[1 + kGraphicsCard], Cp949("그래픽카드"));
  EXPECT_EQ(entries[1 + kLcdMonitor], Cp949("LCD모니터"));
}

TEST(SortOrders, EntriesAndCodesLineUp) {
  ASSERT_EQ(SortEntries().size(), 9u);
  EXPECT_EQ(SortEntries()[0], Cp949("---정렬 방법------"));
  EXPECT_EQ(SortEntries()[5], "------------------");
  EXPECT_EQ(SortEntries()[8], Cp949("가격순(낮음▼)"));
  // The codes have no slot for the heading, so entry n goes with code n - 1: entry 8, price
  // ascending, has code 7, and the separator at entry 5 has the empty code 4.
  EXPECT_EQ(g_strSortCode[0], "4&sort_type=1");
  EXPECT_EQ(g_strSortCode[4], "");
  EXPECT_EQ(g_strSortCode[7], "3&sort_type=0");
}

// Sort 0 is the heading and leaves the whole sort block out. Sort 5, the separator, still writes
// the block, with nothing after "sort_item=". Sort 4 takes code 3, "3&sort_type=1", between kHead
// and kTail.
TEST(ListPagePath, ShortFormWithoutASortAndTheSortBlockWithOne) {
  struct Case {
    int category, sort;
    std::string expected;
  } cases[] = {
      {0, 0, kStart + "861&cate2=873"},
      {3, 0, kStart + "861&cate2=874"},
      {12, 0, kStart + "861&cate2=902"},
      {0, 4, kStart + "861&cate2=873" + kHead + "3&sort_type=1" + kTail},
      {0, 5, kStart + "861&cate2=873" + kHead + kTail},
      {0, 8, kStart + "861&cate2=873" + kHead + "3&sort_type=0" + kTail},
      {13, 1, kStart + "861&cate2=883&display=display" + kHead + "4&sort_type=1" + kTail},
      {9, 0, kStart + "863&cate2=890"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.sort);
    EXPECT_EQ(ListPagePath(c.category, c.sort), c.expected);
  }
}

TEST(Categories, RowControlsMapBackToTheirCategory) {
  EXPECT_EQ(CategoryOfProductCombo(1037), 13);
  // 1035 is a control of row 13, but its search button, so the product combo lookup must answer
  // -1.
  EXPECT_EQ(CategoryOfProductCombo(1035), -1);
  EXPECT_EQ(CategoryOfSearchButton(1035), 13);
  EXPECT_EQ(CategoryOfSearchButton(1036), 12);
  EXPECT_EQ(CategoryOfInfoButton(1075), 9);
  EXPECT_EQ(CategoryOfInfoButton(1069), 13);
  EXPECT_EQ(CategoryName(kCrtMonitor), Cp949("CRT모니터"));
}

// What a newly added record must hold for every view of it to work: its heading names it, its
// label fills the report's column, and no control of its row is another row's.
TEST(Categories, EveryRecordIsWholeAndItsControlsAreItsOwn) {
  // Gathers the control numbers across all categories; a failed insert means that two controls
  // share a number.
  std::set<int> controls;
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    const CCategory& category = Category(c);
    EXPECT_NE(FilterList(c)[0].find(CategoryName(c)), std::string::npos);
    // Counted in bytes after conversion, where a Korean character takes two.
    EXPECT_EQ(Cp949(category.reportLabel).size(), 12u);
    EXPECT_EQ(g_strCateCode[c], category.pageCode);
    for (int id :
         {category.filterCombo, category.searchButton, category.productCombo, category.infoButton})
      EXPECT_TRUE(controls.insert(id).second) << id;
  }
  // kCategoryCount is the first index past the last record.
  EXPECT_THROW(Category(kCategoryCount), std::out_of_range);
  EXPECT_THROW(Category(-1), std::out_of_range);
}

// The parser copies the column texts by the layout's widths and fills digits in at its offsets:
// a text of another width would shift the name and every later column.
TEST(EntryLayout, ColumnTextsFillTheirColumnsAroundBlankFields) {
  const CEntryColumnTexts& columns = EntryColumnTexts();
  EXPECT_EQ(columns.strDate, Cp949("[0 년_  월] "));
  EXPECT_EQ(columns.strDate.size(), kEntryDateColumns);
  for (const std::string* count : {&columns.count, &columns.noCount}) {
    EXPECT_EQ(count->size(), kEntryCountColumns);
  }
  // The field offset counts from the start of the entry, so the column's own offset is taken off
  // to find the field within the column text.
  EXPECT_EQ(columns.count.substr(kCountFieldOffset - kEntryCountOffset, kCountFieldLength), "   ");
  for (const std::string* price : {&columns.price, &columns.noPrice, &columns.tenMillion}) {
    EXPECT_EQ(price->size(), kEntryPriceColumns);
    EXPECT_EQ(price->back(), ' ');  // the blank before the name
  }
  EXPECT_EQ(columns.price.substr(kPriceFieldOffset - kEntryPriceOffset, kPriceFieldLength),
            std::string(kPriceFieldLength, ' '));
  EXPECT_EQ(kEntryNameOffset, 30u);
}

// A category's texts are made when first reached, all empty, and stay where they are: a list
// showing them keeps pointing at them, also after the texts are cleared.
TEST(CategoryTexts, ACategoryIsMadeWhenReachedAndStaysPut) {
  CCategoryTexts texts;
  std::string* cpus = texts[kCpu];
  EXPECT_EQ(texts[kCpu], cpus);
  EXPECT_TRUE(cpus[kMaxProducts - 1].empty());
  // The slot gets a text first, so that Clear has something to empty.
  cpus[1999] = std::string(40, 'x');
  texts[kLcdMonitor][0] = "mouse";
  texts.Clear();
  EXPECT_EQ(texts[kCpu], cpus);
  EXPECT_TRUE(cpus[1999].empty());
  EXPECT_TRUE(texts[kLcdMonitor][0].empty());
  // Neighbouring categories must not share an array.
  EXPECT_NE(texts[kPower], texts[kCrtMonitor]);
}
