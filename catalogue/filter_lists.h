// The filter lists of the rows' filter combos, from the category records, and the entries of the
// find-category combo.
#pragma once

#include <string>
#include <vector>

// Entries of the filter combo of a category, in combo order (CP949). Entry 0 is the heading
// that means "no filter"; later headings (runs of "-" around a group name) only group values.
const std::vector<std::string>& FilterList(int category);

// Whether a filter entry is a heading (a name between runs of "-") rather than a value.
bool IsFilterHeading(const std::string& entry);

// The entries of the find-category combo: the heading "----★검색★------" (search all)
// followed by the category names, one per row.
const std::vector<std::string>& FindCategoryEntries();
