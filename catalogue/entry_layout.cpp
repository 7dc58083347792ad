/*
 * Builds the column templates on first use and returns the same read-only set afterwards.
 */
#include "catalogue/entry_layout.h"

#include "platform/text/cp949.h"

namespace {

CEntryColumnTexts MakeColumnTexts() {
  CEntryColumnTexts texts;
  texts.strDate = Cp949("[0 년_  월] ");
  texts.count = "[   ] ";
  texts.noCount = "[NOT] ";
  texts.price = "[         ] ";
  // In CP949 bytes 1+4+1+4+1+1 = 12, exactly kEntryPriceColumns.
  texts.noPrice = Cp949("[가격 예정] ");
  texts.tenMillion = Cp949("[천만원 대] ");
  return texts;
}

}  // namespace

const CEntryColumnTexts& EntryColumnTexts() {
  static const CEntryColumnTexts texts = MakeColumnTexts();
  return texts;
}
