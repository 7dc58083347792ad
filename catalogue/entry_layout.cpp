#include "catalogue/entry_layout.h"

#include "platform/text/cp949.h"

namespace {

CEntryColumnTexts MakeColumnTexts() {
  CEntryColumnTexts texts;
  texts.strDate = K("[0 년_  월] ");
  texts.strCount = "[   ] ";
  texts.strNoCount = "[NOT] ";
  texts.strPrice = "[         ] ";
  texts.strNoPrice = K("[가격 예정] ");
  texts.strTenMillion = K("[천만원 대] ");
  return texts;
}

}  // namespace

const CEntryColumnTexts& EntryColumnTexts() {
  static const CEntryColumnTexts texts = MakeColumnTexts();
  return texts;
}
