// The layout of the price history file and its versions. The file carries the program's
// application id and its schema version (PRAGMA application_id, user_version).
//
//   version 1: one row per product and run (prices), as the first recording program wrote it
//   version 2: products with their current price, and per product its earlier prices (changes)
//   version 3: products by name alone, the changes packed per run (runs), the current state of
//              every product in one row (state); the file is kept in rollback-journal mode
//   version 4: every sighting kept, packed per product and 32 runs (sightings); runs with the
//              time their clock gave and the place they take among the others (runs)
#pragma once

#include <cstdint>

struct sqlite3;

constexpr int kHistorySchemaVersion = 4;
constexpr std::int32_t kHistoryApplicationId = 0x50454c4b;  // "PELK"

// The runs whose sightings of a product share one row of `sightings`.
constexpr std::int64_t kRunsPerBucket = 32;

// The tables of versions 1 to 3, and of the current version.
extern const char kHistorySchemaV1[];
extern const char kHistorySchemaV2[];
extern const char kHistorySchemaV3[];
extern const char kHistorySchemaV4[];
