// A saved list read apart from the dialog, for a command that judges its prices without
// loading it: the saved products of a list file anywhere, and the test that the load's price
// check makes of a fetched product against a saved one; and the form of save.pelk's lines,
// for whatever else keeps picks in it.
#pragma once

#include <string>
#include <vector>

#include "platform/result/result.h"

// One saved product: its category, the price field as saved (9 bytes) and its name, CP949.
struct CSavedPick {
  int category = 0;
  std::string priceField;
  std::string name;
};

// The saved products of the list at `path`, by category, read as the load reads save.pelk
// and never written. Fails when the file cannot be read (NotFound, Permission, Io, as the
// system says), and (Io) when it is not a whole saved list: more or fewer lines than the
// categories, a line that is neither a saved product nor the empty-category line, or a file
// larger than any list; the reason names the line.
CResult<std::vector<CSavedPick>> ReadSavedPicks(const std::string& path);

// Whether the fetched entry text `entry` is the saved product, by its name, byte for byte, as
// the load's price check compares them.
bool IsSavedProduct(const std::string& entry, const CSavedPick& pick);

// The price of a saved product, as the price check reads it (entry price of the field).
int SavedPrice(const CSavedPick& pick);

// The picks as save.pelk holds them: per category one line, its price field, "#" and its
// name, or the empty-category line; each line ended by CR LF (CP949).
std::string SavedListText();

// A line that holds a saved product: price field, "#", name. Empty and missing lines, the
// empty-category line and lines of other forms match no product.
bool IsSavedProductLine(const std::string& line);
