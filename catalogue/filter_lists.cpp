/*
 * Converts the combo texts from UTF-8 to CP949 once, on first call, and returns references to
 * those lasting lists.
 */
#include "catalogue/filter_lists.h"

#include <array>
#include <span>

#include "catalogue/categories.h"
#include "platform/text/cp949.h"

namespace {

const char* const kFindCategoryHeading = "----★검색★------";

std::vector<std::string> ToCp949(std::span<const char* const> utf8) {
  std::vector<std::string> out;
  out.reserve(utf8.size());
  for (const char* text : utf8) out.push_back(Cp949(text));
  return out;
}

}  // namespace

const std::vector<std::string>& FilterList(int category) {
  static const std::array<std::vector<std::string>, kCategoryCount> lists = [] {
    std::array<std::vector<std::string>, kCategoryCount> built;
    for (int c = 0; c < kCategoryCount; ++c) built[c] = ToCp949(Category(c).filters);
    return built;
  }();
  // A category outside 0 to kCategoryCount - 1 throws std::out_of_range; a negative one wraps to a
  // huge index.
  return lists.at(category);
}

// Position 0 limits rfind to the start, so a later "--" does not count.
bool IsFilterHeading(const std::string& entry) { return entry.rfind("--", 0) == 0; }

const std::vector<std::string>& FindCategoryEntries() {
  static const std::vector<std::string> entries = [] {
    // The heading takes entry 0, so category c stands at c + 1.
    std::vector<std::string> built{Cp949(kFindCategoryHeading)};
    for (int c = 0; c < kCategoryCount; ++c) built.push_back(CategoryName(c));
    return built;
  }();
  return entries;
}
