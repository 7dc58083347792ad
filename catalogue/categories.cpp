// The category records, in category order, and the tables that are views of them.
#include "catalogue/categories.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/text/cp949.h"

namespace {

// The filter lists, one per category, in combo order; entry 0 is the category's heading. These
// tables and the records below are laid out by hand.
// clang-format off
constexpr const char* kCpuFilters[] = {
    "------CPU----------", "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)", "AMD(소켓A)", "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)", "기타", "-----연산 체계-------",
    "32비트", "64비트", "64(32)비트", "-----코어 종류--------", "싱글코어", "듀얼코어", "쿼드코어",
};

// Entries 1 to 10 are the socket texts of the CPU list in the same order and spelling, and
// kSocketNames in compatibility_rules.cpp spells them the same way, so the three have to change
// together. The dashed entries inside the list are group headings that take up positions too:
// "D-SUB" is entry 20, after the heading at 19.
constexpr const char* kMainboardFilters[] = {
    "----메인보드-------", "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)", "AMD(소켓A)", "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)", "기타", "-----보드 크기-------",
    "일반-ATX", "Extended-ATX", "Micro-ATX", "Flex-ATX", "BTX", "Mini-iTX", "----출력 단자------",
    "D-SUB", "DVI", "DVI + D-SUB",
};

// Many names here begin with another entry's whole name, and the shorter one may come first:
// "라데온X1300" stands before "라데온X1300LE". A search that stops at the first matching prefix would
// take the LE card for the plain one.
constexpr const char* kGraphicsFilters[] = {
    "---그래픽카드------", "라데온7000", "라데온7500", "라데온9200SE", "라데온9200", "라데온9250", "라데온9550",
    "라데온9600SE", "라데온9600", "라데온9600Pro", "라데온9600XT", "라데온9700", "라데온9700Pro", "라데온9800SE",
    "라데온9800Pro", "라데온9800XT", "라데온X300SE", "라데온X300", "라데온X1050", "라데온X550SE", "라데온X550",
    "라데온X550XT", "라데온X600", "라데온X600Pro", "라데온X600XT", "라데온X700SE", "라데온X700LE", "라데온X700",
    "라데온X700Pro", "라데온X800SE", "라데온X800", "라데온X800GT", "라데온X800GTO", "라데온X800Pro", "라데온X800XL",
    "라데온X800XT", "라데온X850", "라데온X850Pro", "라데온X850XT", "라데온X1300", "라데온X1300LE", "라데온X1300Pro",
    "라데온X1300XT", "라데온X1550", "라데온X1600Pro", "라데온X1600XT", "라데온X1650", "라데온X1650Pro", "라데온X1650XT",
    "라데온X1800GTO", "라데온X1800XL", "라데온X1800XT", "라데온X1900", "라데온X1900GT", "라데온X1900XT",
    "라데온X1900XTX", "라데온X1950", "라데온X1950GT", "라데온X1950Pro", "라데온X1950XT", "라데온X1950XTX", "FireMV",
    "FireGL", "지포스2MX400", "지포스3Ti200", "지포스3Ti500", "지포스3Ti550", "지포스4MX440", "지포스MX4000",
    "지포스FX5200", "지포스FX5500", "지포스FX5600XT", "지포스FX5600", "지포스FX5700VE", "지포스FX5700LE",
    "지포스FX5700V", "지포스FX5700", "지포스FX5900", "지포스FX5900XT", "지포스FX5900ZT", "지포스PCX5300",
    "지포스PCX5750", "지포스PCX5900", "지포스6200", "지포스6200TC", "지포스6200LE", "지포스6500", "지포스6600LE",
    "지포스6600", "지포스6600GT", "지포스6800LE", "지포스6800", "지포스6800XT", "지포스6800GS", "지포스6800GT",
    "지포스6800Ultra", "지포스7100GS", "지포스7300LE", "지포스7300GS", "지포스7300GT", "지포스7600", "지포스7600GS",
    "지포스7600GT", "지포스7800", "지포스7800GS", "지포스7800GT", "지포스7800GTX", "지포스7900GS", "지포스7900GT",
    "지포스7900GTO", "지포스7900GTX", "지포스7950GT", "지포스7950GX2", "지포스8800GTS", "지포스8800GTX", "쿼드로",
    "쿼드로2", "쿼드로4", "쿼드로FX", "밀레니엄G400", "밀레니엄G450", "밀레니엄G550", "밀레니엄P650", "밀레니엄P750", "파헬리아",
    "VolariV3", "VolariV5", "VolariV8", "기타",
};

// DDR3 has no entry of its own, although the compatibility rules know it: there a DDR3 module is
// recognised by its speed grade, such as "PC3-8500".
constexpr const char* kMemoryFilters[] = {
    "-------램----------", "DDR", "DDR2", "SDR", "RDRAM", "기타", "----사용 환경--------", "PC용", "노트북용",
    "서버용", "프린터용", "라우터용", "----메모리 용량------", "16MB", "32MB", "64MB", "128MB", "256MB", "512MB",
    "1GB", "2GB",
};

// "케비넷" stands twice, as a kind of case (entry 6) and as a size (entry 20), so its text alone does
// not give one position. "Micro-ATX" in the last group is the power supply the case takes, while
// the same text in the mainboard list is a board size.
constexpr const char* kCaseFilters[] = {
    "-----케이스--------", "PC케이스(ATX)", "PC케이스(BTX)", "HTPC 케이스", "튜닝 케이스", "랙마운트", "케비넷", "액세서리",
    "----케이스 크기--------", "빅타워", "미들타워", "미니타워", "슬림형(일반)", "슬림형(LP)", "큐빅형", "데스크탑형", "랙마운트(1U)",
    "랙마운트(2U)", "랙마운트(3U)", "랙마운트(4U)", "케비넷", "----파워(Y/N)--------", "파워 포함", "파워 미포함",
    "----파워 규격--------", "표준-ATX", "Micro-ATX", "TFX", "CFX",
};

// These texts differ from the power group of the case list ("ATX파워" here, "표준-ATX" there), so the
// compatibility rule for the two rows pairs them by key bits and not by equal text.
constexpr const char* kPowerFilters[] = {
    "------파워---------", "ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워", "서버용파워", "AT파워", "UPS", "리던던트",
    "인버터", "----쿨랭팬크기-------", "60mm", "80mm", "90mm", "120mm", "130mm", "140mm",
    "----PFC 회로-------", "패시브PFC", "액티브PFC",
};

// CRT and LCD monitors are separate categories with separate size lists, though a build needs just
// one of the two (ENeed::OneMonitor).
constexpr const char* kCrtFilters[] = {
    "----CRT모니터------", "15인치", "16인치", "17인치", "18인치", "19인치", "20인치", "21인치",
};

constexpr const char* kDiskFilters[] = {
    "---하드디스크------", "HDD(PC용)", "HDD(노트북용)", "HDD(외장형)", "FDD", "SSD", "하드랙", "----인터페이스--------",
    "E-IDE", "S-ATA", "S-ATA2", "SCSI", "SA-SCSI", "USB", "IEEE1394", "USB+1394", "USB+S-ATA",
    "네트워크", "----디스크용량--------", "30GB", "40GB", "60GB", "80GB", "100GB", "120GB", "160GB", "200GB",
    "250GB", "300GB", "320GB", "400GB", "500GB", "600GB", "기타", "-----회전 수--------", "3,600RPM",
    "4,200RPM", "5,400RPM", "7,200RPM", "10,000RPM", "----디스크크기--------", "1.8인치", "2.5인치", "3.5인치",
};

constexpr const char* kOpticalFilters[] = {
    "-----시디룸--------", "CD-ROM", "CD-R/RW", "CD복사기", "COMBO", "DVD-ROM", "DVD-RW", "DVD+RW",
    "DVD±RW", "DVD±RW(DL)", "DVD-Multi", "DVD-Multi(DL)", "DVD-RAM", "DVD복사기", "블루레이레코더",
    "----인터페이스--------", "E-IDE", "S-ATA", "USB", "USB+1394", "IEEE1394", "SCSI", "노트북용",
};

// "일반" means a full-height card here, but a size in the mouse list and a screen that is not wide
// in the LCD list. Such a text has a meaning only together with its category.
constexpr const char* kSoundFilters[] = {
    "---사운드카드------", "사운드카드(내장형)", "사운드카드(외장형)", "인터페이스/스튜디오", "주변기기", "----인터페이스--------", "PCI",
    "USB", "IEEE1394", "----카드 크기--------", "일반", "LP", "----출력 채널--------", "4ch", "6ch", "8ch",
};

constexpr const char* kSpeakerFilters[] = {
    "-----스피커--------", "PC용스피커", "서브우퍼", "패시브스피커", "디코더/앰프", "헤드셋", "마이크", "액세서리/기타",
    "----출력 채널--------", "0.1(우퍼)", "1채널", "2채널", "2.1채널", "4.1채널", "5.1채널", "7.1채널", "기타",
};

// "키보드+마우스" is the set that makes a separate mouse unnecessary (ENeed::UnlessKeyboardSet). It
// begins with the text of the entry before it, so the two are told apart by the whole text.
constexpr const char* kKeyboardFilters[] = {
    "-----키보드--------", "키보드", "키보드+마우스", "키패드", "----접점 방식--------", "멤브레인", "펜타그래프", "기계식", "러버돔",
    "----연결 방식--------", "유선", "무선", "----인터페이스--------", "USB", "USB+PS2젠더", "PS2",
};

constexpr const char* kMouseFilters[] = {
    "-----마우스--------", "마우스", "디지타이저", "트랙볼", "기타", "----감응 방식--------", "광", "레이저", "볼",
    "----연결 방식--------", "유선", "무선", "무선(2.4G)", "블루투스", "----인터페이스--------", "USB", "USB+PS2젠더",
    "PS2", "게임포트", "-------크기--------", "일반", "미니", "-----버튼 수--------", "3개", "4개", "5개", "6개",
};

// Sizes run without a gap from 15 to 32 inches, so up to there the entry is the size less 14 (19
// inches is entry 5). The 37 and 42 inch entries at 19 and 20 break that pattern.
constexpr const char* kLcdFilters[] = {
    "----LCD모니터------", "15인치", "16인치", "17인치", "18인치", "19인치", "20인치", "21인치", "22인치", "23인치",
    "24인치", "25인치", "26인치", "27인치", "28인치", "29인치", "30인치", "31인치", "32인치", "37인치", "42인치",
    "----와이드여부--------", "일반", "와이드", "-----해상도--------", "1024x768", "1280x1024", "1400x1050",
    "1600x1200", "1280x768", "1366x768", "1440x900", "1440x990", "1440x1050", "1680x1050",
    "1920x1080", "1920x1200", "2560x1600",
};

//  name, page code, controls (filter combo, search button, product combo, info button),
//  filter list, report label
constexpr CCategory kCategories[] = {
    {"CPU", "861&cate2=873", 1048, 1008, 1009, 1038, kCpuFilters, "    CPU     "},
    {"메인보드", "861&cate2=875", 1049, 1010, 1011, 1040, kMainboardFilters, "  메인보드  "},
    {"그래픽카드", "861&cate2=876", 1051, 1012, 1013, 1041, kGraphicsFilters, " 그래픽카드 "},
    {"램", "861&cate2=874", 1052, 1016, 1015, 1042, kMemoryFilters, "     램     "},
    {"케이스", "861&cate2=879", 1053, 1020, 1017, 1043, kCaseFilters, "   케이스   "},
    {"파워", "861&cate2=880", 1054, 1022, 1019, 1045, kPowerFilters, "    파워    "},
    {"CRT모니터", "861&cate2=882&display=display", 1055, 1024, 1021, 1046, kCrtFilters, " CRT모니터  "},
    {"하드디스크", "861&cate2=877", 1056, 1026, 1023, 1047, kDiskFilters, " 하드디스크 "},
    {"시디룸", "861&cate2=878", 1057, 1028, 1025, 1065, kOpticalFilters, "   시디룸   "},
    {"사운드카드", "863&cate2=890", 1058, 1030, 1027, 1075, kSoundFilters, " 사운드카드 "},
    {"스피커", "863&cate2=891", 1059, 1032, 1029, 1067, kSpeakerFilters, "   스피커   "},
    {"키보드", "861&cate2=881", 1060, 1034, 1031, 1068, kKeyboardFilters, "   키보드   "},
    {"마우스", "861&cate2=902", 1061, 1036, 1033, 1070, kMouseFilters, "   마우스   "},
    {"LCD모니터", "861&cate2=883&display=display", 1062, 1035, 1037, 1069, kLcdFilters, "  LCD모니터 "},
};
// clang-format on
static_assert(std::size(kCategories) == kCategoryCount, "one record per category");

// Takes one field out of every record through a pointer to member, so a control table cannot drift
// from the records. Being constexpr, it lets the tables below be computed at compile time.
template <typename T>
constexpr std::array<T, kCategoryCount> Column(T CCategory::*field) {
  std::array<T, kCategoryCount> column{};
  // With &CCategory::filterCombo, c = 2 gives 1051 although c = 1 gives 1049: the ids have gaps
  // and cannot be worked out from the row number.
  for (int c = 0; c < kCategoryCount; ++c) column[c] = kCategories[c].*field;
  return column;
}

}  // namespace

const CCategory& Category(int category) {
  // The index is signed and the array has no check of its own, so both ends are tested before it
  // is used.
  if (category < 0 || category >= kCategoryCount) throw std::out_of_range("category");
  return kCategories[category];
}

// The strings are built when the program starts, not at compile time, so a static initialiser in
// another source file must not count on them being filled. Each code holds the value of cate1 and
// the parameters after it: "861&cate2=873" gives "cate1=861&cate2=873", and escaping its "&" would
// join the two parameters into one.
const std::array<std::string, kCategoryCount> g_strCateCode = [] {
  std::array<std::string, kCategoryCount> codes;
  for (int c = 0; c < kCategoryCount; ++c) codes[c] = kCategories[c].pageCode;
  return codes;
}();

// A constexpr variable at namespace scope has internal linkage by default; the extern declarations
// in categories.h are what let other files link to these four tables.
constexpr std::array<int, kCategoryCount> g_iOptionComboID = Column(&CCategory::filterCombo);
constexpr std::array<int, kCategoryCount> g_searchButtonID = Column(&CCategory::searchButton);
// The ids rise by 2 per row up to 1033 and then jump to 1037, because 1035 is the search button of
// the LCD row.
constexpr std::array<int, kCategoryCount> g_iProductComboID = Column(&CCategory::productCombo);
// These ids are not in ascending order (1075 is followed by 1067), so a binary search over them
// would fail.
constexpr std::array<int, kCategoryCount> g_infoButtonID = Column(&CCategory::infoButton);

// The names are converted once, on the first call, and the returned reference stays valid until
// the program's statics are destroyed.
const std::string& CategoryName(int category) {
  static const std::array<std::string, kCategoryCount> names = [] {
    std::array<std::string, kCategoryCount> built;
    for (int c = 0; c < kCategoryCount; ++c) built[c] = Cp949(kCategories[c].name);
    return built;
  }();
  // A negative category becomes a huge unsigned index here, so at() throws std::out_of_range for
  // it as it does for one past the end.
  return names.at(category);
}

namespace {
int IndexOf(const std::array<int, kCategoryCount>& ids, int controlId) {
  auto hit = std::find(ids.begin(), ids.end(), controlId);
  // The end is tested first, since its distance from the beginning would be 14, which looks like
  // an index but is no category. Callers have to test for -1 before using the result, as Category
  // and CategoryName throw on it.
  return hit == ids.end() ? -1 : static_cast<int>(hit - ids.begin());
}
}  // namespace

// Each lookup searches the ids of its own kind of control: 1035 gives 13 as a search button but -1
// as a product combo.
int CategoryOfProductCombo(int controlId) { return IndexOf(g_iProductComboID, controlId); }
int CategoryOfSearchButton(int controlId) { return IndexOf(g_searchButtonID, controlId); }
int CategoryOfInfoButton(int controlId) { return IndexOf(g_infoButtonID, controlId); }
