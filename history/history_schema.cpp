#include "history/history_schema.h"

const char kHistorySchemaV1[] =
    "CREATE TABLE prices("
    "  link BLOB NOT NULL,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL,"
    "  price INTEGER NOT NULL,"
    "  vendors INTEGER NOT NULL,"
    "  seen INTEGER NOT NULL);";

// A change's row is keyed by its product and first time, without a rowid: the table is its own
// index, which keeps a file of years of daily runs small.
const char kHistorySchemaV2[] =
    "CREATE TABLE products("
    "  id INTEGER PRIMARY KEY,"
    "  link BLOB NOT NULL UNIQUE,"
    "  category INTEGER NOT NULL,"
    "  name BLOB NOT NULL);"
    "CREATE TABLE changes("
    "  product INTEGER NOT NULL REFERENCES products(id),"
    "  first_seen INTEGER NOT NULL,"
    "  last_seen INTEGER NOT NULL,"
    "  price INTEGER NOT NULL,"
    "  vendors INTEGER NOT NULL,"
    "  PRIMARY KEY(product, first_seen)) WITHOUT ROWID;";
