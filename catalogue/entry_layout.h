// The entry text: the line the list parser makes of a product row, which the product combos
// show and the saved list and the quotation report read back. Fixed columns, then the name,
// in CP949 bytes ("년" and "월" take two bytes each):
//
//   [yy년_mm월] [ccc] [ppppppppp] name
//   0           12    18          30
#pragma once

#include <cstddef>
#include <string>

// "[yy년_mm월] ": the year's two digits at 1 and 2, the month's at 6 and 7.
constexpr size_t kEntryDateOffset = 0;
constexpr size_t kEntryDateColumns = 12;
constexpr size_t kEntryYearOffset = kEntryDateOffset + 1;
constexpr size_t kEntryMonthOffset = kEntryDateOffset + 6;

// "[ccc] ": the vendor count, right-aligned in its three bytes.
constexpr size_t kEntryCountOffset = kEntryDateOffset + kEntryDateColumns;
constexpr size_t kEntryCountColumns = 6;
constexpr size_t kCountFieldOffset = kEntryCountOffset + 1;
constexpr size_t kCountFieldLength = 3;

// "[ppppppppp] ": the price field, the lowest price right-aligned in its nine bytes.
constexpr size_t kEntryPriceOffset = kEntryCountOffset + kEntryCountColumns;
constexpr size_t kEntryPriceColumns = 12;
constexpr size_t kPriceFieldOffset = kEntryPriceOffset + 1;
constexpr size_t kPriceFieldLength = 9;
// A price as wide as "10,000,000" does not fit the field and is shown as "천만원 대".
constexpr size_t kTenMillionPriceWidth = kPriceFieldLength + 1;

// The name, behind the blank that ends the price column.
constexpr size_t kEntryFixedColumns = kEntryPriceOffset + kEntryPriceColumns;
constexpr size_t kEntryNameOffset = kEntryFixedColumns;

// The columns as the list parser starts them before it fills in the digits (CP949).
struct CEntryColumnTexts {
  std::string strDate;     // "[0 년_  월] "
  std::string count;       // "[   ] "
  std::string noCount;     // "[NOT] ": no vendor sells the product
  std::string price;       // "[         ] "
  std::string noPrice;     // "[가격 예정] ": not on sale yet
  std::string tenMillion;  // "[천만원 대] "
};

const CEntryColumnTexts& EntryColumnTexts();
