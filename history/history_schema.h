// The layout of the price history file and its versions. The file carries the program's
// application id and its schema version (PRAGMA application_id, user_version).
//
//   version 1: one row per product and run (prices), as the first recording program wrote it
//   version 2: products with their current price, and per product its earlier prices (changes)
#pragma once

#include <cstdint>

struct sqlite3;

constexpr int kHistorySchemaVersion = 2;
constexpr std::int32_t kHistoryApplicationId = 0x50454c4b;  // "PELK"

// The tables of version 1, and of the current version.
extern const char kHistorySchemaV1[];
extern const char kHistorySchemaV2[];
