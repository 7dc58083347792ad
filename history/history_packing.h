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
//
// Those two are the layout of the previous file version, read when it is upgraded. The current
// one packs, in the same varints:
//
//   a product's sightings in one bucket of runs (sightings.packed), in the order they were
//   stored: run - the bucket's first run, then price and vendors, each as the zigzag of its
//   difference to the sighting before in the row (the first to 0); price 0 (vendors 0): the
//   product went missing from its list in that run
//   the products' last sightings (state.products), by product id: id, price, vendors, run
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

// A product seen in a run: listed at a price, or missing from its whole list (price 0).
struct CSighting {
  std::int64_t run = 0;
  int price = 0;
  int vendors = 0;
  bool operator==(const CSighting&) const = default;
};

// A product's last sighting.
struct CProductTail {
  std::int64_t product = 0;
  int price = 0;  // 0: missing from its list
  int vendors = 0;
  std::int64_t run = 0;
  bool operator==(const CProductTail&) const = default;
};

// Sightings of runs [bucketFirstRun, bucketFirstRun + runsPerBucket) appended to a row whose
// last sighting was `before` (price and vendors 0 for a new row).
std::string PackSightings(const std::vector<CSighting>& sightings, std::int64_t bucketFirstRun,
                          CSighting before = {});
CResult<std::vector<CSighting>> UnpackSightings(const std::string& bytes,
                                                std::int64_t bucketFirstRun,
                                                std::int64_t runsPerBucket);
std::string PackTails(std::vector<CProductTail> tails);
CResult<std::vector<CProductTail>> UnpackTails(const std::string& bytes);

// Both sort their input by product id (stably) before packing.
std::string PackRunChanges(std::vector<CRunChange> changes);
std::string PackStates(std::vector<CProductState> states);

// Fail (Io) for bytes that are cut short or out of range: a damaged file.
CResult<std::vector<CRunChange>> UnpackRunChanges(const std::string& bytes);
CResult<std::vector<CProductState>> UnpackStates(const std::string& bytes);
