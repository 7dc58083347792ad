// The part categories. A category is an index below kCategoryCount, which is also its row in the
// main dialog, and everything that is per category stands in its one record (categories.cpp):
// name, page code, the row's controls, the filter list and the report's label. The tables below,
// and the filter lists, the find-category entries and the report's labels, are views of those
// records. Code that means one row names it (kMainboard), never its number.
#pragma once

#include <array>
#include <span>
#include <string>

// The categories in row order, each the index of its record.
enum ECategory : int {
  kCpu,
  kMainboard,
  kGraphicsCard,
  kMemory,
  kCase,
  kPower,
  kCrtMonitor,
  kHardDisk,
  kOpticalDrive,
  kSoundCard,
  kSpeaker,
  kKeyboard,
  kMouse,
  kLcdMonitor,
};
// Every table that has a place per category is this long; categories.cpp holds one record per
// name above.
constexpr int kCategoryCount = kLcdMonitor + 1;
constexpr int kMaxProducts = 2000;  // products kept per category

// One category. Texts are UTF-8 here; the views hand them out in CP949.
struct CCategory {
  const char* name;      // as the find-category combo shows it, e.g. "메인보드"
  const char* pageCode;  // the query that follows "cate1=" in a list page request
  // The row's controls, left to right.
  int filterCombo;
  int searchButton;
  int productCombo;
  int infoButton;
  std::span<const char* const> filters;  // the filter combo's entries; entry 0 is the heading
  const char* reportLabel;               // the first column of the quotation report, 12 bytes
};

// The record of a category (out of range throws std::out_of_range).
const CCategory& Category(int category);

// Page code of each category: the query that follows "cate1=" in a list page request.
extern const std::array<std::string, kCategoryCount> g_strCateCode;

// Controls of each row, in category order.
extern const std::array<int, kCategoryCount> g_iOptionComboID;   // filter combo
extern const std::array<int, kCategoryCount> g_searchButtonID;   // "검색"
extern const std::array<int, kCategoryCount> g_iProductComboID;  // products found
extern const std::array<int, kCategoryCount> g_infoButtonID;     // "정보"

// Name as the find-category combo shows it (CP949), e.g. "메인보드".
const std::string& CategoryName(int category);

// The category whose row holds this control, or -1.
int CategoryOfProductCombo(int controlId);
int CategoryOfSearchButton(int controlId);
int CategoryOfInfoButton(int controlId);
