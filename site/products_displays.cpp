// CRT and LCD monitors.
#include <algorithm>
#include <string>
#include <vector>

#include "site/bundled_products.h"

namespace {

// One row per model, filled by position; AddCrt turns it into one or two products. A new member
// should go to the end with a default, so that the existing rows keep their meaning.
struct CCrt {
  int inches;
  const char* maker;
  const char* model;
  const char* tube;  // "완전평면", "평면", "트리니트론"
  // Holds the bare value with its unit; AddCrt puts the label in front, as it does for the
  // resolution.
  const char* pitch;
  const char* resolution;
  // Price and popularity are those of the first colour; the second is worked out from them.
  int year, month, iPrice, popularity;
  // False does not mean that the colour is unknown: such a model is listed as ivory in its fields,
  // but its name does not mention it.
  bool twoColours = false;
};

// clang-format off
const CCrt kCrts[] = {
    {15, "삼성전자", "싱크마스터 591S", "완전평면", "0.23mm", "1280x1024", 2002, 3, 89000, 14, true},
    {15, "LG전자", "플래트론 F500P", "완전평면", "0.24mm", "1280x1024", 2002, 6, 92000, 8},
    {15, "비티씨", "매직뷰 515", "평면", "0.28mm", "1024x768", 2001, 9, 69000, 4},
    {15, "삼성전자", "싱크마스터 551S", "완전평면", "0.23mm", "1280x1024", 2003, 2, 94000, 6},
    {16, "LG전자", "플래트론 F600P", "완전평면", "0.24mm", "1280x1024", 2002, 9, 108000, 3},
    {16, "현대이미지퀘스트", "V570", "평면", "0.26mm", "1280x1024", 2002, 2, 98000, 2},
    {17, "삼성전자", "싱크마스터 793MB", "완전평면", "0.20mm", "1280x1024", 2005, 3, 138000, 40, true},
    {17, "삼성전자", "싱크마스터 795MB", "완전평면", "0.20mm", "1280x1024", 2005, 8, 148000, 34, true},
    {17, "삼성전자", "싱크마스터 797MB", "완전평면", "0.20mm", "1280x1024", 2006, 2, 152000, 36, true},
    {17, "삼성전자", "싱크마스터 793DF", "완전평면", "0.20mm", "1280x1024", 2004, 6, 132000, 22},
    {17, "LG전자", "플래트론 F700P", "완전평면", "0.24mm", "1600x1200", 2003, 4, 158000, 24, true},
    {17, "LG전자", "플래트론 F720P", "완전평면", "0.24mm", "1600x1200", 2004, 5, 162000, 20, true},
    {17, "LG전자", "플래트론 T730SH", "완전평면", "0.20mm", "1280x1024", 2005, 1, 142000, 16},
    {17, "LG전자", "플래트론 F700B", "완전평면", "0.24mm", "1280x1024", 2005, 6, 146000, 12, true},
    {17, "뷰소닉", "E71f+", "완전평면", "0.25mm", "1280x1024", 2005, 2, 152000, 6},
    {17, "비티씨", "매직뷰 717", "평면", "0.25mm", "1280x1024", 2004, 7, 118000, 5},
    {17, "뷰소닉", "E70f+", "완전평면", "0.25mm", "1280x1024", 2004, 9, 148000, 8},
    {17, "뷰소닉", "G75f", "평면", "0.25mm", "1600x1200", 2003, 2, 168000, 5},
    {17, "현대이미지퀘스트", "Q770", "완전평면", "0.25mm", "1280x1024", 2004, 3, 128000, 10},
    {17, "소니", "트리니트론 G220", "트리니트론", "0.24mm", "1600x1200", 2001, 11, 298000, 4},
    {18, "삼성전자", "싱크마스터 800IFT", "완전평면", "0.22mm", "1600x1200", 2003, 10, 238000, 3},
    {18, "뷰소닉", "PF815", "완전평면", "0.25mm", "1600x1200", 2002, 5, 262000, 2},
    {19, "삼성전자", "싱크마스터 997MB", "완전평면", "0.20mm", "1600x1200", 2005, 6, 228000, 26, true},
    {19, "삼성전자", "싱크마스터 997DF", "완전평면", "0.20mm", "1600x1200", 2004, 9, 218000, 14},
    {19, "LG전자", "플래트론 F900P", "완전평면", "0.24mm", "1600x1200", 2003, 6, 248000, 16, true},
    {19, "LG전자", "플래트론 915FT", "완전평면", "0.24mm", "1600x1200", 2002, 8, 238000, 8},
    {19, "LG전자", "플래트론 F920B", "완전평면", "0.24mm", "1600x1200", 2005, 9, 252000, 8},
    {19, "삼성전자", "싱크마스터 955DF", "완전평면", "0.20mm", "1600x1200", 2003, 5, 232000, 6},
    {19, "뷰소닉", "G90fB", "평면", "0.25mm", "1600x1200", 2003, 11, 258000, 6},
    {19, "현대이미지퀘스트", "Q995", "완전평면", "0.25mm", "1600x1200", 2004, 2, 218000, 8},
    {20, "뷰소닉", "P810", "평면", "0.25mm", "1600x1200", 2002, 3, 398000, 2},
    {20, "소니", "트리니트론 GDM-F400", "트리니트론", "0.24mm", "1600x1200", 2001, 5, 468000, 2},
    {21, "삼성전자", "싱크마스터 1100MB", "완전평면", "0.20mm", "2048x1536", 2004, 4, 468000, 6},
    {21, "LG전자", "플래트론 F1000P", "완전평면", "0.24mm", "2048x1536", 2003, 9, 498000, 4},
    {21, "뷰소닉", "P220f", "완전평면", "0.25mm", "2048x1536", 2003, 6, 532000, 3},
    {21, "소니", "트리니트론 GDM-F520", "트리니트론", "0.22mm", "2048x1536", 2002, 2, 1380000, 2},
};
// clang-format on

void AddCrt(CBundledProductList& list, const CCrt& crt) {
  // The order matters: index 0 is the colour at the row's own price, index 1 the dearer and less
  // popular one.
  const char* colours[] = {"아이보리", "블랙"};
  // A model with one colour runs through once with c = 0, so the surcharge and the deduction below
  // come to nothing for it.
  for (int c = 0; c < (crt.twoColours ? 2 : 1); ++c) {
    // Used in the name and as the first field, so the two always agree: 17 gives "17인치".
    std::string inches = std::to_string(crt.inches) + "인치";
    CBundledProduct product;
    // The colour is named just when there are two, as it is then the one thing that keeps the
    // names of the two products apart. Otherwise an empty string takes its place.
    product.name =
        Words({crt.maker, crt.model, crt.twoColours ? colours[c] : "", Concat({"(", inches, ")"})});
    // Seven fields by position. Label and value are joined through std::string, because two
    // character pointers cannot be added.
    product.fields = {inches,
                      crt.tube,
                      "도트피치 " + std::string(crt.pitch),
                      "최대 " + std::string(crt.resolution),
                      "85Hz",
                      crt.twoColours ? colours[c] : "아이보리",
                      "틸트 스탠드"};
    product.year = crt.year;
    product.month = crt.month;
    // The black variant costs 3000 more: a model at 138000 is listed at 138000 in ivory and 141000
    // in black.
    product.iPrice = crt.iPrice + c * 3000;
    // The black variant ranks 8 lower, so 40 becomes 32. The floor of 1 guards rows with a low
    // value; the lowest one with two colours in the table is 12, which gives 4.
    product.popularity = std::max(1, crt.popularity - 8 * c);
    // The product is built anew in each round, so giving up its contents here costs nothing.
    list.Add(std::move(product));
  }
}

// One row per model, from which AddLcd makes a product for each colour. Members with a default
// value stand last, so most rows can leave them out.
struct CLcd {
  int inches;
  // Decides the second field and the starting value for the aspect ratio; it is not derived from
  // the resolution, so a row has to keep the two in step.
  bool wide;
  // Also compared as text in AddLcd to find 16:9 panels, so it has to be written as in the other
  // rows, with a small x and no spaces.
  const char* resolution;
  const char* maker;
  const char* model;
  const char* response;
  const char* inputs;
  // Price and popularity belong to the first colour in the list; later ones are reckoned from
  // them.
  int year, month, iPrice, popularity;
  // Empty for a model sold in one colour. That still gives one product, with no colour in its name
  // and black in its fields.
  std::vector<const char*> colours = {};
  // A row that needs flags must give a colour list first, if need be an empty one, as the row with
  // kProductUpcoming does.
  unsigned flags = 0;
};

// clang-format off
const CLcd kLcds[] = {
    {15, false, "1024x768", "삼성전자", "싱크마스터 540N", "8ms", "D-SUB", 2006, 2, 168000, 14},
    {15, false, "1024x768", "LG전자", "플래트론 L1553S", "8ms", "D-SUB", 2005, 9, 162000, 10, {"블랙", "실버"}},
    {15, true, "1280x768", "디보스", "DV-150W", "8ms", "D-SUB", 2006, 5, 158000, 4},
    {16, false, "1280x1024", "큐닉스", "QX-160", "8ms", "D-SUB", 2005, 6, 178000, 2},
    {17, false, "1280x1024", "삼성전자", "싱크마스터 713N", "8ms", "D-SUB", 2005, 3, 178000, 30, {"블랙", "실버"}},
    {17, false, "1280x1024", "삼성전자", "싱크마스터 740N", "5ms", "D-SUB", 2006, 6, 198000, 44, {"블랙", "실버"}},
    {17, false, "1280x1024", "LG전자", "플래트론 L1753S", "5ms", "D-SUB", 2006, 3, 189000, 36, {"블랙", "실버"}},
    {17, false, "1280x1024", "뷰소닉", "VA712", "8ms", "D-SUB", 2005, 8, 179000, 12},
    {17, false, "1280x1024", "벤큐", "FP71G+", "2ms", "D-SUB+DVI", 2006, 4, 219000, 18},
    {17, false, "1280x1024", "비티씨", "오리지널 1700", "8ms", "D-SUB", 2006, 1, 158000, 10},
    {17, true, "1280x768", "위텍", "WT-1770W", "8ms", "D-SUB", 2006, 7, 178000, 4},
    {17, true, "1440x900", "LG전자", "플래트론 L1770W", "5ms", "D-SUB+DVI", 2007, 5, 218000, 8},
    {18, false, "1280x1024", "NEC", "멀티싱크 LCD1860NX", "8ms", "D-SUB+DVI", 2005, 4, 298000, 3},
    {19, false, "1280x1024", "삼성전자", "싱크마스터 940N", "8ms", "D-SUB", 2006, 3, 262000, 30, {"블랙", "실버"}},
    {19, false, "1280x1024", "LG전자", "플래트론 L1953S", "5ms", "D-SUB+DVI", 2006, 5, 258000, 24},
    {19, false, "1280x1024", "벤큐", "FP93G", "2ms", "D-SUB+DVI", 2006, 9, 268000, 20},
    {19, false, "1280x1024", "뷰소닉", "VX922", "2ms", "D-SUB+DVI", 2006, 1, 298000, 16},
    {19, true, "1440x900", "삼성전자", "싱크마스터 931BW", "2ms", "D-SUB+DVI", 2007, 3, 248000, 70, {"블랙", "화이트"}},
    {19, true, "1440x900", "삼성전자", "싱크마스터 940BW", "2ms", "D-SUB+DVI", 2006, 7, 258000, 62, {"블랙", "실버"}},
    {19, true, "1440x900", "LG전자", "플래트론 L194WT", "2ms", "D-SUB+DVI", 2006, 10, 239000, 58, {"블랙", "실버"}},
    {19, true, "1440x900", "LG전자", "플래트론 L196WTQ", "2ms", "D-SUB+DVI", 2007, 6, 229000, 50},
    {19, true, "1440x900", "뷰소닉", "VA1912w", "5ms", "D-SUB", 2006, 5, 218000, 22},
    {19, true, "1440x900", "벤큐", "FP92W", "5ms", "D-SUB+DVI", 2006, 8, 228000, 14},
    {19, true, "1440x990", "위텍", "WT-1990W", "5ms", "D-SUB", 2006, 11, 198000, 6},
    {20, false, "1600x1200", "삼성전자", "싱크마스터 204B", "5ms", "D-SUB+DVI", 2006, 6, 418000, 12},
    {20, false, "1400x1050", "NEC", "멀티싱크 LCD2070NX", "16ms", "D-SUB+DVI", 2005, 2, 528000, 3},
    {20, true, "1680x1050", "삼성전자", "싱크마스터 205BW", "6ms", "D-SUB+DVI", 2006, 9, 338000, 40},
    {20, true, "1680x1050", "삼성전자", "싱크마스터 206BW", "2ms", "D-SUB+DVI", 2007, 5, 328000, 44, {"블랙", "화이트"}},
    {20, true, "1680x1050", "LG전자", "플래트론 L204WT", "2ms", "D-SUB+DVI", 2007, 1, 318000, 38},
    {20, true, "1680x1050", "델", "2007WFP", "8ms", "D-SUB+DVI", 2006, 3, 398000, 12},
    {20, true, "1440x1050", "큐닉스", "QX-2010W", "8ms", "D-SUB", 2006, 4, 298000, 2},
    {21, false, "1600x1200", "삼성전자", "싱크마스터 214T", "8ms", "D-SUB+DVI", 2006, 8, 548000, 8},
    {21, false, "1600x1200", "뷰소닉", "VP2130b", "8ms", "D-SUB+DVI", 2005, 4, 698000, 3},
    {21, true, "1680x1050", "비티씨", "오리지널 2100W", "5ms", "D-SUB+DVI", 2007, 3, 298000, 6},
    {22, true, "1680x1050", "삼성전자", "싱크마스터 226BW", "2ms", "D-SUB+DVI", 2007, 3, 398000, 66, {"블랙", "화이트"}},
    {22, true, "1680x1050", "LG전자", "플래트론 L226WTQ", "2ms", "D-SUB+DVI", 2007, 4, 388000, 46},
    {22, true, "1680x1050", "뷰소닉", "VX2235wm", "5ms", "D-SUB+DVI", 2007, 2, 418000, 16},
    {22, true, "1680x1050", "디보스", "DV-2200W", "5ms", "D-SUB+DVI", 2007, 6, 318000, 12},
    {23, true, "1920x1200", "애플", "시네마 HD 23", "14ms", "DVI", 2004, 6, 1180000, 4},
    {23, true, "1920x1080", "위텍", "WT-2300H", "5ms", "D-SUB+DVI+HDMI", 2007, 8, 538000, 4},
    {24, true, "1920x1200", "델", "2407WFP", "6ms", "D-SUB+DVI", 2006, 3, 868000, 14},
    {24, true, "1920x1200", "삼성전자", "싱크마스터 245B", "5ms", "D-SUB+DVI", 2007, 6, 768000, 16},
    {24, true, "1920x1200", "벤큐", "FP241W", "6ms", "D-SUB+DVI+HDMI", 2006, 10, 798000, 8},
    {25, true, "1920x1200", "한스지", "HG-251DP", "5ms", "D-SUB+DVI", 2007, 7, 698000, 4},
    {26, true, "1920x1200", "NEC", "멀티싱크 LCD2690WUXi", "8ms", "D-SUB+DVI", 2006, 11, 1890000, 2},
    {26, true, "1366x768", "삼성전자", "싱크마스터 266W TV 겸용", "8ms", "D-SUB+HDMI", 2006, 9, 898000, 4},
    {27, true, "1920x1200", "델", "2707WFP", "6ms", "D-SUB+DVI+HDMI", 2006, 10, 1380000, 4},
    {28, true, "1920x1200", "한스지", "HG-281DP", "3ms", "D-SUB+DVI+HDMI", 2007, 12, 798000, 3, {}, kProductUpcoming},
    {29, true, "1366x768", "위텍", "WT-2900 TV 겸용", "8ms", "D-SUB+HDMI", 2007, 2, 968000, 2},
    {30, true, "2560x1600", "델", "3007WFP", "11ms", "DVI", 2006, 2, 1980000, 6},
    {30, true, "2560x1600", "애플", "시네마 HD 30", "16ms", "DVI", 2004, 6, 2680000, 3},
    {30, true, "2560x1600", "삼성전자", "싱크마스터 305T", "6ms", "DVI", 2007, 5, 1880000, 4},
    {31, true, "1366x768", "위텍", "WT-3100 TV 겸용", "8ms", "D-SUB+HDMI", 2007, 4, 1180000, 1},
    {32, true, "1366x768", "LG전자", "32LC2D TV 겸용", "8ms", "D-SUB+HDMI", 2006, 6, 1080000, 4},
    {32, true, "1366x768", "삼성전자", "싱크마스터 320MP", "8ms", "D-SUB+DVI", 2006, 10, 1580000, 2},
    {37, true, "1366x768", "LG전자", "37LC2D TV 겸용", "8ms", "D-SUB+HDMI", 2006, 6, 1580000, 3},
    {37, true, "1920x1080", "삼성전자", "싱크마스터 400PX 37", "8ms", "D-SUB+DVI", 2007, 2, 2380000, 1},
    {42, true, "1366x768", "LG전자", "42인치 멀티비전 M4200C", "8ms", "D-SUB+DVI", 2006, 4, 3180000, 2},
    {42, true, "1920x1080", "소니", "방송용 LMD-4250W", "8ms", "DVI+SDI", 2007, 1, 12800000, 1},
};
// clang-format on

void AddLcd(CBundledProductList& list, const CLcd& lcd) {
  // A copy, because the row is const and an entry may have to be added.
  std::vector<const char*> colours = lcd.colours;
  // The empty string stands for a colour that is not named. Without it the loop below would not
  // run, and the model would be missing from the list.
  if (colours.empty()) colours.push_back("");
  // The position in the list counts, not the colour itself: the first keeps the row's price and
  // popularity, whichever it is.
  for (size_t c = 0; c < colours.size(); ++c) {
    std::string inches = std::to_string(lcd.inches) + "인치";
    CBundledProduct product;
    // Models with several colours get their colour in the name, which keeps their products
    // distinct. With the empty entry nothing is named.
    product.name = Words({lcd.maker, lcd.model, colours[c], Concat({"(", inches, ")"})});
    // Eight fields by position. The sixth, the aspect ratio, is a first value taken from wide
    // alone and may be replaced below. The test on *colours[c] looks at the first character, so an
    // empty colour is listed as black.
    product.fields = {inches,
                      lcd.wide ? "와이드" : "일반",
                      lcd.resolution,
                      "응답속도 " + std::string(lcd.response),
                      lcd.inputs,
                      lcd.wide ? "16:10" : "4:3",
                      *colours[c] ? colours[c] : "블랙",
                      "무결점 정책"};
    // These two resolutions are 16:9 and replace the 16:10 set above, while 1680x1050 keeps it.
    // Converting to std::string compares the text; comparing the pointers would not. Index 5
    // depends on the order of the list above and has to move with it.
    if (std::string(lcd.resolution) == "1366x768" || std::string(lcd.resolution) == "1920x1080")
      product.fields[5] = "16:9";
    if (!lcd.wide) product.fields[5] = lcd.inches <= 19 ? "5:4" : "4:3";
    product.year = lcd.year;
    product.month = lcd.month;
    // Each further colour costs another 5000: with black and silver at 198000, black stays at
    // 198000 and silver comes to 203000.
    product.iPrice = lcd.iPrice + static_cast<int>(c) * 5000;
    // Each further colour ranks 10 lower, but not below 1: a model at 10 would fall to 0 in its
    // second colour and gets 1. The cast is needed because c is unsigned: without it the
    // difference could not go below zero, and std::max would be given two different types.
    product.popularity = std::max(1, lcd.popularity - 10 * static_cast<int>(c));
    // The same for each colour, so a model marked as upcoming is marked in all of them.
    product.flags = lcd.flags;
    list.Add(std::move(product));
  }
}

}  // namespace

// Appends in table order, with the ivory variant of a model directly before the black one.
void AddCrtProducts(CBundledProductList& list) {
  for (const CCrt& crt : kCrts) AddCrt(list, crt);
}

// Appends in table order, and within a model in the order of its colours. Nothing already in the
// list is changed here or checked for duplicates.
void AddLcdProducts(CBundledProductList& list) {
  for (const CLcd& lcd : kLcds) AddLcd(list, lcd);
}
