// The packed bytes of the price history file, defined here alone: a run's changes (runs.changes)
// and every product's current state (state.products). Both are lists sorted by product id,
// each number an unsigned LEB128 varint, each id the difference to the one before (the first
// to 0).
//
//   a run's change:   id, price, vendors, since
//                     price 0 (vendors 0): from the run's time on the product is missing from
//                     its list; since: 0 when the product had no listed state before, else
//                     1 + the seconds from when it was last seen listed to the run's time
//   state:            first the base time (the latest observed), then per product
//                     id, price, vendors, base - observed, observed - lastSeen
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result/result.h"

struct CRunChange {
  std::int64_t product = 0;
  int price = 0;  // 0: missing from its list
  int vendors = 0;
  std::int64_t since = 0;
  bool operator==(const CRunChange&) const = default;
};

struct CProductState {
  std::int64_t product = 0;
  int price = 0;  // 0: missing from its list
  int vendors = 0;
  std::int64_t observed = 0;
  std::int64_t lastSeen = 0;
  bool operator==(const CProductState&) const = default;
};

// Both sort their input by product id (stably) before packing.
std::string PackRunChanges(std::vector<CRunChange> changes);
std::string PackStates(std::vector<CProductState> states);

// Fail (Io) for bytes that are cut short or out of range: a damaged file.
CResult<std::vector<CRunChange>> UnpackRunChanges(const std::string& bytes);
CResult<std::vector<CProductState>> UnpackStates(const std::string& bytes);
