// Power that adds up: what the picked processor and graphics card draw, against what the power
// supply (or the case's own) is rated for, and the card's 6-pin plugs against the supply's.
// The figures are estimates, so what this finds is a note, never a conflict.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/product_facts.h"

// The most a processor or a graphics card draws, and the 6-pin plugs a PCI Express card needs,
// by its maker's figure. UTF-8.
struct CPowerDrawRow {
  int category;        // the CPU row or the graphics row
  const char* key;     // a CPU: a word of its name; a card: its chip field as the filter lists it
  int watts;           // a CPU: its TDP (a set of two: both); a card: its published power
  int sixPinPlugs;     // a card on PCI Express: its 6-pin power plugs
  const char* source;  // where the figure comes from
};
const std::vector<CPowerDrawRow>& PowerDrawTable();

// What the rest of a PC draws beside the processor and the graphics card (board, memory,
// drives, fans), and the share of its rating a supply should be asked to give at most.
constexpr int kRestOfSystemWatts = 100;
constexpr int kSupplyLoadPercent = 80;

// A note on power: the row that draws (the card where one draws, else the CPU) or the card
// (plugs), and the supply's row (the power supply, or the case that brings its own). CP949.
struct CPowerNote {
  int drawCategory;
  int supplyCategory;
  std::string text;
};

// The notes for the picks' facts; nullptr where a row has no pick.
using CPickedFacts = std::array<const CProductFacts*, kCategoryCount>;
std::vector<CPowerNote> PowerNotes(const CPickedFacts& facts);
