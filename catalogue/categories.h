// The 14 part categories: names, filter headings, page codes and the controls of each row.
// A category is an index 0..13, which is also its row in the main dialog.
#pragma once

#include <string>

constexpr int kCategoryCount = 14;
constexpr int kMaxProducts = 2000;  // products kept per category

// Page code of each category: the query that follows "cate1=" in a list page request.
extern const std::string g_strCateCode[kCategoryCount];

// Controls of each row, in category order.
extern const int g_iOptionComboID[kCategoryCount];   // filter combo
extern const int g_iSearchButtonID[kCategoryCount];  // "검색"
extern const int g_iProductComboID[kCategoryCount];  // products found
extern const int g_iInfoButtonID[kCategoryCount];    // "정보"

// Name as the find-category combo shows it (CP949), e.g. "메인보드".
const std::string& CategoryName(int category);

// The category whose row holds this control, or -1.
int CategoryOfProductCombo(int controlId);
int CategoryOfSearchButton(int controlId);
int CategoryOfInfoButton(int controlId);
