/*
 * Builds the sort combo's texts and the list request, which share one numbering: position n shows
 * entry n of the combo and sends code n - 1 of the table.
 */
#include "catalogue/sort_orders.h"

#include "catalogue/categories.h"
#include "platform/text/cp949.h"

// The fifth code stands for position 5, the combo's dashed divider, and keeps the codes behind it
// in step: position 6 reads entry 5, "1&sort_type=0".
const std::string g_strSortCode[kSortCodeCount] = {
    "4&sort_type=1", "1&sort_type=1", "2&sort_type=1", "3&sort_type=1", "",
    "1&sort_type=0", "2&sort_type=0", "3&sort_type=0",
};

namespace {
const char kListPathStart[] = "/price_left.html?pc=pc&cate1=";
const char kSortBlockHead[] =
    "&cate3=0&cate4=0&depth=2&sel_maker=&disp=LIST&shot=N&dica=&Ca_ram=&sort_item=";
const char kSortBlockTail[] =
    "&page=1&pageList=&topposition=&display=&combocount=9&srchProdKeyword="
    "&SearchCombo_0=3143%5E%5E&SearchCombo_1=3140%5E%5E&SearchCombo_2=3142%5E%5E"
    "&SearchCombo_3=6412%5E%5E&SearchCombo_4=3144%5E%5E&SearchCombo_5=3150%5E%5E"
    "&SearchCombo_6=3155%5E%5E&SearchCombo_7=3154%5E%5E&SearchCombo_8=3146%5E%5E";
}  // namespace

// Converted to CP949 once, at the first call; later calls return the same list.
const std::vector<std::string>& SortEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> built;
    for (const char* text :
         {"---정렬 방법------", "인기순(높음▲)", "등록순(높음▲)", "업체수(높음▲)", "가격순(높음▲)",
          "------------------", "등록순(낮음▼)", "업체수(낮음▼)", "가격순(낮음▼)"})
      built.push_back(Cp949(text));
    return built;
  }();
  return entries;
}

std::string ListPagePath(int category, int sortPosition) {
  std::string path = kListPathStart + g_strCateCode[category];
  if (sortPosition > 0 && sortPosition <= kSortCodeCount)
    path += kSortBlockHead + g_strSortCode[sortPosition - 1] + kSortBlockTail;
  return path;
}
