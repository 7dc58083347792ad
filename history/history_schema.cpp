#include "history/history_schema.h"

const char kHistorySchemaV1[] =
    "CREATE TABLE prices("
    "  link BLOB NOT NULL,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  price INTEGER NOT NULL,"
    "  vendors INTEGER NOT NULL,"
    "  seen INTEGER NOT NULL);";

// A product's row holds its current price and vendor count, since when it has them and when it
// was last seen so: a run that finds it unchanged writes that small table alone. A change closes
// the current period into `changes`, keyed by product and first time without a rowid, so that
// a product's periods lie together and the table is its own index.
const char kHistorySchemaV2[] =
    "CREATE TABLE products("
    "  id INTEGER PRIMARY KEY,"
    "  link BLOB NOT NULL UNIQUE,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  price INTEGER NOT NULL,"
    "  vendors INTEGER NOT NULL,"
    "  since INTEGER NOT NULL,"
    "  last_seen INTEGER NOT NULL);"
    "CREATE TABLE changes("
    "  product INTEGER NOT NULL REFERENCES products(id),"
    "  first_seen INTEGER NOT NULL,"
    "  last_seen INTEGER NOT NULL,"
    "  price INTEGER NOT NULL,"
    "  vendors INTEGER NOT NULL,"
    "  PRIMARY KEY(product, first_seen)) WITHOUT ROWID;";

// Products are named once; what they showed lives in the runs. A run's row holds, packed, the
// changes it saw (see price_history.cpp for the bytes), so a run appends one row however large
// the file; `state` holds each product's current price, vendor count and last times in one
// row, rewritten by each run.
const char kHistorySchemaV3[] =
    "CREATE TABLE products("
    "  id INTEGER PRIMARY KEY,"
    "  link BLOB NOT NULL UNIQUE,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL);"
    "CREATE TABLE runs("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  changes BLOB NOT NULL);"
    "CREATE TABLE state("
    "  id INTEGER PRIMARY KEY CHECK(id = 1),"
    "  products BLOB NOT NULL);";

// A run's row holds the time its clock gave and its place among the runs: the same time, unless
// a run that ended later found it ahead of its own clock (`ahead`); then the time of that run,
// so that a clock once far ahead moves no other run. `whole`: the categories whose whole list
// it read, one bit each. Each product's sightings of the runs of one bucket (run id / 32) lie in
// one row, packed (history_packing.h), keyed bucket first: a run rewrites the rows of its own
// bucket alone, and a look-up reads a product's rows from its first run on. `state` holds each
// product's last sighting, for the next run to tell what went missing.
const char kHistorySchemaV4[] =
    "CREATE TABLE products("
    "  id INTEGER PRIMARY KEY,"
    "  link BLOB NOT NULL UNIQUE,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  first_run INTEGER NOT NULL);"
    "CREATE TABLE runs("
    "  id INTEGER PRIMARY KEY,"
    "  time INTEGER NOT NULL,"
    "  place INTEGER NOT NULL,"
    "  ahead INTEGER NOT NULL,"
    "  whole INTEGER NOT NULL);"
    "CREATE INDEX runs_by_place ON runs(place);"
    "CREATE TABLE sightings("
    "  bucket INTEGER NOT NULL,"
    "  product INTEGER NOT NULL,"
    "  packed BLOB NOT NULL,"
    "  PRIMARY KEY(bucket, product)) WITHOUT ROWID;"
    "CREATE TABLE state("
    "  id INTEGER PRIMARY KEY CHECK(id = 1),"
    "  products BLOB NOT NULL);";
