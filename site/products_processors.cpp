// Processors and mainboards.
#include <algorithm>

#include "site/bundled_products.h"

namespace {

// Turns two constant tables, one of processors and one of mainboards, into products and adds them
// to the caller's list. AddCpuProducts hands each row to AddCpu, which makes one product for each
// kind of packing set in the row's bit mask. AddMainboardProducts hands each row to AddBoard,
// which makes a retail product and, where the row allows it, a bulk one as well. The two paths
// don't depend on each other and keep no state between calls. They share the socket texts, so a
// processor and a board for the same socket carry an identical first field.
enum { kBox = 1, kBulk = 2, kMulti = 4 };

// One processor model before it is split into packings. Rows are filled by position, and most
// members are plain strings, so two swapped texts would still compile and simply end up in the
// wrong field. New members belong at the end with a default, as flags has, so that existing rows
// stay valid.
struct CCpu {
  // Use one of the socket constants below rather than a new literal, because the board table uses
  // the same ones.
  const char* socket;
  const char* bits;
  const char* cores;
  // Goes into the product name only; the field list has no entry for the maker, though most socket
  // texts also name the brand.
  const char* maker;
  // Not unique by itself. "애슬론64 X2 4000+" appears twice for socket AM2, once as "윈저" and once as
  // "브리즈번", and "셈프론 3000+" appears under three sockets.
  const char* model;
  // Used twice by AddCpu: in brackets in the name, where it tells rows with the same model apart,
  // and again as a field of its own.
  const char* core;  // code name
  // Ready-made text with its unit, copied into the fields as it is. Nothing here parses it, so
  // rows can write "1.83GHz" next to "2.0GHz".
  const char* clock;
  // Carries its own label, "HT" or "FSB", since the rows mix both kinds. The socket A rows from
  // AMD use "FSB" like the Intel rows.
  const char* bus;
  // May describe two cache levels in one text, as in "L2 512KBx4, L3 2MB"; the comma doesn't split
  // it into two fields.
  const char* cache;
  const char* process;
  // iPrice is the price of the boxed version, even in rows that are sold only in bulk, because
  // AddCpu scales each packing from it. packs combines kBox, kBulk and kMulti with a bitwise or; a
  // row with 0 would add no product.
  int year, month, iPrice, popularity, packs;
  // Copied to each packing of the row. Most rows leave it out and get 0; the ones announced ahead
  // of sale set kProductUpcoming.
  unsigned flags = 0;
};

// The socket texts, written once so that the processor and board tables can't drift apart in
// spelling. A changed text changes the first field of every processor and board that uses it.
const char* const kAm2 = "AMD(소켓AM2)";
const char* const k939 = "AMD(소켓939)";
const char* const k754 = "AMD(소켓754)";
const char* const kSocketA = "AMD(소켓A)";
const char* const kSocketF = "AMD(소켓F)";
const char* const k940 = "AMD(소켓940)";
const char* const k775 = "인텔(소켓775)";
const char* const k478 = "인텔(소켓478)";
const char* const k771 = "인텔(소켓771)";
// Covers two sockets with one text, which is why the models in these rows add "(603)" or "(604)"
// to say which one they fit.
const char* const k604 = "인텔(소켓603/604)";
// Collects what has no socket text of its own: notebook and embedded processors, and boards for
// them. Since the field then says nothing about the socket, rows that need to name it do so in the
// model, as in "코어 듀오 T2300 (소켓M)".
const char* const kOther = "기타";
// The three values of the bits field. They are set by hand in each row and not derived from the
// model: among the "셈프론" rows for socket 754, "2800+" has kB32 and "3000+" has kB6432.
const char* const kB32 = "32비트";
const char* const kB64 = "64비트";
const char* const kB6432 = "64(32)비트";
// The core count is also set by hand, and the cache text has to agree with it, as in "L2 1MBx2" on
// a row with kTwo.
const char* const kOne = "싱글코어";
const char* const kTwo = "듀얼코어";
const char* const kFour = "쿼드코어";

// clang-format off
const CCpu kCpus[] = {
    // AMD, socket AM2
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 3800+", "윈저", "2.0GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2006, 5, 98000, 80, kBox | kBulk | kMulti},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 4000+", "윈저", "2.1GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2006, 8, 108000, 70, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 4000+", "브리즈번", "2.1GHz", "HT 2000MHz", "L2 512KBx2", "65nm", 2007, 1, 112000, 75, kBox | kMulti},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 4200+", "윈저", "2.2GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2006, 5, 118000, 85, kBox | kBulk | kMulti},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 4400+", "윈저", "2.2GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 5, 142000, 55, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 4600+", "윈저", "2.4GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2006, 5, 155000, 60, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 5000+", "윈저", "2.6GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2006, 8, 178000, 72, kBox | kBulk | kMulti},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 5000+", "브리즈번", "2.6GHz", "HT 2000MHz", "L2 512KBx2", "65nm", 2007, 5, 172000, 68, kBox | kMulti},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 5200+", "윈저", "2.6GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 11, 198000, 50, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 5600+", "윈저", "2.8GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2007, 3, 236000, 45, kBox},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 X2 6000+", "윈저", "3.0GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2007, 2, 268000, 58, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론 X2 BE-2350", "브리즈번", "2.1GHz", "HT 2000MHz", "L2 512KBx2", "65nm", 2007, 6, 104000, 40, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "애슬론64 3500+", "올리언스", "2.2GHz", "HT 2000MHz", "L2 512KB", "90nm", 2006, 5, 68000, 50, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "애슬론64 3800+", "올리언스", "2.4GHz", "HT 2000MHz", "L2 512KB", "90nm", 2006, 5, 84000, 42, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "애슬론64 LE-1600", "올리언스", "2.2GHz", "HT 2000MHz", "L2 1MB", "65nm", 2007, 8, 62000, 38, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "셈프론 3000+", "마닐라", "1.6GHz", "HT 1600MHz", "L2 256KB", "90nm", 2006, 5, 43000, 60, kBox | kBulk | kMulti},
    {kAm2, kB6432, kOne, "AMD", "셈프론 3200+", "마닐라", "1.8GHz", "HT 1600MHz", "L2 128KB", "90nm", 2006, 5, 47000, 48, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "셈프론 3400+", "마닐라", "1.8GHz", "HT 1600MHz", "L2 256KB", "90nm", 2006, 5, 52000, 55, kBox | kBulk},
    {kAm2, kB6432, kOne, "AMD", "셈프론 3600+", "마닐라", "2.0GHz", "HT 1600MHz", "L2 256KB", "90nm", 2006, 9, 58000, 44, kBox | kBulk},
    {kAm2, kB6432, kTwo, "AMD", "애슬론64 FX-62", "윈저", "2.8GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 5, 820000, 15, kBox},
    {kAm2, kB6432, kFour, "AMD", "페넘 X4 9500", "아제나", "2.2GHz", "HT 3600MHz", "L2 512KBx4, L3 2MB", "65nm", 2007, 11, 298000, 30, kBox},
    {kAm2, kB6432, kFour, "AMD", "페넘 X4 9600", "아제나", "2.3GHz", "HT 3600MHz", "L2 512KBx4, L3 2MB", "65nm", 2007, 12, 336000, 25, kBox, kProductUpcoming},
    // AMD, socket 939
    {k939, kB6432, kOne, "AMD", "애슬론64 3000+", "베니스", "1.8GHz", "HT 2000MHz", "L2 512KB", "90nm", 2005, 4, 66000, 30, kBox | kBulk},
    {k939, kB6432, kOne, "AMD", "애슬론64 3200+", "베니스", "2.0GHz", "HT 2000MHz", "L2 512KB", "90nm", 2005, 4, 72000, 35, kBox | kBulk},
    {k939, kB6432, kOne, "AMD", "애슬론64 3500+", "베니스", "2.2GHz", "HT 2000MHz", "L2 512KB", "90nm", 2005, 4, 79000, 33, kBox | kBulk},
    {k939, kB6432, kOne, "AMD", "애슬론64 3800+", "베니스", "2.4GHz", "HT 2000MHz", "L2 512KB", "90nm", 2005, 6, 92000, 25, kBulk},
    {k939, kB6432, kOne, "AMD", "애슬론64 4000+", "샌디에고", "2.4GHz", "HT 2000MHz", "L2 1MB", "90nm", 2005, 10, 118000, 20, kBox | kBulk},
    {k939, kB6432, kTwo, "AMD", "애슬론64 X2 3800+", "맨체스터", "2.0GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2005, 8, 115000, 40, kBox | kBulk},
    {k939, kB6432, kTwo, "AMD", "애슬론64 X2 4200+", "맨체스터", "2.2GHz", "HT 2000MHz", "L2 512KBx2", "90nm", 2005, 6, 132000, 38, kBox | kBulk},
    {k939, kB6432, kTwo, "AMD", "애슬론64 X2 4400+", "톨리도", "2.2GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2005, 6, 158000, 26, kBox},
    {k939, kB6432, kTwo, "AMD", "애슬론64 X2 4800+", "톨리도", "2.4GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2005, 6, 205000, 22, kBox},
    {k939, kB6432, kOne, "AMD", "애슬론64 FX-57", "샌디에고", "2.8GHz", "HT 2000MHz", "L2 1MB", "90nm", 2005, 6, 560000, 8, kBox},
    {k939, kB6432, kTwo, "AMD", "애슬론64 FX-60", "톨리도", "2.6GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 1, 690000, 10, kBox},
    {k939, kB64, kTwo, "AMD", "옵테론 165", "덴마크", "1.8GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2005, 8, 196000, 18, kBox | kBulk},
    {k939, kB64, kOne, "AMD", "옵테론 146", "베니스", "2.0GHz", "HT 2000MHz", "L2 1MB", "90nm", 2005, 8, 128000, 12, kBulk},
    // AMD, socket 754
    {k754, kB32, kOne, "AMD", "셈프론 2600+", "팔레르모", "1.6GHz", "HT 1600MHz", "L2 128KB", "90nm", 2004, 8, 39000, 25, kBox | kBulk},
    {k754, kB32, kOne, "AMD", "셈프론 2800+", "팔레르모", "1.6GHz", "HT 1600MHz", "L2 256KB", "90nm", 2004, 8, 41000, 30, kBox | kBulk},
    {k754, kB6432, kOne, "AMD", "셈프론 3000+", "팔레르모", "1.8GHz", "HT 1600MHz", "L2 128KB", "90nm", 2005, 8, 44000, 28, kBox | kBulk},
    {k754, kB6432, kOne, "AMD", "셈프론 3100+", "팔레르모", "1.8GHz", "HT 1600MHz", "L2 256KB", "90nm", 2004, 8, 45000, 22, kBulk},
    {k754, kB6432, kOne, "AMD", "셈프론 3400+", "팔레르모", "2.0GHz", "HT 1600MHz", "L2 256KB", "90nm", 2006, 1, 51000, 20, kBox | kBulk},
    {k754, kB6432, kOne, "AMD", "애슬론64 2800+", "뉴캐슬", "1.8GHz", "HT 1600MHz", "L2 512KB", "130nm", 2004, 1, 59000, 12, kBulk},
    {k754, kB6432, kOne, "AMD", "애슬론64 3000+", "뉴캐슬", "2.0GHz", "HT 1600MHz", "L2 512KB", "130nm", 2004, 1, 63000, 14, kBulk},
    {k754, kB6432, kOne, "AMD", "애슬론64 3200+", "클로해머", "2.0GHz", "HT 1600MHz", "L2 1MB", "130nm", 2003, 9, 71000, 10, kBulk},
    {k754, kB6432, kOne, "AMD", "애슬론64 3700+", "클로해머", "2.4GHz", "HT 1600MHz", "L2 1MB", "130nm", 2004, 6, 96000, 8, kBox},
    // AMD, socket A
    {kSocketA, kB32, kOne, "AMD", "애슬론XP 2500+", "바톤", "1.83GHz", "FSB 333MHz", "L2 512KB", "130nm", 2003, 2, 52000, 18, kBox | kBulk},
    {kSocketA, kB32, kOne, "AMD", "애슬론XP 2800+", "바톤", "2.08GHz", "FSB 333MHz", "L2 512KB", "130nm", 2003, 2, 61000, 12, kBulk},
    {kSocketA, kB32, kOne, "AMD", "애슬론XP 3000+", "바톤", "2.1GHz", "FSB 400MHz", "L2 512KB", "130nm", 2003, 5, 69000, 10, kBulk},
    {kSocketA, kB32, kOne, "AMD", "애슬론XP 3200+", "바톤", "2.2GHz", "FSB 400MHz", "L2 512KB", "130nm", 2003, 5, 78000, 9, kBox},
    {kSocketA, kB32, kOne, "AMD", "셈프론 2200+", "서러브레드", "1.5GHz", "FSB 333MHz", "L2 256KB", "130nm", 2004, 8, 33000, 14, kBulk},
    {kSocketA, kB32, kOne, "AMD", "셈프론 2400+", "서러브레드", "1.67GHz", "FSB 333MHz", "L2 256KB", "130nm", 2004, 8, 35000, 16, kBox | kBulk},
    {kSocketA, kB32, kOne, "AMD", "셈프론 2800+", "서러브레드", "2.0GHz", "FSB 333MHz", "L2 256KB", "130nm", 2004, 8, 39000, 12, kBulk},
    {kSocketA, kB32, kOne, "AMD", "셈프론 3000+", "바톤", "2.0GHz", "FSB 333MHz", "L2 512KB", "130nm", 2004, 8, 42000, 10, kBulk},
    {kSocketA, kB32, kOne, "AMD", "듀론 1.6GHz", "애플브레드", "1.6GHz", "FSB 266MHz", "L2 64KB", "130nm", 2003, 8, 28000, 6, kBulk},
    // AMD, socket F (1207)
    {kSocketF, kB64, kTwo, "AMD", "옵테론 2210", "산타로사", "1.8GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 8, 238000, 10, kBox | kBulk},
    {kSocketF, kB64, kTwo, "AMD", "옵테론 2212", "산타로사", "2.0GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 8, 276000, 12, kBox | kBulk},
    {kSocketF, kB64, kTwo, "AMD", "옵테론 2216", "산타로사", "2.4GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 8, 468000, 9, kBox},
    {kSocketF, kB64, kTwo, "AMD", "옵테론 2218", "산타로사", "2.6GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 8, 612000, 8, kBox},
    {kSocketF, kB64, kTwo, "AMD", "옵테론 8216", "산타로사", "2.4GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 8, 1180000, 4, kBox},
    {kSocketF, kB64, kFour, "AMD", "옵테론 2347", "바르셀로나", "1.9GHz", "HT 2000MHz", "L2 512KBx4, L3 2MB", "65nm", 2007, 9, 468000, 7, kBox},
    {kSocketF, kB64, kFour, "AMD", "옵테론 2350", "바르셀로나", "2.0GHz", "HT 2000MHz", "L2 512KBx4, L3 2MB", "65nm", 2007, 9, 552000, 6, kBox},
    {kSocketF, kB6432, kTwo, "AMD", "애슬론64 FX-72 쿼드FX 세트", "윈저", "2.8GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 12, 1090000, 3, kBox},
    // AMD, socket 940
    {k940, kB64, kOne, "AMD", "옵테론 144", "베니스", "1.8GHz", "HT 1600MHz", "L2 1MB", "90nm", 2005, 2, 118000, 6, kBulk},
    {k940, kB64, kOne, "AMD", "옵테론 148", "베니스", "2.2GHz", "HT 1600MHz", "L2 1MB", "90nm", 2005, 2, 162000, 5, kBulk},
    {k940, kB64, kOne, "AMD", "옵테론 248", "트로이", "2.2GHz", "HT 1600MHz", "L2 1MB", "90nm", 2005, 2, 228000, 7, kBox | kBulk},
    {k940, kB64, kOne, "AMD", "옵테론 252", "트로이", "2.6GHz", "HT 1600MHz", "L2 1MB", "90nm", 2005, 4, 398000, 5, kBox},
    {k940, kB64, kTwo, "AMD", "옵테론 270", "이탈리", "2.0GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2005, 8, 362000, 8, kBox | kBulk},
    {k940, kB64, kTwo, "AMD", "옵테론 275", "이탈리", "2.2GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2005, 4, 446000, 7, kBox},
    {k940, kB64, kTwo, "AMD", "옵테론 285", "이탈리", "2.6GHz", "HT 2000MHz", "L2 1MBx2", "90nm", 2006, 3, 868000, 4, kBox},
    {k940, kB6432, kOne, "AMD", "애슬론64 FX-53", "슬레지해머", "2.4GHz", "HT 1600MHz", "L2 1MB", "130nm", 2004, 3, 380000, 3, kBox},
    // Intel, socket 775
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E4300", "콘로", "1.8GHz", "FSB 800MHz", "L2 2MB", "65nm", 2007, 1, 122000, 70, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E4400", "콘로", "2.0GHz", "FSB 800MHz", "L2 2MB", "65nm", 2007, 4, 136000, 82, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E4500", "콘로", "2.2GHz", "FSB 800MHz", "L2 2MB", "65nm", 2007, 7, 148000, 75, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6300", "콘로", "1.86GHz", "FSB 1066MHz", "L2 2MB", "65nm", 2006, 7, 178000, 65, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6320", "콘로", "1.86GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2007, 4, 186000, 60, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6400", "콘로", "2.13GHz", "FSB 1066MHz", "L2 2MB", "65nm", 2006, 7, 212000, 62, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6420", "콘로", "2.13GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2007, 4, 218000, 66, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6550", "콘로", "2.33GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2007, 7, 209000, 72, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6600", "콘로", "2.4GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2006, 7, 286000, 90, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6700", "콘로", "2.66GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2006, 7, 438000, 40, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6750", "콘로", "2.66GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2007, 7, 248000, 68, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "코어2 듀오 E6850", "콘로", "3.0GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2007, 7, 328000, 50, kBox},
    {k775, kB6432, kFour, "인텔", "코어2 쿼드 Q6600", "켄츠필드", "2.4GHz", "FSB 1066MHz", "L2 8MB", "65nm", 2007, 1, 318000, 88, kBox | kBulk | kMulti},
    {k775, kB6432, kFour, "인텔", "코어2 쿼드 Q6700", "켄츠필드", "2.66GHz", "FSB 1066MHz", "L2 8MB", "65nm", 2007, 4, 568000, 35, kBox},
    {k775, kB6432, kTwo, "인텔", "코어2 익스트림 X6800", "콘로", "2.93GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2006, 7, 1080000, 12, kBox},
    {k775, kB6432, kFour, "인텔", "코어2 익스트림 QX6700", "켄츠필드", "2.66GHz", "FSB 1066MHz", "L2 8MB", "65nm", 2006, 11, 1150000, 14, kBox},
    {k775, kB6432, kFour, "인텔", "코어2 익스트림 QX6850", "켄츠필드", "3.0GHz", "FSB 1333MHz", "L2 8MB", "65nm", 2007, 7, 1210000, 10, kBox},
    {k775, kB6432, kFour, "인텔", "코어2 익스트림 QX9650", "요크필드", "3.0GHz", "FSB 1333MHz", "L2 12MB", "45nm", 2007, 11, 1390000, 8, kBox, kProductUpcoming},
    {k775, kB6432, kTwo, "인텔", "펜티엄 듀얼코어 E2140", "알렌데일", "1.6GHz", "FSB 800MHz", "L2 1MB", "65nm", 2007, 6, 84000, 78, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "펜티엄 듀얼코어 E2160", "알렌데일", "1.8GHz", "FSB 800MHz", "L2 1MB", "65nm", 2007, 6, 94000, 74, kBox | kBulk | kMulti},
    {k775, kB6432, kTwo, "인텔", "펜티엄 듀얼코어 E2180", "알렌데일", "2.0GHz", "FSB 800MHz", "L2 1MB", "65nm", 2007, 9, 103000, 64, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "펜티엄D 805", "스미스필드", "2.66GHz", "FSB 533MHz", "L2 1MBx2", "90nm", 2006, 1, 82000, 45, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "펜티엄D 820", "스미스필드", "2.8GHz", "FSB 800MHz", "L2 1MBx2", "90nm", 2005, 5, 91000, 30, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "펜티엄D 915", "프레슬러", "2.8GHz", "FSB 800MHz", "L2 2MBx2", "65nm", 2006, 7, 96000, 34, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "펜티엄D 925", "프레슬러", "3.0GHz", "FSB 800MHz", "L2 2MBx2", "65nm", 2006, 7, 104000, 28, kBox | kBulk},
    {k775, kB6432, kTwo, "인텔", "펜티엄D 945", "프레슬러", "3.4GHz", "FSB 800MHz", "L2 2MBx2", "65nm", 2006, 1, 139000, 24, kBox},
    {k775, kB6432, kOne, "인텔", "펜티엄4 531", "프레스캇", "3.0GHz", "FSB 800MHz", "L2 1MB", "90nm", 2005, 6, 76000, 18, kBox | kBulk},
    {k775, kB6432, kOne, "인텔", "펜티엄4 631", "시더밀", "3.0GHz", "FSB 800MHz", "L2 2MB", "65nm", 2006, 1, 81000, 22, kBox | kBulk},
    {k775, kB6432, kOne, "인텔", "펜티엄4 651", "시더밀", "3.4GHz", "FSB 800MHz", "L2 2MB", "65nm", 2006, 1, 98000, 12, kBox},
    {k775, kB6432, kOne, "인텔", "셀러론D 331", "프레스캇", "2.66GHz", "FSB 533MHz", "L2 256KB", "90nm", 2005, 2, 42000, 40, kBox | kBulk},
    {k775, kB6432, kOne, "인텔", "셀러론D 347", "시더밀", "3.06GHz", "FSB 533MHz", "L2 512KB", "65nm", 2006, 9, 48000, 42, kBox | kBulk | kMulti},
    {k775, kB6432, kOne, "인텔", "셀러론D 352", "시더밀", "3.2GHz", "FSB 533MHz", "L2 512KB", "65nm", 2006, 5, 51000, 36, kBox | kBulk},
    {k775, kB6432, kOne, "인텔", "셀러론D 360", "시더밀", "3.46GHz", "FSB 533MHz", "L2 512KB", "65nm", 2006, 9, 58000, 26, kBox},
    {k775, kB6432, kOne, "인텔", "셀러론 420", "콘로-L", "1.6GHz", "FSB 800MHz", "L2 512KB", "65nm", 2007, 6, 39000, 50, kBox | kBulk | kMulti},
    {k775, kB6432, kOne, "인텔", "셀러론 430", "콘로-L", "1.8GHz", "FSB 800MHz", "L2 512KB", "65nm", 2007, 6, 45000, 52, kBox | kBulk},
    // Intel, socket 478
    {k478, kB32, kOne, "인텔", "펜티엄4 2.4C", "노스우드", "2.4GHz", "FSB 800MHz", "L2 512KB", "130nm", 2003, 5, 74000, 10, kBulk},
    {k478, kB32, kOne, "인텔", "펜티엄4 2.8C", "노스우드", "2.8GHz", "FSB 800MHz", "L2 512KB", "130nm", 2003, 5, 88000, 9, kBox | kBulk},
    {k478, kB32, kOne, "인텔", "펜티엄4 3.0C", "노스우드", "3.0GHz", "FSB 800MHz", "L2 512KB", "130nm", 2003, 4, 97000, 8, kBulk},
    {k478, kB32, kOne, "인텔", "펜티엄4 2.8E", "프레스캇", "2.8GHz", "FSB 800MHz", "L2 1MB", "90nm", 2004, 2, 85000, 7, kBox | kBulk},
    {k478, kB32, kOne, "인텔", "펜티엄4 3.0E", "프레스캇", "3.0GHz", "FSB 800MHz", "L2 1MB", "90nm", 2004, 2, 93000, 7, kBulk},
    {k478, kB32, kOne, "인텔", "셀러론 2.4GHz", "노스우드", "2.4GHz", "FSB 400MHz", "L2 128KB", "130nm", 2002, 9, 39000, 8, kBulk},
    {k478, kB32, kOne, "인텔", "셀러론 2.8GHz", "노스우드", "2.8GHz", "FSB 400MHz", "L2 128KB", "130nm", 2003, 6, 44000, 6, kBulk},
    {k478, kB32, kOne, "인텔", "셀러론D 320", "프레스캇", "2.4GHz", "FSB 533MHz", "L2 256KB", "90nm", 2004, 6, 41000, 10, kBox | kBulk},
    {k478, kB32, kOne, "인텔", "셀러론D 330", "프레스캇", "2.66GHz", "FSB 533MHz", "L2 256KB", "90nm", 2004, 6, 44000, 9, kBulk},
    {k478, kB32, kOne, "인텔", "셀러론D 340", "프레스캇", "2.93GHz", "FSB 533MHz", "L2 256KB", "90nm", 2004, 9, 49000, 7, kBulk},
    // Intel, socket 771
    {k771, kB64, kTwo, "인텔", "제온 5110", "우드크레스트", "1.6GHz", "FSB 1066MHz", "L2 4MB", "65nm", 2006, 6, 298000, 12, kBox | kBulk},
    {k771, kB64, kTwo, "인텔", "제온 5130", "우드크레스트", "2.0GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2006, 6, 412000, 14, kBox | kBulk},
    {k771, kB64, kTwo, "인텔", "제온 5150", "우드크레스트", "2.66GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2006, 6, 842000, 8, kBox},
    {k771, kB64, kTwo, "인텔", "제온 5160", "우드크레스트", "3.0GHz", "FSB 1333MHz", "L2 4MB", "65nm", 2006, 6, 1020000, 6, kBox},
    {k771, kB64, kTwo, "인텔", "제온 5050", "뎀시", "3.0GHz", "FSB 667MHz", "L2 2MBx2", "65nm", 2006, 5, 216000, 5, kBox | kBulk},
    {k771, kB64, kTwo, "인텔", "제온 5060", "뎀시", "3.2GHz", "FSB 1066MHz", "L2 2MBx2", "65nm", 2006, 5, 352000, 4, kBox},
    {k771, kB64, kFour, "인텔", "제온 E5310", "클로버타운", "1.6GHz", "FSB 1066MHz", "L2 8MB", "65nm", 2006, 11, 482000, 15, kBox | kBulk},
    {k771, kB64, kFour, "인텔", "제온 E5335", "클로버타운", "2.0GHz", "FSB 1333MHz", "L2 8MB", "65nm", 2007, 1, 676000, 11, kBox | kBulk},
    {k771, kB64, kFour, "인텔", "제온 E5345", "클로버타운", "2.33GHz", "FSB 1333MHz", "L2 8MB", "65nm", 2006, 11, 1260000, 9, kBox},
    {k771, kB64, kFour, "인텔", "제온 X5355", "클로버타운", "2.66GHz", "FSB 1333MHz", "L2 8MB", "65nm", 2006, 11, 1680000, 5, kBox},
    // Intel, socket 603/604
    {k604, kB32, kOne, "인텔", "제온 2.4GHz (604)", "프레스토니아", "2.4GHz", "FSB 533MHz", "L2 512KB", "130nm", 2002, 11, 118000, 4, kBulk},
    {k604, kB32, kOne, "인텔", "제온 MP 2.0GHz (603)", "갈라틴", "2.0GHz", "FSB 400MHz", "L2 512KB, L3 1MB", "130nm", 2003, 6, 398000, 2, kBulk},
    {k604, kB64, kOne, "인텔", "제온 2.8GHz (604)", "노코나", "2.8GHz", "FSB 800MHz", "L2 1MB", "90nm", 2004, 6, 168000, 6, kBox | kBulk},
    {k604, kB64, kOne, "인텔", "제온 3.0GHz (604)", "노코나", "3.0GHz", "FSB 800MHz", "L2 1MB", "90nm", 2004, 6, 186000, 6, kBox | kBulk},
    {k604, kB64, kOne, "인텔", "제온 3.2GHz (604)", "어윈데일", "3.2GHz", "FSB 800MHz", "L2 2MB", "90nm", 2005, 2, 236000, 5, kBox},
    {k604, kB64, kOne, "인텔", "제온 3.6GHz (604)", "어윈데일", "3.6GHz", "FSB 800MHz", "L2 2MB", "90nm", 2005, 2, 362000, 3, kBox},
    {k604, kB64, kTwo, "인텔", "제온 2.8GHz 듀얼코어 (604)", "팩스빌", "2.8GHz", "FSB 800MHz", "L2 2MBx2", "90nm", 2005, 10, 428000, 3, kBox},
    {k604, kB64, kTwo, "인텔", "제온 MP 7020 (604)", "팩스빌", "2.66GHz", "FSB 667MHz", "L2 1MBx2", "90nm", 2005, 11, 1490000, 2, kBox},
    // notebook and embedded chips
    {kOther, kB32, kTwo, "인텔", "코어 듀오 T2300 (소켓M)", "요나", "1.66GHz", "FSB 667MHz", "L2 2MB", "65nm", 2006, 1, 168000, 12, kBulk},
    {kOther, kB32, kTwo, "인텔", "코어 듀오 T2500 (소켓M)", "요나", "2.0GHz", "FSB 667MHz", "L2 2MB", "65nm", 2006, 1, 238000, 9, kBulk},
    {kOther, kB6432, kTwo, "인텔", "코어2 듀오 T5500 (소켓M)", "메롬", "1.66GHz", "FSB 667MHz", "L2 2MB", "65nm", 2006, 8, 198000, 11, kBulk},
    {kOther, kB6432, kTwo, "인텔", "코어2 듀오 T7200 (소켓M)", "메롬", "2.0GHz", "FSB 667MHz", "L2 4MB", "65nm", 2006, 8, 318000, 10, kBox | kBulk},
    {kOther, kB6432, kTwo, "인텔", "코어2 듀오 T7500 (소켓P)", "메롬", "2.2GHz", "FSB 800MHz", "L2 4MB", "65nm", 2007, 5, 362000, 9, kBulk},
    {kOther, kB32, kOne, "인텔", "펜티엄M 740 (소켓479)", "도선", "1.73GHz", "FSB 533MHz", "L2 2MB", "90nm", 2005, 1, 128000, 6, kBulk},
    {kOther, kB32, kOne, "인텔", "펜티엄M 760 (소켓479)", "도선", "2.0GHz", "FSB 533MHz", "L2 2MB", "90nm", 2005, 1, 176000, 4, kBulk},
    {kOther, kB6432, kTwo, "AMD", "튜리온64 X2 TL-52 (소켓S1)", "테일러", "1.6GHz", "HT 1600MHz", "L2 512KBx2", "90nm", 2006, 5, 176000, 6, kBulk},
    {kOther, kB6432, kTwo, "AMD", "튜리온64 X2 TL-60 (소켓S1)", "타이론", "2.0GHz", "HT 1600MHz", "L2 512KBx2", "65nm", 2007, 5, 232000, 5, kBulk},
    {kOther, kB32, kOne, "VIA", "C7-D 1.5GHz", "에스터", "1.5GHz", "FSB 400MHz", "L2 128KB", "90nm", 2006, 4, 62000, 3, kBox},
};
// clang-format on

void AddCpu(CBundledProductList& list, const CCpu& cpu) {
  // One way of packing and how it changes the product. name is the short word that ends the
  // product name, field is the longer text for the field list, percent is applied to the row's
  // price, and popularity is added to the row's value and so is zero or negative here.
  struct CPack {
    int pack;
    const char* name;
    const char* field;
    int percent;
    int popularity;
  };
  // The order here is the order in which the packings of one processor are added: boxed, bulk,
  // multipack. A new kind needs a free bit in the enum at the top, a line here, and the bit set in
  // the rows that offer it.
  const CPack packs[] = {{kBox, "정품", "정품 박스", 100, 0},
                         {kBulk, "벌크", "벌크 (쿨러 별매)", 93, -12},
                         {kMulti, "멀티팩", "멀티팩", 96, -20}};
  for (const CPack& pack : packs) {
    // Tests a single bit of the mask. A row with kBox | kBulk has the value 3, so it passes for 1
    // and 2 and is skipped for 4.
    if (!(cpu.packs & pack.pack)) continue;
    // Declared inside the loop so that each packing starts from a fresh product after the previous
    // one was moved into the list.
    CBundledProduct product;
    // The core and its brackets are joined first and reach Words as one element. The packing comes
    // last and is the only part of the name that differs between the products of one row.
    product.name = Words({cpu.maker, cpu.model, Concat({"(", cpu.core, ")"}), pack.name});
    // Nine fields whose meaning depends on their position alone. Boards use nine as well, but only
    // the first place, the socket, and the last, the packing, mean the same in both, so a change
    // of order here must not be copied to AddBoard blindly.
    product.fields = {cpu.socket, cpu.bits,    cpu.cores, cpu.clock, cpu.bus,
                      cpu.cache,  cpu.process, cpu.core,  pack.field};
    product.year = cpu.year;
    product.month = cpu.month;
    // The three packings pass 100, 93 and 96 for the same base price, so for one row bulk gets the
    // lowest percentage and the boxed version the highest.
    product.iPrice = Percent(cpu.iPrice, pack.percent);
    // Ranks bulk and multipack below the boxed version and stops at 1. The first row, with 80,
    // gives 80, 68 and 60; "셀러론 2.8GHz", with 6 and sold only in bulk, would give -6 and gets 1.
    product.popularity = std::max(1, cpu.popularity + pack.popularity);
    // An announced processor is marked in all its packings, as the flags belong to the row and not
    // to the packing.
    product.flags = cpu.flags;
    // The product must not be read after this line, because its contents may have been moved out.
    list.Add(std::move(product));
  }
}

// One mainboard before it is split into retail and bulk. As in the processor table, rows are
// filled by position, and only the last two members may be left out.
struct CBoard {
  // Takes the same constants as the processor rows, including kOther for boards with a processor
  // on board or a notebook socket.
  const char* socket;
  const char* maker;
  const char* model;
  // Shown in brackets after the model and also stored as the second field. It is free text, so
  // boards with the same chipset need the same spelling to share a field value.
  const char* chipset;
  const char* size;
  // Must be an empty string and never null when there are no outputs, since AddBoard reads its
  // first character to decide.
  const char* output;  // onboard graphics outputs, "" when the board has none
  // Boards that take two kinds of memory name both in one text, as in "DDR/DDR2".
  const char* memory;
  // The number of memory slots, from 1 to 16 in the rows; AddBoard wraps it into the text of the
  // field.
  int slotCount;
  // year does more than date the product: AddBoard derives the disk and network texts from it, so
  // correcting a year across the line between 2005 and 2006 changes those two fields as well.
  int year, month, iPrice, popularity;
  // Set to true, it gives the row a second product with a lower price and popularity.
  bool bulk = false;  // also sold without box and manual
  // Stands after bulk, so a row that sets a flag has to write out bulk too, which is why the
  // announced boards end in "false, kProductUpcoming".
  unsigned flags = 0;
};

// The board sizes, kept as constants so that boards of one size share exactly the same field text.
const char* const kAtx = "일반-ATX";
const char* const kEatx = "Extended-ATX";
const char* const kMatx = "Micro-ATX";
const char* const kFlex = "Flex-ATX";
// Used by few rows, but a value of its own in the size field, so these boards don't mix with the
// ATX ones.
const char* const kBtx = "BTX";
const char* const kItx = "Mini-iTX";
// The possible onboard graphics outputs. A row without graphics uses "" instead of a constant, and
// AddBoard supplies the text for that case.
const char* const kDsub = "D-SUB";
const char* const kDvi = "DVI";
// A separate text and not a combination of the two above, so code that compares the whole field
// with kDvi would not match a board that has both.
const char* const kBoth = "DVI + D-SUB";

// clang-format off
const CBoard kBoards[] = {
    // socket 775
    {k775, "ASUS", "P5B", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 7, 142000, 70, true},
    {k775, "ASUS", "P5B 디럭스", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 7, 228000, 55},
    {k775, "ASUS", "P5B-E", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 9, 168000, 50},
    {k775, "ASUS", "P5B-VM", "인텔 G965", kMatx, kBoth, "DDR2", 4, 2006, 9, 139000, 40},
    {k775, "ASUS", "P5K", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 158000, 68, true},
    {k775, "ASUS", "P5K 디럭스", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 246000, 45},
    {k775, "ASUS", "P5K-VM", "인텔 G33", kMatx, kBoth, "DDR2", 4, 2007, 7, 132000, 42},
    {k775, "ASUS", "P5W DH 디럭스", "인텔 975X", kAtx, "", "DDR2", 4, 2006, 5, 298000, 20},
    {k775, "ASUS", "P5LD2-VM", "인텔 945G", kMatx, kDsub, "DDR2", 4, 2006, 1, 98000, 35},
    {k775, "ASUS", "P5GC-MX", "인텔 945GC", kMatx, kDsub, "DDR2", 2, 2006, 11, 72000, 60, true},
    {k775, "ASUS", "P5N-E SLI", "nForce 650i SLI", kAtx, "", "DDR2", 4, 2007, 1, 156000, 30},
    {k775, "ASUS", "스트라이커 익스트림", "nForce 680i SLI", kAtx, "", "DDR2", 4, 2006, 12, 398000, 15},
    {k775, "기가바이트", "GA-965P-DS3", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 8, 152000, 66, true},
    {k775, "기가바이트", "GA-965P-S3", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 10, 118000, 48},
    {k775, "기가바이트", "GA-965G-DS3", "인텔 G965", kAtx, kDsub, "DDR2", 4, 2006, 9, 136000, 28},
    {k775, "기가바이트", "GA-P35-DS3R", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 162000, 62},
    {k775, "기가바이트", "GA-P35-DS4", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 212000, 38},
    {k775, "기가바이트", "GA-G33M-S2H", "인텔 G33", kMatx, kBoth, "DDR2", 4, 2007, 8, 118000, 36},
    {k775, "기가바이트", "GA-945GCM-S2L", "인텔 945GC", kMatx, kDsub, "DDR2", 2, 2007, 3, 68000, 52, true},
    {k775, "MSI", "P965 Neo-F", "인텔 P965", kAtx, "", "DDR2", 4, 2006, 9, 112000, 40},
    {k775, "MSI", "P35 Neo2-FR", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 152000, 44},
    {k775, "MSI", "P6N SLI 플래티넘", "nForce 650i SLI", kAtx, "", "DDR2", 4, 2007, 1, 168000, 24},
    {k775, "MSI", "945GCM5-F", "인텔 945GC", kMatx, kDsub, "DDR2", 2, 2006, 11, 66000, 34},
    {k775, "애즈락", "775Dual-VSTA", "VIA PT880 Pro", kAtx, "", "DDR/DDR2", 4, 2006, 3, 62000, 46, true},
    {k775, "애즈락", "4CoreDual-SATA2", "VIA PT880 Ultra", kAtx, "", "DDR/DDR2", 4, 2007, 2, 72000, 44},
    {k775, "애즈락", "ConRoe945G-DVI", "인텔 945G", kMatx, kBoth, "DDR2", 2, 2006, 9, 82000, 30},
    {k775, "인텔", "D945GCNL", "인텔 945GC", kMatx, kDsub, "DDR2", 2, 2006, 12, 69000, 32, true},
    {k775, "인텔", "D975XBX2", "인텔 975X", kAtx, "", "DDR2", 4, 2006, 8, 268000, 14},
    {k775, "인텔", "D945GCZ", "인텔 945G", kBtx, kDsub, "DDR2", 2, 2006, 2, 118000, 8},
    {k775, "인텔", "D965GDCK", "인텔 G965", kBtx, kBoth, "DDR2", 4, 2006, 9, 142000, 6},
    {k775, "폭스콘", "P35A-S", "인텔 P35", kAtx, "", "DDR2", 4, 2007, 6, 118000, 22},
    {k775, "폭스콘", "45CMX-K", "인텔 945GC", kFlex, kDsub, "DDR2", 2, 2007, 3, 58000, 12},
    {k775, "ECS", "945GCT-M3", "인텔 945GC", kFlex, kDsub, "DDR2", 2, 2007, 5, 56000, 14},
    {k775, "ECS", "P4M890T-M2", "VIA P4M890", kMatx, kDsub, "DDR2", 2, 2006, 10, 52000, 16},
    {k775, "바이오스타", "TF7050-M2", "지포스 7050", kMatx, kBoth, "DDR2", 2, 2007, 10, 78000, 10},
    {k775, "ASUS", "P5E3 디럭스", "인텔 X38", kAtx, "", "DDR3", 4, 2007, 11, 338000, 12, false, kProductUpcoming},
    // socket 478
    {k478, "ASUS", "P4P800 SE", "인텔 865PE", kAtx, "", "DDR", 4, 2004, 3, 89000, 20, true},
    {k478, "ASUS", "P4P800-VM", "인텔 865G", kMatx, kDsub, "DDR", 2, 2003, 9, 82000, 12},
    {k478, "ASUS", "P4S800-MX", "SiS 661FX", kMatx, kDsub, "DDR", 2, 2004, 6, 56000, 14},
    {k478, "기가바이트", "GA-8I848P-RS", "인텔 848P", kAtx, "", "DDR", 2, 2004, 5, 62000, 10},
    {k478, "MSI", "865PE Neo2-P", "인텔 865PE", kAtx, "", "DDR", 4, 2003, 8, 86000, 8},
    {k478, "애즈락", "P4VM890", "VIA P4M890", kMatx, kDsub, "DDR/DDR2", 2, 2006, 6, 54000, 18},
    // socket 771
    {k771, "ASUS", "DSBF-D", "인텔 5000P", kEatx, kDsub, "FB-DIMM", 8, 2006, 7, 588000, 8},
    {k771, "슈퍼마이크로", "X7DBE", "인텔 5000P", kEatx, kDsub, "FB-DIMM", 16, 2006, 6, 698000, 7},
    {k771, "슈퍼마이크로", "X7DAE", "인텔 5000X", kEatx, kDsub, "FB-DIMM", 8, 2006, 8, 742000, 4},
    {k771, "인텔", "S5000PSL", "인텔 5000P", kEatx, kDsub, "FB-DIMM", 8, 2006, 6, 632000, 6},
    {k771, "인텔", "S5000VSA", "인텔 5000V", kAtx, kDsub, "FB-DIMM", 4, 2006, 9, 452000, 5},
    {k771, "타이안", "S5372 템페스트 i5400PW", "인텔 5400", kEatx, kDsub, "FB-DIMM", 16, 2007, 11, 982000, 2, false, kProductUpcoming},
    // socket 603/604
    {k604, "슈퍼마이크로", "X6DAE-G", "인텔 E7525", kEatx, kDsub, "DDR2", 8, 2004, 9, 612000, 3},
    {k604, "인텔", "SE7520BD2", "인텔 E7520", kAtx, kDsub, "DDR2", 6, 2004, 11, 482000, 3},
    {k604, "타이안", "S2662 썬더 i7520", "인텔 E7520", kEatx, kDsub, "DDR2", 6, 2005, 2, 566000, 2},
    // socket AM2
    {kAm2, "ASUS", "M2N-E", "nForce 570 Ultra", kAtx, "", "DDR2", 4, 2006, 6, 108000, 58, true},
    {kAm2, "ASUS", "M2N-SLI 디럭스", "nForce 570 SLI", kAtx, "", "DDR2", 4, 2006, 6, 172000, 34},
    {kAm2, "ASUS", "M2N32-SLI 디럭스", "nForce 590 SLI", kAtx, "", "DDR2", 4, 2006, 5, 238000, 20},
    {kAm2, "ASUS", "M2N-MX", "지포스 6100", kMatx, kDsub, "DDR2", 2, 2006, 8, 62000, 48, true},
    {kAm2, "ASUS", "M2A-VM", "AMD 690G", kMatx, kBoth, "DDR2", 4, 2007, 3, 92000, 64},
    {kAm2, "ASUS", "M2A-VM HDMI", "AMD 690G", kMatx, kBoth, "DDR2", 4, 2007, 3, 112000, 40},
    {kAm2, "ASUS", "M2V", "VIA K8T890", kAtx, "", "DDR2", 4, 2006, 6, 88000, 22},
    {kAm2, "기가바이트", "GA-M55plus-S3G", "nForce 550", kAtx, "", "DDR2", 4, 2006, 9, 86000, 36},
    {kAm2, "기가바이트", "GA-M57SLI-S4", "nForce 570 SLI", kAtx, "", "DDR2", 4, 2006, 8, 128000, 30},
    {kAm2, "기가바이트", "GA-M61PME-S2", "지포스 6100", kMatx, kDsub, "DDR2", 2, 2007, 4, 58000, 44, true},
    {kAm2, "기가바이트", "GA-MA69GM-S2H", "AMD 690G", kMatx, kBoth, "DDR2", 4, 2007, 4, 98000, 46},
    {kAm2, "기가바이트", "GA-MA69VM-S2", "AMD 690V", kMatx, kDsub, "DDR2", 4, 2007, 4, 76000, 30},
    {kAm2, "MSI", "K9N Neo V2", "nForce 560", kAtx, "", "DDR2", 4, 2006, 10, 82000, 38},
    {kAm2, "MSI", "K9AGM2-FIH", "AMD 690G", kMatx, kDvi, "DDR2", 2, 2007, 4, 89000, 24},
    {kAm2, "애즈락", "ALiveNF6G-VSTA", "지포스 6150SE", kMatx, kDsub, "DDR2", 2, 2006, 9, 59000, 40},
    {kAm2, "애즈락", "AM2NF3-VSTA", "nForce3 250", kAtx, "", "DDR2", 4, 2006, 7, 54000, 28},
    {kAm2, "바이오스타", "TA690G AM2", "AMD 690G", kMatx, kBoth, "DDR2", 2, 2007, 5, 84000, 18},
    {kAm2, "ECS", "GeForce6100PM-M2", "지포스 6100", kMatx, kDsub, "DDR2", 2, 2006, 11, 52000, 26},
    {kAm2, "ASUS", "M2A-VM 파워", "AMD 770", kAtx, "", "DDR2", 4, 2007, 11, 118000, 14, false, kProductUpcoming},
    // socket 939
    {k939, "ASUS", "A8N-E", "nForce4 Ultra", kAtx, "", "DDR", 4, 2005, 2, 96000, 30, true},
    {k939, "ASUS", "A8N-SLI 디럭스", "nForce4 SLI", kAtx, "", "DDR", 4, 2005, 1, 168000, 18},
    {k939, "ASUS", "A8N32-SLI 디럭스", "nForce4 SLI X16", kAtx, "", "DDR", 4, 2005, 12, 218000, 12},
    {k939, "ASUS", "A8N-VM CSM", "지포스 6150", kMatx, kBoth, "DDR", 4, 2005, 11, 92000, 20},
    {k939, "ASUS", "A8V-E SE", "VIA K8T890", kAtx, "", "DDR", 4, 2005, 6, 76000, 16},
    {k939, "MSI", "K8N Neo4-F", "nForce4", kAtx, "", "DDR", 4, 2005, 3, 82000, 18},
    {k939, "기가바이트", "GA-K8N Ultra-9", "nForce4 Ultra", kAtx, "", "DDR", 4, 2005, 5, 104000, 12},
    {k939, "애즈락", "939Dual-SATA2", "ULi M1695", kAtx, "", "DDR", 4, 2005, 11, 72000, 22},
    {k939, "애즈락", "939NF6G-VSTA", "지포스 6100", kMatx, kDsub, "DDR", 2, 2006, 5, 62000, 14},
    // socket 754
    {k754, "ASUS", "K8V-MX", "VIA K8M800", kMatx, kDsub, "DDR", 2, 2005, 4, 58000, 14},
    {k754, "ASUS", "K8N", "nForce3 250", kAtx, "", "DDR", 3, 2004, 8, 66000, 8},
    {k754, "애즈락", "K8NF4G-SATA2", "지포스 6100", kMatx, kDsub, "DDR", 2, 2006, 3, 52000, 16},
    {k754, "ECS", "755-A2", "SiS 755", kAtx, "", "DDR", 2, 2004, 6, 48000, 6},
    // socket A
    {kSocketA, "ASUS", "A7N8X-E 디럭스", "nForce2 Ultra 400", kAtx, "", "DDR", 3, 2003, 9, 82000, 10},
    {kSocketA, "ASUS", "A7V600-X", "VIA KT600", kAtx, "", "DDR", 3, 2004, 2, 58000, 8},
    {kSocketA, "애즈락", "K7VM3", "VIA KM266 Pro", kMatx, kDsub, "DDR/SDR", 2, 2003, 3, 42000, 10},
    {kSocketA, "애즈락", "K7S41GX", "SiS 741GX", kMatx, kDsub, "DDR", 2, 2004, 5, 46000, 9},
    {kSocketA, "기가바이트", "GA-7N400-L", "nForce2 Ultra 400", kAtx, "", "DDR", 3, 2003, 6, 64000, 5},
    // socket F
    {kSocketF, "ASUS", "KFN5-D SLI", "nForce Pro 3600", kEatx, kDsub, "DDR2", 8, 2006, 9, 612000, 6},
    {kSocketF, "ASUS", "L1N64-SLI WS", "nForce 680a SLI", kEatx, "", "DDR2", 8, 2006, 12, 568000, 4},
    {kSocketF, "타이안", "S2927 썬더 n3600M", "nForce Pro 3600", kEatx, kDsub, "DDR2", 16, 2006, 10, 866000, 3},
    {kSocketF, "슈퍼마이크로", "H8DMi-2", "nForce Pro 3600", kEatx, kDsub, "DDR2", 8, 2006, 11, 702000, 3},
    // socket 940
    {k940, "타이안", "S2895 썬더 K8WE", "nForce Pro 2200", kEatx, "", "DDR", 8, 2005, 4, 642000, 3},
    {k940, "타이안", "S2885 썬더 K8W", "AMD 8131", kEatx, kDsub, "DDR", 8, 2004, 3, 598000, 2},
    {k940, "ASUS", "K8N-DL", "nForce Pro 2200", kEatx, kDsub, "DDR", 6, 2005, 6, 398000, 4},
    {k940, "ASUS", "SK8V", "VIA K8T800 Pro", kAtx, "", "DDR", 4, 2004, 2, 212000, 2},
    // CPU on board, notebook sockets
    {kOther, "VIA", "EPIA EN12000EG", "VIA CN700", kItx, kDsub, "DDR2", 1, 2006, 3, 238000, 8},
    {kOther, "VIA", "EPIA SP13000", "VIA CN400", kItx, kDsub, "DDR", 1, 2005, 3, 262000, 5},
    {kOther, "인텔", "D201GLY (셀러론 215 내장)", "SiS 662", kItx, kDsub, "DDR2", 1, 2007, 7, 98000, 12},
    {kOther, "ASUS", "N4L-VM DH (소켓M)", "인텔 945GT", kMatx, kBoth, "DDR2", 2, 2006, 8, 206000, 6},
    {kOther, "에이오픈", "i945GTt-VFA (소켓M)", "인텔 945GT", kMatx, kDvi, "DDR2", 2, 2006, 7, 238000, 4},
};
// clang-format on

void AddBoard(CBundledProductList& list, const CBoard& board) {
  // Runs once for a retail board and twice for one also sold in bulk, with bulk at 0 first and
  // then 1. The retail product is therefore added in each case and comes before its bulk twin.
  for (int bulk = 0; bulk <= (board.bulk ? 1 : 0); ++bulk) {
    CBundledProduct product;
    // A retail board passes an empty last word where a bulk board passes "벌크". For the first row
    // the other parts are "ASUS", "P5B" and "(인텔 P965)".
    product.name =
        Words({board.maker, board.model, Concat({"(", board.chipset, ")"}), bulk ? "벌크" : ""});
    // Nine fields by position. A board with no outputs gets a text saying that it has no onboard
    // graphics, so the field isn't blank. Disk and network texts come from the year alone: 2006
    // and later give "S-ATA2" and "기가비트 랜", earlier years "S-ATA" and "10/100 랜". A board that
    // differs from this would need a member of its own in CBoard.
    product.fields = {board.socket,
                      board.chipset,
                      board.size,
                      *board.output ? board.output : "그래픽 미내장",
                      board.memory,
                      Concat({"메모리 슬롯 ", std::to_string(board.slotCount), "개"}),
                      board.year >= 2006 ? "S-ATA2" : "S-ATA",
                      board.year >= 2006 ? "기가비트 랜" : "10/100 랜",
                      bulk ? "벌크 (설명서 없음)" : "정품"};
    product.year = board.year;
    product.month = board.month;
    // Bulk boards use 88 percent where bulk processors use 93, so the two figures have to be
    // changed separately.
    product.iPrice = bulk ? Percent(board.iPrice, 88) : board.iPrice;
    // Integer division: 70 becomes 35. Unlike AddCpu there is no floor of 1 here, so a row with
    // bulk set needs a popularity of at least 2 to stay above zero; the lowest such row has 20 and
    // gives 10.
    product.popularity = bulk ? board.popularity / 2 : board.popularity;
    // Both products of a row get the same flags, so a board can't be marked as announced for only
    // one of its two forms.
    product.flags = board.flags;
    // Handing over the product with std::move avoids copying its strings, and the next pass of the
    // loop builds a new one.
    list.Add(std::move(product));
  }
}

}  // namespace

// Adds the processors in table order, with the packings of one model next to each other. The first
// row sets all three bits and so gives three products before the second row starts. Nothing is
// removed from the list first, so call this once per list.
void AddCpuProducts(CBundledProductList& list) {
  for (const CCpu& cpu : kCpus) AddCpu(list, cpu);
}

// Adds the mainboards in table order, each bulk version right after its retail version. The first
// row is sold both ways and gives two products, the second gives one. It can run before or after
// AddCpuProducts; the order of the calls only decides the order in which products are added.
void AddMainboardProducts(CBundledProductList& list) {
  for (const CBoard& board : kBoards) AddBoard(list, board);
}
