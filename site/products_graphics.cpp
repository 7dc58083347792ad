// Graphics cards: every chip of the filter list, each built by a few makers.
#include <string>
#include <string_view>
#include <vector>

#include "site/bundled_products.h"

namespace {

// Turns a table of graphics chips into card products and adds them to the caller's list. Each row
// goes through AddChip, which picks makers from the family's list, gives each maker a bus and one
// or more memory sizes, and builds a product for each pairing. The row's position in the table
// also feeds these choices, so moving or inserting a row changes the makers and sizes of other
// rows. The chip table holds vectors and is filled during static initialization, so
// AddGraphicsProducts must run after that. One announced card is written out by hand at the end.
enum EFamily { kAti, kNvidia, kQuadro, kMatrox, kXgi, kOtherChip };

// One row of the chip table. Rows are filled by position, so a new member in the middle would
// shift the values of every row. The strings are literals that the row doesn't own, and display is
// the only one tested for null before use.
struct CChip {
  const char* value;  // the chip as the filter list writes it
  // iPrice is the plain card's price before the maker, memory and AGP adjustments in AddChip. It
  // also decides the cooler and helps to decide the outputs, and popularity decides how many
  // makers build the chip.
  int year, month, iPrice, popularity;
  EFamily family;
  // The order counts: the first maker gets the first letter, the second maker the second, and so
  // on in a circle. The string must not be empty, because AddChip takes a remainder by its length.
  const char* buses;        // "E" PCI-Express, "A" AGP, "P" PCI
  // Must hold at least one size. Price and popularity follow the position in this list rather than
  // the megabytes, so the smallest size belongs first.
  std::vector<int> memory;  // memory sizes in MB
  const char* memoryType;
  int busBits;
  // A bare number in MHz; AddChip adds the words around it.
  int clock;
  // Needed where the rules in DisplayChip would give another spelling: "지포스FX5200" would come out
  // as "지포스 FX5200", while the row asks for "지포스FX 5200".
  const char* display = nullptr;  // how names write the chip, when not derived from the value
};

// clang-format off
const CChip kChips[] = {
    {"라데온7000", 2001, 3, 29000, 8, kAti, "AP", {32, 64}, "SDR", 64, 183},
    {"라데온7500", 2001, 9, 36000, 5, kAti, "A", {64}, "DDR", 128, 290},
    {"라데온9200SE", 2003, 4, 33000, 12, kAti, "AP", {64, 128}, "DDR", 64, 200},
    {"라데온9200", 2003, 4, 38000, 10, kAti, "A", {128}, "DDR", 128, 250},
    {"라데온9250", 2004, 3, 39000, 14, kAti, "AP", {128, 256}, "DDR", 128, 240},
    {"라데온9550", 2003, 12, 48000, 16, kAti, "A", {128, 256}, "DDR", 128, 250},
    {"라데온9600SE", 2003, 6, 46000, 8, kAti, "A", {128}, "DDR", 64, 325},
    {"라데온9600", 2003, 6, 56000, 14, kAti, "A", {128, 256}, "DDR", 128, 325},
    {"라데온9600Pro", 2003, 6, 72000, 10, kAti, "A", {128}, "DDR", 128, 400},
    {"라데온9600XT", 2003, 10, 82000, 8, kAti, "A", {128, 256}, "DDR", 128, 500},
    {"라데온9700", 2002, 11, 98000, 4, kAti, "A", {128}, "DDR", 256, 275},
    {"라데온9700Pro", 2002, 8, 128000, 4, kAti, "A", {128}, "DDR", 256, 325},
    {"라데온9800SE", 2003, 4, 88000, 6, kAti, "A", {128}, "DDR", 128, 325},
    {"라데온9800Pro", 2003, 3, 132000, 8, kAti, "A", {128, 256}, "DDR", 256, 380},
    {"라데온9800XT", 2003, 9, 168000, 4, kAti, "A", {256}, "DDR", 256, 412},
    {"라데온X300SE", 2004, 7, 38000, 12, kAti, "E", {64, 128}, "DDR", 64, 325},
    {"라데온X300", 2004, 7, 44000, 10, kAti, "E", {128}, "DDR", 128, 325},
    {"라데온X1050", 2006, 11, 46000, 14, kAti, "AE", {128, 256}, "DDR2", 128, 400},
    {"라데온X550SE", 2005, 2, 42000, 8, kAti, "E", {128}, "DDR", 64, 400},
    {"라데온X550", 2005, 2, 52000, 12, kAti, "E", {128, 256}, "DDR", 128, 400},
    {"라데온X550XT", 2005, 6, 58000, 6, kAti, "E", {256}, "DDR2", 128, 450},
    {"라데온X600", 2004, 6, 59000, 10, kAti, "E", {128, 256}, "DDR", 128, 400},
    {"라데온X600Pro", 2004, 6, 66000, 9, kAti, "E", {128, 256}, "DDR", 128, 400},
    {"라데온X600XT", 2004, 6, 78000, 8, kAti, "E", {128}, "DDR", 128, 500},
    {"라데온X700SE", 2005, 1, 64000, 8, kAti, "E", {128}, "DDR", 64, 400},
    {"라데온X700LE", 2005, 1, 72000, 8, kAti, "E", {128}, "DDR", 128, 400},
    {"라데온X700", 2004, 9, 82000, 12, kAti, "E", {128, 256}, "DDR", 128, 400},
    {"라데온X700Pro", 2004, 9, 98000, 12, kAti, "AE", {128, 256}, "GDDR3", 128, 425},
    {"라데온X800SE", 2004, 10, 118000, 8, kAti, "A", {128}, "DDR", 256, 425},
    {"라데온X800", 2004, 12, 138000, 8, kAti, "E", {128, 256}, "GDDR3", 256, 392},
    {"라데온X800GT", 2005, 8, 132000, 16, kAti, "AE", {128, 256}, "GDDR3", 256, 475},
    {"라데온X800GTO", 2005, 9, 148000, 18, kAti, "AE", {128, 256}, "GDDR3", 256, 400},
    {"라데온X800Pro", 2004, 5, 176000, 8, kAti, "A", {256}, "GDDR3", 256, 475},
    {"라데온X800XL", 2004, 12, 188000, 12, kAti, "AE", {256, 512}, "GDDR3", 256, 400},
    {"라데온X800XT", 2004, 5, 228000, 6, kAti, "AE", {256}, "GDDR3", 256, 500},
    {"라데온X850", 2005, 3, 198000, 4, kAti, "E", {256}, "GDDR3", 256, 475},
    {"라데온X850Pro", 2005, 3, 212000, 5, kAti, "AE", {256}, "GDDR3", 256, 507},
    {"라데온X850XT", 2004, 12, 268000, 7, kAti, "AE", {256}, "GDDR3", 256, 520},
    {"라데온X1300", 2005, 10, 62000, 22, kAti, "E", {128, 256}, "DDR2", 128, 450},
    {"라데온X1300LE", 2005, 10, 54000, 14, kAti, "E", {128, 256}, "DDR", 64, 450},
    {"라데온X1300Pro", 2005, 10, 78000, 18, kAti, "AE", {256}, "DDR2", 128, 600},
    {"라데온X1300XT", 2006, 8, 92000, 16, kAti, "E", {256}, "GDDR3", 128, 500},
    {"라데온X1550", 2006, 11, 64000, 28, kAti, "AE", {256, 512}, "DDR2", 128, 550},
    {"라데온X1600Pro", 2006, 1, 96000, 22, kAti, "AE", {256, 512}, "DDR2", 128, 500},
    {"라데온X1600XT", 2006, 1, 122000, 18, kAti, "E", {256}, "GDDR3", 128, 590},
    {"라데온X1650", 2007, 2, 88000, 26, kAti, "AE", {256, 512}, "DDR2", 128, 635},
    {"라데온X1650Pro", 2006, 8, 102000, 34, kAti, "AE", {256, 512}, "DDR2", 128, 600},
    {"라데온X1650XT", 2006, 10, 138000, 36, kAti, "AE", {256, 512}, "GDDR3", 128, 575},
    {"라데온X1800GTO", 2006, 3, 198000, 10, kAti, "E", {256}, "GDDR3", 256, 500},
    {"라데온X1800XL", 2005, 10, 236000, 8, kAti, "E", {256}, "GDDR3", 256, 500},
    {"라데온X1800XT", 2005, 10, 318000, 6, kAti, "E", {256, 512}, "GDDR3", 256, 625},
    {"라데온X1900", 2006, 1, 252000, 6, kAti, "E", {256}, "GDDR3", 256, 500},
    {"라데온X1900GT", 2006, 5, 218000, 16, kAti, "E", {256}, "GDDR3", 256, 575},
    {"라데온X1900XT", 2006, 1, 312000, 14, kAti, "E", {256, 512}, "GDDR3", 256, 625},
    {"라데온X1900XTX", 2006, 1, 412000, 10, kAti, "E", {512}, "GDDR3", 256, 650},
    {"라데온X1950", 2006, 10, 238000, 10, kAti, "AE", {256, 512}, "GDDR3", 256, 575},
    {"라데온X1950GT", 2007, 1, 168000, 24, kAti, "AE", {256, 512}, "GDDR3", 256, 500},
    {"라데온X1950Pro", 2006, 10, 198000, 46, kAti, "AE", {256, 512}, "GDDR3", 256, 575},
    {"라데온X1950XT", 2006, 10, 298000, 18, kAti, "E", {256, 512}, "GDDR3", 256, 625},
    {"라데온X1950XTX", 2006, 8, 452000, 14, kAti, "E", {512}, "GDDR4", 256, 650},
    {"FireMV", 2005, 6, 298000, 4, kAti, "EP", {128, 256}, "DDR", 64, 300, "FireMV 2250"},
    {"FireGL", 2006, 4, 612000, 6, kAti, "E", {128, 256, 512}, "GDDR3", 256, 500, "FireGL V5200"},
    {"지포스2MX400", 2001, 3, 24000, 6, kNvidia, "AP", {32, 64}, "SDR", 128, 200, "지포스2 MX400"},
    {"지포스3Ti200", 2001, 10, 48000, 3, kNvidia, "A", {64}, "DDR", 128, 175, "지포스3 Ti200"},
    {"지포스3Ti500", 2001, 10, 68000, 2, kNvidia, "A", {64}, "DDR", 128, 240, "지포스3 Ti500"},
    {"지포스3Ti550", 2002, 2, 58000, 2, kNvidia, "A", {64}, "DDR", 128, 250, "지포스3 Ti550"},
    {"지포스4MX440", 2002, 2, 32000, 12, kNvidia, "AP", {64}, "DDR", 128, 270, "지포스4 MX440"},
    {"지포스MX4000", 2003, 12, 29000, 14, kNvidia, "AP", {64, 128}, "DDR", 64, 250, "지포스 MX4000"},
    {"지포스FX5200", 2003, 3, 36000, 24, kNvidia, "AP", {128, 256}, "DDR", 128, 250, "지포스FX 5200"},
    {"지포스FX5500", 2004, 3, 42000, 14, kNvidia, "AP", {128, 256}, "DDR", 128, 270, "지포스FX 5500"},
    {"지포스FX5600XT", 2003, 8, 52000, 6, kNvidia, "A", {128}, "DDR", 128, 235, "지포스FX 5600 XT"},
    {"지포스FX5600", 2003, 3, 58000, 6, kNvidia, "A", {128}, "DDR", 128, 325, "지포스FX 5600"},
    {"지포스FX5700VE", 2004, 9, 56000, 8, kNvidia, "A", {128}, "DDR", 128, 425, "지포스FX 5700 VE"},
    {"지포스FX5700LE", 2004, 3, 62000, 8, kNvidia, "A", {128, 256}, "DDR", 128, 250, "지포스FX 5700 LE"},
    {"지포스FX5700V", 2004, 2, 64000, 6, kNvidia, "A", {128}, "DDR", 128, 425, "지포스FX 5700 V"},
    {"지포스FX5700", 2003, 10, 72000, 8, kNvidia, "A", {128, 256}, "DDR", 128, 425, "지포스FX 5700"},
    {"지포스FX5900", 2003, 5, 118000, 4, kNvidia, "A", {128}, "DDR", 256, 400, "지포스FX 5900"},
    {"지포스FX5900XT", 2003, 12, 98000, 6, kNvidia, "A", {128}, "DDR", 256, 390, "지포스FX 5900 XT"},
    {"지포스FX5900ZT", 2004, 3, 92000, 4, kNvidia, "A", {128}, "DDR", 256, 325, "지포스FX 5900 ZT"},
    {"지포스PCX5300", 2004, 3, 38000, 6, kNvidia, "E", {128}, "DDR", 64, 325, "지포스 PCX5300"},
    {"지포스PCX5750", 2004, 3, 62000, 4, kNvidia, "E", {128}, "DDR", 128, 425, "지포스 PCX5750"},
    {"지포스PCX5900", 2004, 3, 92000, 3, kNvidia, "E", {128}, "DDR", 256, 350, "지포스 PCX5900"},
    {"지포스6200", 2004, 10, 42000, 26, kNvidia, "AEP", {128, 256}, "DDR", 128, 300},
    {"지포스6200TC", 2005, 1, 39000, 18, kNvidia, "E", {64, 128}, "DDR", 64, 350},
    {"지포스6200LE", 2005, 5, 36000, 14, kNvidia, "AE", {128}, "DDR", 64, 350},
    {"지포스6500", 2005, 10, 52000, 12, kNvidia, "E", {128, 256}, "DDR", 64, 450},
    {"지포스6600LE", 2005, 2, 62000, 12, kNvidia, "AE", {128}, "DDR", 128, 300},
    {"지포스6600", 2004, 9, 72000, 24, kNvidia, "AE", {128, 256}, "DDR", 128, 300},
    {"지포스6600GT", 2004, 9, 102000, 22, kNvidia, "AE", {128, 256}, "GDDR3", 128, 500},
    {"지포스6800LE", 2004, 7, 118000, 8, kNvidia, "AE", {128}, "DDR", 256, 300},
    {"지포스6800", 2004, 6, 142000, 10, kNvidia, "AE", {128, 256}, "DDR", 256, 325},
    {"지포스6800XT", 2005, 9, 132000, 8, kNvidia, "AE", {256}, "DDR", 256, 325},
    {"지포스6800GS", 2005, 11, 152000, 12, kNvidia, "AE", {256}, "GDDR3", 256, 425},
    {"지포스6800GT", 2004, 6, 198000, 10, kNvidia, "AE", {256}, "GDDR3", 256, 350},
    {"지포스6800Ultra", 2004, 5, 318000, 6, kNvidia, "AE", {256, 512}, "GDDR3", 256, 400},
    {"지포스7100GS", 2006, 8, 42000, 30, kNvidia, "E", {128, 256}, "DDR2", 64, 350},
    {"지포스7300LE", 2006, 3, 48000, 28, kNvidia, "E", {128, 256}, "DDR2", 64, 450},
    {"지포스7300GS", 2006, 1, 52000, 36, kNvidia, "AE", {128, 256, 512}, "DDR2", 64, 550},
    {"지포스7300GT", 2006, 5, 72000, 42, kNvidia, "AE", {256, 512}, "DDR2", 128, 500},
    {"지포스7600", 2007, 1, 89000, 18, kNvidia, "E", {256}, "DDR2", 128, 400},
    {"지포스7600GS", 2006, 3, 96000, 52, kNvidia, "AE", {256, 512}, "DDR2", 128, 400},
    {"지포스7600GT", 2006, 3, 128000, 66, kNvidia, "AE", {256, 512}, "GDDR3", 128, 560},
    {"지포스7800", 2006, 2, 198000, 6, kNvidia, "E", {256}, "GDDR3", 256, 400},
    {"지포스7800GS", 2006, 2, 212000, 10, kNvidia, "A", {256}, "GDDR3", 256, 375},
    {"지포스7800GT", 2005, 8, 238000, 10, kNvidia, "E", {256}, "GDDR3", 256, 400},
    {"지포스7800GTX", 2005, 6, 362000, 8, kNvidia, "E", {256, 512}, "GDDR3", 256, 430},
    {"지포스7900GS", 2006, 9, 172000, 40, kNvidia, "AE", {256}, "GDDR3", 256, 450},
    {"지포스7900GT", 2006, 3, 232000, 28, kNvidia, "E", {256, 512}, "GDDR3", 256, 450},
    {"지포스7900GTO", 2006, 10, 248000, 12, kNvidia, "E", {512}, "GDDR3", 256, 650},
    {"지포스7900GTX", 2006, 3, 412000, 14, kNvidia, "E", {512}, "GDDR3", 256, 650},
    {"지포스7950GT", 2006, 9, 262000, 26, kNvidia, "AE", {256, 512}, "GDDR3", 256, 550},
    {"지포스7950GX2", 2006, 6, 568000, 8, kNvidia, "E", {1024}, "GDDR3", 256, 500},
    {"지포스8800GTS", 2006, 11, 468000, 48, kNvidia, "E", {320, 640}, "GDDR3", 320, 500},
    {"지포스8800GTX", 2006, 11, 698000, 40, kNvidia, "E", {768}, "GDDR3", 384, 575},
    {"쿼드로", 2000, 1, 98000, 1, kQuadro, "A", {32}, "SDR", 128, 135},
    {"쿼드로2", 2000, 12, 128000, 1, kQuadro, "A", {32, 64}, "DDR", 128, 200, "쿼드로2 Pro"},
    {"쿼드로4", 2002, 2, 168000, 2, kQuadro, "A", {64, 128}, "DDR", 128, 300, "쿼드로4 980XGL"},
    {"쿼드로FX", 2006, 4, 682000, 8, kQuadro, "E", {128, 256, 512}, "GDDR3", 256, 520, "쿼드로FX 3500"},
    {"밀레니엄G400", 1999, 5, 88000, 2, kMatrox, "A", {16, 32}, "SDR", 128, 125},
    {"밀레니엄G450", 2000, 10, 96000, 3, kMatrox, "AP", {32}, "DDR", 64, 125},
    {"밀레니엄G550", 2001, 9, 118000, 6, kMatrox, "AEP", {32}, "DDR", 64, 125},
    {"밀레니엄P650", 2003, 5, 198000, 3, kMatrox, "AE", {64}, "DDR", 128, 200},
    {"밀레니엄P750", 2003, 5, 268000, 2, kMatrox, "A", {64}, "DDR", 128, 200},
    {"파헬리아", 2002, 6, 412000, 2, kMatrox, "AE", {128, 256}, "DDR", 256, 220, "파헬리아 128"},
    {"VolariV3", 2003, 11, 32000, 4, kXgi, "AP", {64, 128}, "DDR", 64, 250, "Volari V3"},
    {"VolariV5", 2003, 11, 52000, 2, kXgi, "A", {128}, "DDR", 128, 350, "Volari V5"},
    {"VolariV8", 2003, 11, 78000, 2, kXgi, "A", {128, 256}, "DDR", 128, 350, "Volari V8"},
    {"기타", 2006, 3, 46000, 3, kOtherChip, "E", {128, 256}, "DDR", 64, 350, "S3 크롬 S25"},
};
// clang-format on

// How a name writes a chip: "라데온X1950Pro" becomes "라데온 X1950 Pro".
std::string DisplayChip(const CChip& chip) {
  // A spelling given in the row wins outright, and none of the rules below touch it.
  if (chip.display) return chip.display;
  std::string value = chip.value;
  // Only these three brands get a space after them. A value with another start, such as "쿼드로",
  // keeps its beginning as it is.
  for (std::string_view prefix : {"라데온", "지포스", "밀레니엄"}) {
    // rfind with position 0 tests the start of the string only. The size test keeps a value that
    // is just the brand from ending in a space. Sizes are in bytes, but the insert still lands
    // between whole characters because the full prefix has matched.
    if (value.rfind(prefix, 0) == 0 && value.size() > prefix.size()) {
      value.insert(prefix.size(), " ");
      break;
    }
  }
  // A model ending missing from this list stays attached to the number, so a chip with a new
  // ending needs an entry here or its own display text.
  for (std::string_view suffix : {"Ultra", "XTX", "GTX", "GTS", "GTO", "GX2", "Pro", "XT", "GT",
                                  "GS", "SE", "LE", "XL", "TC"}) {
    // The min keeps the unsigned subtraction from wrapping when the suffix is longer than the
    // value; at is then 0 and the test below fails.
    size_t at = value.size() - std::min(value.size(), suffix.size());
    // The ending must directly follow a digit. That accepts "XTX" in "X1900XTX" and leaves alone
    // an ending that is part of a longer word. Testing at > 0 first keeps value[at - 1] inside the
    // string.
    if (value.compare(at, std::string::npos, suffix) == 0 && at > 0 && value[at - 1] >= '0' &&
        value[at - 1] <= '9') {
      // With the brand already split off, "지포스 7950GX2" becomes "지포스 7950 GX2" here.
      value.insert(at, " ");
      break;
    }
  }
  return value;
}

// A card maker as listed for one chip family. The same maker can stand in several lists with
// another percent, as MSI does with 102 for ATI chips and 103 for Nvidia chips.
struct CMaker {
  const char* name;
  // An empty string, not null, means no series name; AddChip passes it on to Words either way.
  const char* line;  // the maker's own series name, if it puts one in front of the chip
  int percent;       // price against the plain reference card
};

// Returns the makers that may build chips of a family. The lists are function statics, so the
// returned reference stays valid after the call, and the first call builds all of them whatever
// family it asks for. No list may be empty, since AddChip takes a remainder by its size.
const std::vector<CMaker>& MakersOf(EFamily family) {
  // The order within a list matters, because AddChip starts at the chip's table index and walks on
  // from there.
  static const std::vector<CMaker> ati = {{"사파이어", "", 100},   {"HIS", "IceQ", 106},
                                          {"파워컬러", "", 98},    {"ASUS", "", 108},
                                          {"기가바이트", "", 103}, {"MSI", "", 102}};
  static const std::vector<CMaker> nvidia = {
      {"이엠텍", "XENON", 101}, {"갤럭시", "", 98}, {"MSI", "", 103},   {"ASUS", "", 108},
      {"기가바이트", "", 104},  {"XFX", "", 110},   {"이노3D", "", 99}, {"렉스테크", "", 97}};
  static const std::vector<CMaker> quadro = {{"PNY", "", 100}, {"엘사", "", 104}};
  static const std::vector<CMaker> matrox = {{"매트록스", "", 100}};
  static const std::vector<CMaker> xgi = {{"클럽3D", "", 100}, {"XGI", "", 96}};
  static const std::vector<CMaker> other = {{"S3 그래픽스", "", 100}};
  switch (family) {
    case kAti: return ati;
    case kNvidia: return nvidia;
    case kQuadro: return quadro;
    case kMatrox: return matrox;
    case kXgi: return xgi;
    // Takes kOtherChip, and would also take a family added to the enum without a case of its own.
    default: return other;
  }
}

// Writes whole gigabytes as GB and the rest as MB: 1024 gives "1GB", while 768 gives "768MB" and
// 1536 would give "1536MB".
std::string MemoryText(int megabytes) {
  return megabytes >= 1024 && megabytes % 1024 == 0 ? std::to_string(megabytes / 1024) + "GB"
                                                    : std::to_string(megabytes) + "MB";
}

const char* BusText(char bus) {
  // Any letter other than A and P counts as PCI-Express, which matches how AddChip leaves the bus
  // word empty in the name.
  return bus == 'A' ? "AGP 8x" : bus == 'P' ? "PCI" : "PCI-Express x16";
}

// Derives the connectors from family, year and base price, as the rows don't store them. Using the
// base price gives all cards of one chip the same outputs, whatever their maker or memory size.
const char* Outputs(const CChip& chip) {
  // Has to come first: the 2002 "파헬리아" would otherwise fall through to "D-SUB+TV-OUT".
  if (chip.family == kMatrox) return "DVI+DVI";
  // Both conditions are needed. A chip from 2006 at 198000 gets two DVI outputs, but one from 2005
  // at 236000 falls to the next line.
  if (chip.year >= 2006 && chip.iPrice >= 150000) return "DVI+DVI+TV-OUT";
  if (chip.year >= 2004) return "DVI+D-SUB+TV-OUT";
  return "D-SUB+TV-OUT";
}

// Adds the cards of one chip. For row 0, "라데온7000" with buses "AP" and sizes 32 and 64, the first
// maker gives AGP cards with 32MB and 64MB and the second a PCI card with 64MB, three products in
// all.
void AddChip(CBundledProductList& list, const CChip& chip, size_t chipIndex) {
  const std::vector<CMaker>& makers = MakersOf(chip.family);
  // Popularity up to 20 gives two makers, 21 to 40 three, and above 40 four. The min caps this at
  // the length of the list, so a Matrox chip gets one maker, and no maker comes up twice for the
  // same chip.
  size_t makerCount = std::min(
      makers.size(), static_cast<size_t>(2 + (chip.popularity > 20) + (chip.popularity > 40)));
  std::string display = DisplayChip(chip);
  std::string buses = chip.buses;
  for (size_t m = 0; m < makerCount; ++m) {
    // Starting at the chip's index spreads the chips over the makers: row 0 begins with the first
    // ATI maker, row 1 with the second.
    const CMaker& maker = makers[(chipIndex + m) % makers.size()];
    // A bus is used only if there are enough makers to reach it. "밀레니엄G550" lists three buses but
    // has one maker, so it yields AGP cards alone.
    char bus = buses[m % buses.size()];
    // The first maker of a chip offers every memory size, the others one each.
    std::vector<size_t> sizes;
    if (m == 0) {
      for (size_t s = 0; s < chip.memory.size(); ++s) sizes.push_back(s);
    } else {
      // Adding the chip's index varies which size the later makers get from one chip to the next.
      sizes.push_back((m + chipIndex) % chip.memory.size());
    }
    for (size_t s : sizes) {
      int memory = chip.memory[s];
      CBundledProduct product;
      // Goes from maker to memory size. A PCI-Express card gets an empty bus word, so only AGP and
      // PCI cards name their bus here.
      product.name = Words({maker.name, maker.line, display,
                            bus == 'A'   ? "AGP"
                            : bus == 'P' ? "PCI"
                                         : "",
                            MemoryText(memory)});
      // The fields are positional, and the announced card in AddGraphicsProducts repeats this
      // order by hand. The first one is the raw chip value, not the display spelling. The cooler
      // text depends on the base price, with a fan from 90000 upward.
      product.fields = {chip.value,
                        BusText(bus),
                        MemoryText(memory),
                        chip.memoryType,
                        std::to_string(chip.busBits) + "비트",
                        "코어 " + std::to_string(chip.clock) + "MHz",
                        Outputs(chip),
                        chip.iPrice >= 90000 ? "팬 쿨러" : "방열판"};
      product.year = chip.year;
      product.month = chip.month;
      int price = Percent(chip.iPrice, maker.percent);
      // Each step along the memory list adds 18 points, so the positions 0, 1 and 2 pass 100, 118
      // and 136. The AGP surcharge is added last and is therefore not scaled.
      product.iPrice = Percent(price, 100 + 18 * static_cast<int>(s)) + (bus == 'A' ? 6000 : 0);
      // Later makers and larger sizes rank lower, with 1 as the floor. For row 0 the second
      // maker's 64MB card would reach 8 - 6 - 4 = -2 and is set to 1.
      product.popularity =
          std::max(1, chip.popularity - 6 * static_cast<int>(m) - 4 * static_cast<int>(s));
      list.Add(std::move(product));
    }
  }
}

}  // namespace

// Adds the cards of the chip table in row order, then the announced card. It doesn't clear the
// list, so a second call adds everything again.
void AddGraphicsProducts(CBundledProductList& list) {
  size_t index = 0;
  // The index must go up once per row, since AddChip uses it to rotate makers and memory sizes.
  for (const CChip& chip : kChips) AddChip(list, chip, index++);
  // Announced but not yet in the shops.
  CBundledProduct next;
  // Written out in the form AddChip would build, with maker, series, spaced chip name and memory
  // size.
  next.name = "이엠텍 XENON 지포스 8800 GT 512MB";
  // Follows the field order of AddChip. Its bus text is one that BusText can't return, which is
  // one reason the card isn't a table row.
  next.fields = {"지포스8800GT", "PCI-Express 2.0 x16", "512MB",          "GDDR3",
                 "256비트",      "코어 600MHz",         "DVI+DVI+TV-OUT", "팬 쿨러"};
  next.year = 2007;
  next.month = 11;
  // This is the final price; no maker or memory percentage is applied to it.
  next.iPrice = 298000;
  next.popularity = 60;
  // CChip has no flags member, so a card that needs one has to be built here.
  next.flags = kProductUpcoming;
  list.Add(std::move(next));
}
