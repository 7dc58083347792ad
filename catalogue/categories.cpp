#include "catalogue/categories.h"

#include <algorithm>
#include <array>

#include "platform/text/cp949.h"

const std::string g_strCateCode[kCategoryCount] = {
    "861&cate2=873", "861&cate2=875", "861&cate2=876", "861&cate2=874", "861&cate2=879",
    "861&cate2=880", "861&cate2=882&display=display", "861&cate2=877", "861&cate2=878",
    "863&cate2=890", "863&cate2=891", "861&cate2=881", "861&cate2=902",
    "861&cate2=883&display=display",
};

const int g_iOptionComboID[kCategoryCount] = {1048, 1049, 1051, 1052, 1053, 1054, 1055,
                                              1056, 1057, 1058, 1059, 1060, 1061, 1062};
const int g_iSearchButtonID[kCategoryCount] = {1008, 1010, 1012, 1016, 1020, 1022, 1024,
                                               1026, 1028, 1030, 1032, 1034, 1036, 1035};
const int g_iProductComboID[kCategoryCount] = {1009, 1011, 1013, 1015, 1017, 1019, 1021,
                                               1023, 1025, 1027, 1029, 1031, 1033, 1037};
const int g_iInfoButtonID[kCategoryCount] = {1038, 1040, 1041, 1042, 1043, 1045, 1046,
                                             1047, 1065, 1075, 1067, 1068, 1070, 1069};

const std::string& CategoryName(int category) {
  static const std::array<std::string, kCategoryCount> names = [] {
    const char* utf8[kCategoryCount] = {"CPU",       "메인보드", "그래픽카드", "램",
                                        "케이스",    "파워",     "CRT모니터",  "하드디스크",
                                        "시디룸",    "사운드카드", "스피커",   "키보드",
                                        "마우스",    "LCD모니터"};
    std::array<std::string, kCategoryCount> built;
    for (int c = 0; c < kCategoryCount; ++c) built[c] = K(utf8[c]);
    return built;
  }();
  return names.at(category);
}

namespace {
int IndexOf(const int (&ids)[kCategoryCount], int controlId) {
  const int* hit = std::find(std::begin(ids), std::end(ids), controlId);
  return hit == std::end(ids) ? -1 : static_cast<int>(hit - std::begin(ids));
}
}  // namespace

int CategoryOfProductCombo(int controlId) { return IndexOf(g_iProductComboID, controlId); }
int CategoryOfSearchButton(int controlId) { return IndexOf(g_iSearchButtonID, controlId); }
int CategoryOfInfoButton(int controlId) { return IndexOf(g_iInfoButtonID, controlId); }
