// Memory modules, disks and optical drives.
#include <algorithm>
#include <string>
#include <vector>

#include "site/bundled_products.h"

namespace {

// Gives the capacity in the filter field form, so 512 becomes "512MB" and 2048 becomes "2GB". The
// division drops any remainder: 1536 would read "1GB", so sizes from 1024 up should be whole
// multiples of 1024, as the ones in the table are.
std::string Megabytes(int mb) {
  return mb >= 1024 ? std::to_string(mb / 1024) + "GB" : std::to_string(mb) + "MB";
}
// Names write capacities the way the shops did: "1G", "512M".
std::string ShortMegabytes(int mb) {
  // Same 1024 threshold and whole division as Megabytes, but for the product name. Keep the two in
  // step, or a module's name and its capacity field will disagree.
  return mb >= 1024 ? std::to_string(mb / 1024) + "G" : std::to_string(mb) + "M";
}

// ---------------------------------------------------------------------------------------------
// Memory

struct CMemoryLine {
  // Rows of the table are filled by position, so adding or moving a member here means changing the
  // rows too. The pointers refer to string literals, which live as long as the program, so nothing
  // here owns or frees text.
  const char* maker;
  const char* series;    // "" for the maker's plain modules
  // Can differ from typeName: the DDR3, EDO and FB-DIMM rows are filed under "기타" while their
  // names still show the real type, and SDR rows are named "SD".
  const char* type;      // filter value: DDR, DDR2, SDR, RDRAM, 기타
  const char* typeName;  // as the name writes it
  const char* use;       // filter value: PC용 ...
  const char* useName;   // as the name writes it ("" for desktop modules)
  const char* module;
  // Order matters. The index of a speed in this list drives the price surcharge and the popularity
  // drop, so the first entry is the base model of the line.
  std::vector<const char*> speeds;
  // Combined with the speeds list: a line yields one product for each pair of speed and size.
  std::vector<int> sizes;  // MB
  int pricePerGb;          // won for one gigabyte at the first speed
  // Starting values for the whole line. AddMemoryLine moves the year on for large modules and
  // lowers the popularity for side variants.
  int year, month, popularity;
  // Heat spreader text. It may be left empty, in which case the product says "방열판 없음", but it must
  // not be null because its first character is read.
  const char* extra = "";
  // Copied to each product of the line. A row that sets flags has to spell out extra as well,
  // since the values are positional.
  unsigned flags = 0;
};

// clang-format off
const CMemoryLine kMemoryLines[] = {
    {"삼성전자", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300", "PC2-6400"}, {512, 1024, 2048}, 38000, 2006, 3, 95},
    {"삼성전자", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-4200"}, {512, 1024}, 36000, 2005, 6, 40},
    {"하이닉스", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300", "PC2-6400"}, {512, 1024, 2048}, 37000, 2006, 4, 60},
    {"킹스톤", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300"}, {512, 1024, 2048}, 39000, 2006, 5, 45},
    {"킹스톤", "HyperX", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-6400", "PC2-8500"}, {1024, 2048}, 62000, 2007, 2, 25, "방열판"},
    {"트랜센드", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300", "PC2-6400"}, {512, 1024, 2048}, 37000, 2006, 6, 40},
    {"커세어", "XMS2", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-6400", "PC2-8500"}, {1024, 2048}, 64000, 2006, 9, 30, "방열판"},
    {"OCZ", "플래티넘", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-6400"}, {1024, 2048}, 58000, 2006, 10, 22, "방열판"},
    {"게일", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300", "PC2-6400"}, {512, 1024}, 36000, 2006, 8, 24},
    {"팀그룹", "엘리트", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-5300"}, {512, 1024}, 35000, 2007, 1, 18},
    {"마이크론", "", "DDR2", "DDR2", "PC용", "", "DIMM", {"PC2-4200", "PC2-5300"}, {512, 1024}, 36000, 2006, 2, 16},
    {"삼성전자", "", "DDR", "DDR", "PC용", "", "DIMM", {"PC3200", "PC2700"}, {256, 512, 1024}, 82000, 2004, 2, 70},
    {"하이닉스", "", "DDR", "DDR", "PC용", "", "DIMM", {"PC3200"}, {256, 512, 1024}, 80000, 2004, 3, 40},
    {"킹스톤", "", "DDR", "DDR", "PC용", "", "DIMM", {"PC3200"}, {512, 1024}, 84000, 2004, 5, 30},
    {"커세어", "XMS", "DDR", "DDR", "PC용", "", "DIMM", {"PC3200"}, {512, 1024}, 96000, 2004, 6, 12, "방열판"},
    {"트랜센드", "", "DDR", "DDR", "PC용", "", "DIMM", {"PC3200"}, {256, 512, 1024}, 81000, 2004, 8, 20},
    {"삼성전자", "", "SDR", "SD", "PC용", "", "DIMM", {"PC133"}, {128, 256, 512}, 132000, 2001, 3, 24},
    {"하이닉스", "", "SDR", "SD", "PC용", "", "DIMM", {"PC133", "PC100"}, {64, 128, 256}, 130000, 2000, 6, 10},
    {"삼성전자", "", "RDRAM", "RDRAM", "PC용", "", "RIMM", {"PC800", "PC1066"}, {128, 256, 512}, 330000, 2001, 5, 6},
    {"킹스톤", "", "RDRAM", "RDRAM", "PC용", "", "RIMM", {"PC800"}, {256, 512}, 340000, 2001, 9, 3},
    {"삼성전자", "", "기타", "DDR3", "PC용", "", "DIMM", {"PC3-8500"}, {1024, 2048}, 118000, 2007, 7, 14},
    {"킹스톤", "", "기타", "EDO", "PC용", "", "SIMM 72핀", {"60ns"}, {16, 32}, 900000, 1997, 3, 2},
    {"삼성전자", "", "DDR2", "DDR2", "노트북용", "노트북", "SO-DIMM", {"PC2-5300", "PC2-4200"}, {512, 1024, 2048}, 42000, 2006, 5, 66},
    {"하이닉스", "", "DDR2", "DDR2", "노트북용", "노트북", "SO-DIMM", {"PC2-5300"}, {512, 1024}, 41000, 2006, 6, 30},
    {"트랜센드", "", "DDR2", "DDR2", "노트북용", "노트북", "SO-DIMM", {"PC2-5300"}, {1024, 2048}, 43000, 2006, 9, 22},
    {"삼성전자", "", "DDR", "DDR", "노트북용", "노트북", "SO-DIMM", {"PC2700", "PC3200"}, {256, 512, 1024}, 92000, 2003, 9, 24},
    {"삼성전자", "", "SDR", "SD", "노트북용", "노트북", "SO-DIMM", {"PC133"}, {128, 256}, 140000, 2001, 4, 6},
    {"삼성전자", "", "DDR2", "DDR2", "서버용", "", "DIMM", {"PC2-5300 ECC Registered"}, {1024, 2048}, 72000, 2006, 4, 20},
    {"삼성전자", "", "DDR", "DDR", "서버용", "", "DIMM", {"PC3200 ECC Registered"}, {512, 1024, 2048}, 138000, 2004, 5, 12},
    {"킹스톤", "", "기타", "FB-DIMM", "서버용", "", "FB-DIMM", {"PC2-5300"}, {1024, 2048}, 92000, 2006, 7, 14},
    {"하이닉스", "", "기타", "FB-DIMM", "서버용", "", "FB-DIMM", {"PC2-5300"}, {1024, 2048}, 90000, 2006, 8, 8},
    {"HP", "레이저젯", "SDR", "SD", "프린터용", "프린터", "DIMM 100핀", {"PC100"}, {16, 32, 64, 128}, 1100000, 2002, 5, 8},
    {"삼성전자", "레이저 프린터", "DDR", "DDR", "프린터용", "프린터", "DIMM 144핀", {"PC2100"}, {64, 128, 256}, 560000, 2005, 3, 4},
    {"시스코", "2600 시리즈", "SDR", "SD", "라우터용", "라우터", "DIMM", {"PC100"}, {32, 64, 128}, 960000, 2002, 8, 3},
    {"시스코", "2800 시리즈", "DDR", "DDR", "라우터용", "라우터", "DIMM", {"PC2100"}, {128, 256}, 520000, 2005, 1, 2},
};
// clang-format on

int MemoryPrice(const CMemoryLine& line, int mb, size_t speed) {
  // Small modules cost more per megabyte; faster ones a little more.
  double price = static_cast<double>(line.pricePerGb) * mb / 1024.0;
  // The two small-size factors stack, because a module of 64 MB or less passes both tests: 1.35 *
  // 1.6 = 2.16. A 64 MB module at 130000 won per gigabyte starts at 8125 and comes to about 17550.
  if (mb <= 256) price *= 1.35;
  // Applied on top of the 256 MB factor, not instead of it; turning this into an else branch would
  // change the price of the smallest modules.
  if (mb <= 64) price *= 1.6;
  // speed is the position in the line's speeds list, not a clock rate. Position 0 leaves the price
  // alone, position 1 adds 14 percent, and a third entry would add 28 percent.
  price *= 1.0 + 0.14 * static_cast<double>(speed);
  // The cast drops fractions of a won before the lower bound of 9000 is applied.
  return std::max(9000, static_cast<int>(price));
}

// Expands one table row into separate products, speeds in the outer loop and sizes in the inner
// one. A row with two speeds and three sizes adds six products, starting with all sizes of the
// first speed.
void AddMemoryLine(CBundledProductList& list, const CMemoryLine& line) {
  for (size_t sp = 0; sp < line.speeds.size(); ++sp) {
    for (int mb : line.sizes) {
      CBundledProduct product;
      // The name uses the short forms, typeName and "1G", while the fields below use the filter
      // forms, type and "1GB". Swapping them would put text in the fields that differs from the
      // filter values.
      product.name = Words({line.maker, line.series, line.useName, line.typeName,
                            ShortMegabytes(mb), line.speeds[sp]});
      // The values are identified by position: type, use, capacity, speed, module, heat spreader,
      // warranty. Keep this order when adding one.
      product.fields = {line.type,       line.use,    Megabytes(mb),
                        line.speeds[sp], line.module, line.extra[0] ? line.extra : "방열판 없음",
                        "평생 보증"};
      // Modules of 2 GB and up are dated a year after the rest of their line, in the same month: a
      // line from March 2006 gives its 2 GB module March 2007.
      product.year = line.year + (mb >= 2048 ? 1 : 0);
      product.month = line.month;
      product.iPrice = MemoryPrice(line, mb, sp);
      // The 1 GB module at the first speed keeps the line's full popularity. Later speeds lose 10
      // per position and other sizes lose 8, so a line at 95 gives 87 for 512 MB at the first
      // speed and 77 for 2 GB at the second. The lower bound of 1 catches weak lines, such as 2 -
      // 8.
      product.popularity =
          std::max(1, line.popularity - 10 * static_cast<int>(sp) - (mb == 1024 ? 0 : 8));
      // The row's flags go in first, so that the best seller bit is added to them rather than
      // overwritten. The strings are compared as std::string because comparing the pointers would
      // not compare the text. Two Samsung DDR2 desktop rows exist; the test for more than one
      // speed picks the first, so exactly one product, the 1 GB PC2-5300 module, gets the bit.
      // Giving the PC2-4200 row a second speed would mark another.
      product.flags = line.flags;
      // The module everybody sold.
      if (std::string(line.maker) == "삼성전자" && std::string(line.type) == "DDR2" &&
          std::string(line.use) == "PC용" && mb == 1024 && sp == 0 && line.speeds.size() > 1)
        product.flags |= kProductBestSeller;
      // product is declared inside the loop, so it can be moved away here and the next pass starts
      // with a new one.
      list.Add(std::move(product));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Disks

struct CDiskLine {
  // As with the memory rows, the table fills these members by position, so their order is part of
  // the table's format.
  const char* kind;
  // Used twice: as a field of its own and in parentheses at the end of the product name, which
  // tells apart drives sold with several connections.
  const char* interface;
  const char* maker;
  const char* series;
  const char* rpm;
  const char* size;            // form factor
  std::vector<int> gigabytes;  // capacities; those the filter list lacks are written "기타"
  // Won added per 100 GB on top of basePrice. It may be 0 for a drive with one capacity, as in the
  // 1.8 inch 30 GB row, where basePrice alone is the price.
  int pricePer100Gb;
  int basePrice;
  int year, month, popularity;
  // Rows with an 8 MB buffer can leave this out; the others end with their own text. A row that
  // sets flags must write the buffer too.
  const char* buffer = "버퍼 8MB";
  unsigned flags = 0;
};

// Tells whether a capacity has its own filter value. The table also holds sizes such as 73, 74,
// 146, 150, 750 and 1000, which are not listed here. This list has to agree with the capacities
// the filter offers, or a disk would be filed under a value nobody can pick.
bool ListedCapacity(int gb) {
  static const int listed[] = {30, 40, 60, 80, 100, 120, 160, 200, 250, 300, 320, 400, 500, 600};
  return std::find(std::begin(listed), std::end(listed), gb) != std::end(listed);
}

// Disk capacities count in thousands, unlike the 1024 steps used for memory. Only whole terabytes
// change unit: 1000 gives "1TB", while 750 stays "750GB" and 1500 would stay "1500GB", so no
// capacity is rounded.
std::string GigabyteName(int gb) {
  return gb >= 1000 && gb % 1000 == 0 ? std::to_string(gb / 1000) + "TB"
                                      : std::to_string(gb) + "GB";
}

// clang-format off
const CDiskLine kDiskLines[] = {
    {"HDD(PC용)", "S-ATA2", "시게이트", "바라쿠다 7200.10", "7,200RPM", "3.5인치", {80, 160, 250, 320, 400, 500, 750}, 18000, 38000, 2006, 6, 85, "버퍼 16MB"},
    {"HDD(PC용)", "S-ATA2", "웨스턴디지털", "캐비어 SE16", "7,200RPM", "3.5인치", {250, 320, 400, 500}, 18500, 40000, 2006, 9, 60, "버퍼 16MB"},
    {"HDD(PC용)", "S-ATA2", "웨스턴디지털", "캐비어 SE", "7,200RPM", "3.5인치", {80, 160}, 19000, 38000, 2006, 5, 50},
    {"HDD(PC용)", "S-ATA2", "히타치", "데스크스타 T7K500", "7,200RPM", "3.5인치", {250, 320, 500}, 17500, 40000, 2006, 10, 42, "버퍼 16MB"},
    {"HDD(PC용)", "S-ATA2", "히타치", "데스크스타 7K1000", "7,200RPM", "3.5인치", {750, 1000}, 28000, 60000, 2007, 4, 20, "버퍼 32MB"},
    {"HDD(PC용)", "S-ATA2", "삼성전자", "스핀포인트 T166", "7,200RPM", "3.5인치", {160, 250, 320, 500}, 17000, 39000, 2007, 3, 66, "버퍼 16MB"},
    {"HDD(PC용)", "S-ATA2", "삼성전자", "스핀포인트 P120", "7,200RPM", "3.5인치", {120, 160, 200, 250}, 18000, 38000, 2005, 9, 44},
    {"HDD(PC용)", "S-ATA2", "맥스터", "다이아몬드맥스 21", "7,200RPM", "3.5인치", {80, 160, 250, 300}, 18000, 38000, 2006, 4, 30},
    {"HDD(PC용)", "S-ATA", "웨스턴디지털", "랩터", "10,000RPM", "3.5인치", {74, 150}, 140000, 60000, 2004, 12, 18},
    {"HDD(PC용)", "E-IDE", "시게이트", "바라쿠다 7200.9", "7,200RPM", "3.5인치", {40, 80, 120, 160, 200, 250, 300}, 21000, 40000, 2005, 8, 40, "버퍼 2MB"},
    {"HDD(PC용)", "E-IDE", "웨스턴디지털", "캐비어", "7,200RPM", "3.5인치", {40, 80, 120, 160, 250}, 21500, 40000, 2004, 11, 28, "버퍼 2MB"},
    {"HDD(PC용)", "E-IDE", "삼성전자", "스핀포인트 P80", "7,200RPM", "3.5인치", {40, 80, 120, 160}, 21000, 39000, 2004, 6, 30, "버퍼 2MB"},
    {"HDD(PC용)", "E-IDE", "맥스터", "다이아몬드맥스 10", "7,200RPM", "3.5인치", {80, 200, 300}, 21000, 41000, 2004, 9, 14},
    {"HDD(PC용)", "SCSI", "시게이트", "치타 10K.7", "10,000RPM", "3.5인치", {73, 146, 300}, 110000, 150000, 2005, 3, 8},
    {"HDD(PC용)", "SCSI", "후지쯔", "MAW3300NC", "10,000RPM", "3.5인치", {300}, 110000, 160000, 2005, 6, 4},
    {"HDD(PC용)", "SA-SCSI", "시게이트", "치타 15K.5", "15,000RPM", "3.5인치", {73, 146, 300}, 170000, 190000, 2006, 7, 8, "버퍼 16MB"},
    {"HDD(PC용)", "SA-SCSI", "시게이트", "치타 10K.7 SAS", "10,000RPM", "3.5인치", {146, 300}, 120000, 160000, 2006, 2, 5},
    {"HDD(노트북용)", "E-IDE", "히타치", "트래블스타 5K100", "5,400RPM", "2.5인치", {60, 80, 100}, 50000, 45000, 2005, 6, 34},
    {"HDD(노트북용)", "E-IDE", "히타치", "트래블스타 7K100", "7,200RPM", "2.5인치", {60, 100}, 70000, 50000, 2005, 10, 14},
    {"HDD(노트북용)", "E-IDE", "후지쯔", "MHV2-AH", "5,400RPM", "2.5인치", {40, 60, 80}, 52000, 45000, 2005, 3, 20},
    {"HDD(노트북용)", "E-IDE", "도시바", "MK-GAL", "4,200RPM", "2.5인치", {30, 40, 60}, 60000, 42000, 2004, 8, 14},
    {"HDD(노트북용)", "S-ATA", "삼성전자", "스핀포인트 M", "5,400RPM", "2.5인치", {80, 120, 160}, 45000, 46000, 2006, 8, 40},
    {"HDD(노트북용)", "S-ATA", "시게이트", "모멘터스 5400.3", "5,400RPM", "2.5인치", {80, 100, 120, 160}, 46000, 46000, 2006, 5, 36},
    {"HDD(노트북용)", "S-ATA", "웨스턴디지털", "스콜피오", "5,400RPM", "2.5인치", {80, 120, 160}, 45000, 46000, 2006, 9, 26},
    {"HDD(노트북용)", "E-IDE", "도시바", "1.8인치 MK-GAH", "4,200RPM", "1.8인치", {30, 60, 80}, 90000, 60000, 2005, 11, 10},
    {"HDD(노트북용)", "E-IDE", "히타치", "트래블스타 C4K60", "3,600RPM", "1.8인치", {30}, 0, 128000, 2005, 5, 6, "버퍼 2MB"},
    {"HDD(외장형)", "USB", "웨스턴디지털", "마이북 에센셜", "7,200RPM", "3.5인치", {250, 320, 500}, 22000, 68000, 2007, 1, 52},
    {"HDD(외장형)", "USB", "시게이트", "프리에이전트 데스크", "7,200RPM", "3.5인치", {250, 320, 500}, 23000, 70000, 2006, 11, 34},
    {"HDD(외장형)", "USB+1394", "맥스터", "원터치III 터보", "7,200RPM", "3.5인치", {300, 600}, 24000, 90000, 2006, 2, 18},
    {"HDD(외장형)", "IEEE1394", "라씨", "포르쉐 디자인 FW", "7,200RPM", "3.5인치", {250, 400}, 26000, 84000, 2005, 9, 8},
    {"HDD(외장형)", "USB+S-ATA", "아이오셀", "듀얼 e-SATA", "7,200RPM", "3.5인치", {320, 500}, 23000, 76000, 2007, 5, 12},
    {"HDD(외장형)", "USB", "아이오셀", "포터블 2.5인치", "5,400RPM", "2.5인치", {80, 120, 160}, 50000, 62000, 2006, 6, 26},
    {"HDD(외장형)", "네트워크", "시놀로지", "DS-107", "7,200RPM", "3.5인치", {250, 500}, 24000, 230000, 2006, 10, 8},
    {"HDD(외장형)", "네트워크", "넷기어", "스토리지센트럴 SC101", "7,200RPM", "3.5인치", {320}, 24000, 160000, 2006, 3, 5},
};
// clang-format on

void AddDiskLine(CBundledProductList& list, const CDiskLine& line) {
  // One product per capacity; the other properties come from the row, apart from price and
  // popularity, which depend on the size.
  for (int gb : line.gigabytes) {
    CBundledProduct product;
    // The real capacity goes into the name even when the filter field says "기타".
    product.name =
        Words({line.maker, line.series, GigabyteName(gb), Concat({"(", line.interface, ")"})});
    // Positional values again. The capacity appears twice: the third value is the filter form and
    // the "용량" value is the true size, so a 750 GB disk is filed under "기타" but still shows "용량
    // 750GB".
    product.fields = {line.kind,
                      line.interface,
                      ListedCapacity(gb) ? GigabyteName(gb) : "기타",
                      line.rpm,
                      line.size,
                      line.buffer,
                      "용량 " + GigabyteName(gb),
                      "무상 보증 3년"};
    product.year = line.year;
    product.month = line.month;
    // Multiplying before dividing keeps the part below 100 GB. For 320 GB at 18000 per 100 GB and
    // a base of 38000 this is 38000 + 57600 = 95600; dividing first would count 320 as 300, and an
    // 80 GB disk would cost no more than the base.
    product.iPrice = line.basePrice + line.pricePer100Gb * gb / 100;
    // Popularity peaks around 300 GB and loses one point per full 40 GB of distance either way.
    // From 85, the 320 GB disk keeps 85, the 80 GB one gets 80 (220 / 40 = 5) and the 750 GB one
    // 74 (450 / 40 = 11). The bound keeps small lines at 1 or more.
    product.popularity = std::max(1, line.popularity - std::abs(gb - 300) / 40);
    // Must come before the best seller test, which adds its bit to whatever the row set.
    product.flags = line.flags;
    // Matches one row by the exact text of its series. Renaming the series or dropping 320 from
    // its capacities removes the mark without any error.
    if (std::string(line.series) == "바라쿠다 7200.10" && gb == 320)
      product.flags |= kProductBestSeller;
    list.Add(std::move(product));
  }
}

// Adds the items that do not follow the pattern of maker, series and capacity list: floppy drives,
// SSDs, hard disk racks and a storage array. Their names, prices and fields are written out in
// full, and nothing is derived from them.
void AddOddDisks(CBundledProductList& list) {
  struct COdd {
    const char* name;
    // The first five values follow the order AddDiskLine uses: kind, interface, capacity, speed,
    // form factor. The sixth is a free note, and there are no separate capacity or warranty
    // values. Capacity is "기타" in all these rows, so the size is readable from the name or the
    // note.
    std::vector<std::string> fields;
    int year, month, iPrice, popularity;
    unsigned flags;
  };
  // A local array, built when the function runs and gone when it returns; the products take copies
  // of its contents.
  const COdd odd[] = {
      {"삼성전자 FDD 1.44MB 블랙",
       {"FDD", "플로피 34핀", "기타", "300RPM", "3.5인치", "1.44MB"},
       2003,
       1,
       9800,
       30,
       0},
      {"삼성전자 FDD 1.44MB 아이보리",
       {"FDD", "플로피 34핀", "기타", "300RPM", "3.5인치", "1.44MB"},
       2001,
       1,
       9500,
       14,
       0},
      {"티이씨 USB 외장 FDD 1.44MB",
       {"FDD", "USB", "기타", "300RPM", "3.5인치", "1.44MB"},
       2004,
       5,
       24000,
       18,
       0},
      {"삼성전자 SSD 32GB 1.8인치",
       {"SSD", "E-IDE", "기타", "회전 없음", "1.8인치", "플래시 메모리"},
       2006,
       8,
       890000,
       6,
       0},
      {"삼성전자 SSD 64GB 2.5인치",
       {"SSD", "S-ATA", "기타", "회전 없음", "2.5인치", "플래시 메모리"},
       2007,
       6,
       1380000,
       5,
       0},
      {"트랜센드 SSD 16GB 2.5인치",
       {"SSD", "E-IDE", "기타", "회전 없음", "2.5인치", "플래시 메모리"},
       2007,
       3,
       368000,
       4,
       0},
      {"트랜센드 SSD 128GB 2.5인치",
       {"SSD", "S-ATA", "기타", "회전 없음", "2.5인치", "플래시 메모리"},
       2007,
       12,
       1980000,
       3,
       kProductUpcoming},
      {"스마트 이동식 하드랙 (E-IDE)",
       {"하드랙", "E-IDE", "기타", "해당 없음", "3.5인치", "팬 내장"},
       2003,
       4,
       12000,
       12,
       0},
      {"스마트 이동식 하드랙 (S-ATA)",
       {"하드랙", "S-ATA", "기타", "해당 없음", "3.5인치", "팬 내장"},
       2006,
       2,
       16000,
       14,
       0},
      {"아이오셀 듀얼 하드랙 (S-ATA2)",
       {"하드랙", "S-ATA2", "기타", "해당 없음", "3.5인치", "2베이"},
       2007,
       5,
       38000,
       6,
       0},
      {"HP 스토리지웍스 MSA1500 (SA-SCSI 4.2TB)",
       {"HDD(외장형)", "SA-SCSI", "기타", "10,000RPM", "3.5인치", "랙마운트 스토리지"},
       2006,
       9,
       14800000,
       2,
       0},
  };
  for (const COdd& item : odd) {
    CBundledProduct product;
    product.name = item.name;
    // item is const, so the strings are copied here; moving happens later, when the finished
    // product goes into the list.
    product.fields = item.fields;
    product.year = item.year;
    product.month = item.month;
    product.iPrice = item.iPrice;
    product.popularity = item.popularity;
    product.flags = item.flags;
    list.Add(std::move(product));
  }
}

// ---------------------------------------------------------------------------------------------
// Optical drives

struct COptical {
  // Filled by position from the table, like the memory and disk rows.
  const char* kind;
  const char* interface;
  const char* maker;
  const char* model;
  const char* speed;
  // iPrice and popularity are those of the black or single version; the white one is derived from
  // them in AddOptical.
  int year, month, iPrice, popularity;
  // When true, the row becomes two products that differ in colour, price and popularity.
  bool twoColours = false;  // sold in black and in white
  // Comes after twoColours, so a row that sets flags must state the colour choice first, as the
  // upcoming Blu-ray recorder does with false.
  unsigned flags = 0;
};

// clang-format off
const COptical kOpticals[] = {
    {"CD-ROM", "E-IDE", "LG전자", "GCR-8525B", "52배속", 2003, 9, 15000, 20, true},
    {"CD-ROM", "E-IDE", "삼성전자", "SH-C522C", "52배속", 2004, 2, 14500, 16},
    {"CD-ROM", "SCSI", "플렉스터", "PX-40TS", "40배속", 2000, 5, 68000, 2},
    {"CD-R/RW", "E-IDE", "LG전자", "GCE-8527B", "52/32/52배속", 2004, 3, 22000, 18, true},
    {"CD-R/RW", "E-IDE", "라이트온", "SOHR-5239S", "52/32/52배속", 2003, 11, 21000, 8},
    {"CD-R/RW", "SCSI", "플렉스터", "PX-W4012TS", "40/12/40배속", 2001, 6, 128000, 3},
    {"CD-R/RW", "USB", "LG전자", "GCE-8526B 외장", "52/32/52배속", 2004, 8, 48000, 4},
    {"CD복사기", "E-IDE", "마이크로보드", "CD 복사기 1:3", "52배속", 2005, 3, 398000, 3},
    {"CD복사기", "E-IDE", "마이크로보드", "CD 복사기 1:7", "52배속", 2005, 3, 698000, 2},
    {"COMBO", "E-IDE", "LG전자", "GCC-4521B", "52배속 콤보", 2005, 2, 32000, 22, true},
    {"COMBO", "E-IDE", "삼성전자", "SM-352N", "52배속 콤보", 2005, 4, 31000, 16, true},
    {"COMBO", "노트북용", "LG전자", "GCC-T20N", "24배속 콤보", 2005, 9, 52000, 10},
    {"DVD-ROM", "E-IDE", "LG전자", "GDR-8164B", "16배속", 2004, 5, 19000, 30, true},
    {"DVD-ROM", "E-IDE", "삼성전자", "SH-D163B", "16배속", 2006, 2, 18500, 32, true},
    {"DVD-ROM", "S-ATA", "삼성전자", "SH-D163C", "16배속", 2007, 3, 21000, 24, true},
    {"DVD-ROM", "E-IDE", "라이트온", "DH-16D3P", "16배속", 2006, 6, 18000, 14},
    {"DVD-ROM", "SCSI", "파이오니어", "DVD-305S", "16배속", 2002, 7, 118000, 2},
    {"DVD-ROM", "노트북용", "파나소닉", "UJDA-770", "8배속", 2005, 1, 58000, 6},
    {"DVD-RW", "E-IDE", "파이오니어", "DVR-A05", "4배속", 2003, 2, 88000, 3},
    {"DVD+RW", "E-IDE", "리코", "MP5240A", "4배속", 2003, 4, 82000, 2},
    {"DVD±RW", "E-IDE", "소니", "DRU-710A", "8배속", 2004, 4, 52000, 6},
    {"DVD±RW", "E-IDE", "벤큐", "DW1620", "16배속", 2004, 9, 42000, 8},
    {"DVD±RW(DL)", "E-IDE", "삼성전자", "SH-S182M 라이트마스터", "18배속", 2006, 4, 38000, 52, true},
    {"DVD±RW(DL)", "E-IDE", "삼성전자", "SH-S183L 라이트마스터", "18배속", 2006, 10, 41000, 60, true},
    {"DVD±RW(DL)", "S-ATA", "삼성전자", "SH-S183A", "18배속", 2007, 1, 44000, 40, true},
    {"DVD±RW(DL)", "E-IDE", "파이오니어", "DVR-112", "18배속", 2006, 3, 46000, 30, true},
    {"DVD±RW(DL)", "E-IDE", "라이트온", "LH-20A1P", "20배속", 2007, 2, 39000, 34, true},
    {"DVD±RW(DL)", "S-ATA", "소니", "AW-G170S", "20배속", 2007, 3, 45000, 22},
    {"DVD±RW(DL)", "E-IDE", "ASUS", "DRW-1814BLT", "18배속", 2006, 8, 43000, 18},
    {"DVD±RW(DL)", "E-IDE", "NEC", "ND-3550A", "16배속", 2005, 10, 37000, 16},
    {"DVD±RW(DL)", "E-IDE", "플렉스터", "PX-760A", "18배속", 2006, 1, 78000, 10},
    {"DVD±RW(DL)", "USB", "LG전자", "GSA-E60N 외장", "16배속", 2006, 11, 92000, 12},
    {"DVD±RW(DL)", "IEEE1394", "버팔로", "DVM-RXG16FB", "16배속", 2006, 2, 138000, 3},
    {"DVD-Multi", "E-IDE", "LG전자", "GSA-4167B", "16배속", 2005, 3, 42000, 14, true},
    {"DVD-Multi(DL)", "E-IDE", "LG전자", "GSA-H42N", "18배속 슈퍼멀티", 2006, 4, 36000, 70, true},
    {"DVD-Multi(DL)", "E-IDE", "LG전자", "GSA-H62N", "18배속 슈퍼멀티", 2007, 2, 39000, 72, true},
    {"DVD-Multi(DL)", "S-ATA", "LG전자", "GSA-H62L", "18배속 슈퍼멀티", 2007, 4, 42000, 50, true},
    {"DVD-Multi(DL)", "S-ATA", "LG전자", "GH20NS10", "20배속 슈퍼멀티", 2007, 9, 44000, 40, true},
    {"DVD-Multi(DL)", "USB+1394", "LG전자", "GSA-2166D 외장", "16배속 슈퍼멀티", 2005, 8, 118000, 6},
    {"DVD-Multi(DL)", "노트북용", "LG전자", "GSA-T20N", "8배속 슈퍼멀티", 2006, 1, 78000, 16},
    {"DVD-Multi(DL)", "USB", "LG전자", "GE20LU10 외장", "20배속 슈퍼멀티", 2007, 10, 98000, 10},
    {"DVD-RAM", "E-IDE", "파나소닉", "LF-M821", "5배속", 2005, 1, 98000, 4},
    {"DVD-RAM", "USB", "파나소닉", "LF-P968 외장", "5배속", 2004, 3, 198000, 2},
    {"DVD복사기", "E-IDE", "마이크로보드", "DVD 복사기 1:7", "18배속", 2006, 6, 1190000, 3},
    {"DVD복사기", "E-IDE", "마이크로보드", "DVD 복사기 1:11", "18배속", 2006, 6, 2080000, 2},
    {"DVD복사기", "USB", "프라이머라", "브라보 SE 오토", "18배속", 2007, 4, 3980000, 1},
    {"블루레이레코더", "E-IDE", "파이오니어", "BDR-101A", "BD-R 2배속", 2006, 12, 1080000, 8},
    {"블루레이레코더", "E-IDE", "LG전자", "GBW-H10N", "BD-R 4배속", 2007, 6, 780000, 10},
    {"블루레이레코더", "S-ATA", "LG전자", "GGW-H20L", "BD-R 6배속", 2007, 12, 690000, 6, false, kProductUpcoming},
    {"블루레이레코더", "USB", "소니", "BWU-100A 외장", "BD-R 2배속", 2007, 2, 1120000, 3},
};
// clang-format on

void AddOptical(CBundledProductList& list, const COptical& drive) {
  // The index carries meaning: 0 is the base version and 1 is the variant that gets the surcharge
  // and the popularity drop below. Reordering the names would move both to the other colour.
  const char* colours[] = {"블랙", "화이트"};
  // Runs once for a single-colour drive, so c is 1 only for rows sold in both colours.
  for (int c = 0; c < (drive.twoColours ? 2 : 1); ++c) {
    CBundledProduct product;
    // The colour is part of the name only when there are two versions to tell apart.
    product.name = Words({drive.maker, drive.model, drive.twoColours ? colours[c] : ""});
    // The colour field, unlike the name, is filled for single-colour drives as well, with black.
    // The buffer size is not in the table but follows from the year: a 2005 drive gets 512KB and a
    // 2006 one 2MB, so changing a row's year can change this text too.
    product.fields = {drive.kind,    drive.interface,
                      drive.speed,   drive.year >= 2006 ? "버퍼 2MB" : "버퍼 512KB",
                      "트레이 방식", drive.twoColours ? colours[c] : "블랙"};
    product.year = drive.year;
    product.month = drive.month;
    // White costs 1000 won more: a 38000 won drive is listed at 39000 in white.
    product.iPrice = drive.iPrice + (c == 1 ? 1000 : 0);
    // White trails black by 15 points, so 52 becomes 37. A row at 14 would fall to -1 and is held
    // at 1.
    product.popularity = std::max(1, drive.popularity - (c == 1 ? 15 : 0));
    product.flags = drive.flags;
    list.Add(std::move(product));
  }
}

}  // namespace

// Adds to whatever the list already holds and does not clear it, so a second call would add the
// same modules again. The products follow the order of the table rows.
void AddMemoryProducts(CBundledProductList& list) {
  for (const CMemoryLine& line : kMemoryLines) AddMemoryLine(list, line);
}

// Table-driven disks go in first, then the hand-written items. Both halves are needed: floppy
// drives, SSDs and racks exist only in the second.
void AddDiskProducts(CBundledProductList& list) {
  for (const CDiskLine& line : kDiskLines) AddDiskLine(list, line);
  AddOddDisks(list);
}

// Each row gives one or two products, with the black version directly before the white one.
void AddOpticalProducts(CBundledProductList& list) {
  for (const COptical& drive : kOpticals) AddOptical(list, drive);
}
