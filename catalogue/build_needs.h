// What a working PC needs, row by row, each with its reason; the facts of a product that decide
// whether a row is needed (a board that carries its CPU, a case that brings its power supply);
// and the builder's minimums, read from the texts that carry them. Texts are CP949 unless said.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/categories.h"
#include "catalogue/product_facts.h"

enum class ENeed {
  Always,                 // every build needs one
  UnlessBoardCarriesCpu,  // not when the board has its CPU on it
  UnlessCaseBringsPower,  // not when the case comes with a power supply ("파워 포함")
  UnlessBoardShows,       // the display output: not when the board's own output serves
  OneMonitor,             // a CRT or an LCD monitor, one of the two
  UnlessKeyboardSet,      // not when the keyboard comes with a mouse ("키보드+마우스")
  Never,                  // boards of the time have it on board, or nobody needs it
};

struct CBuildNeed {
  ENeed need;
  const char* reason;  // UTF-8, for the pages that explain the table
};

// The need of category 0..13.
const CBuildNeed& BuildNeed(int category);

// A board's own graphics output, as its output field writes it.
enum class EBoardOutput {
  None,      // "그래픽 미내장", or a field that says nothing
  Analogue,  // "D-SUB"
  Digital,   // "DVI" or "DVI + D-SUB": an adapter serves an analogue monitor too
};

// What the needs read of one product; each fact only of the category it belongs to.
struct CNeedFacts {
  bool carriesCpu = false;   // a board with its CPU on it
  bool bringsPower = false;  // a case with its power supply
  EBoardOutput output = EBoardOutput::None;
  bool digitalOnly = false;    // a monitor whose only inputs are digital ("DVI", "DVI+SDI")
  bool keyboardSet = false;    // a keyboard sold with its mouse
  bool withoutCooler = false;  // a CPU sold without its cooler ("쿨러 별매")
};
CNeedFacts NeedFacts(int category, const CProductText& product);

// Whether the board's own output serves the monitor (no monitor: any output serves).
bool BoardOutputServes(EBoardOutput output, const CNeedFacts* monitor);

// The builder's minimums: cores for the CPU, MB of memory, GB of disk, inches of a monitor, W of
// a power supply (and of the supply a case brings along). Rows without one have no unit.
bool HasMinimum(int category);
const char* MinimumUnit(int category);  // UTF-8, as the headless command names it
// The least memory on which an operating system of the time runs usefully.
constexpr int kDefaultMemoryMinimumMb = 256;

// The product's value of the row's minimum, or nothing when its text does not carry it (a
// product that does not say fails every minimum: never a guess).
std::optional<int> MinimumFact(int category, std::string_view spec);
// A case's power supply rating ("정격 350W" beside "파워 포함"), or nothing.
std::optional<int> CasePowerRating(std::string_view spec);
// Whether the product meets the row's minimum (0: no minimum). A case is held to the power
// row's minimum by the supply it brings, when it brings one.
bool MeetsMinimum(int category, std::string_view spec, int minimum);
bool CaseMeetsPowerMinimum(std::string_view spec, int powerMinimum);

// The minimum as its row shows it: "≥ 1GB", "≥ 듀얼코어", "≥ 19인치", "≥ 400W".
std::string MinimumText(int category, int minimum);
