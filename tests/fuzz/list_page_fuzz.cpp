// The list page parser on any bytes, in the form the search run calls it (with the slots that
// met a link marker): it must stay within its tables and its page, and give the tables a plain
// byte-by-byte reading of the page gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"
#include "tests/support/list_page_reference.h"

namespace {

struct CTables {
  std::vector<std::string> links = std::vector<std::string>(kMaxProducts, "old");
  std::vector<std::string> entries = std::vector<std::string>(kMaxProducts, "old");
  std::vector<std::string> specs = std::vector<std::string>(kMaxProducts, "old");
  std::unique_ptr<bool[]> linkRead = std::make_unique<bool[]>(kMaxProducts);

  // Slots 0 .. count + 1, as both readings leave them.
  bool SameAs(const CTables& other, int count) const {
    const int last = std::min(count + 1, kMaxProducts - 1);
    for (int k = 0; k <= last; ++k) {
      if (links[k] != other.links[k] || entries[k] != other.entries[k] ||
          specs[k] != other.specs[k] || linkRead[k] != other.linkRead[k])
        return false;
    }
    return true;
  }
};

}  // namespace

// The page as NUL-terminated text and with its length, which the first NUL ends all the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CTables parsed, withLength, expected;
  const std::string page(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  const int count = ParseProductList(page.c_str(), parsed.links.data(), parsed.entries.data(),
                                     parsed.specs.data(), parsed.linkRead.get());
  if (count < 0 || count > kMaxProducts) __builtin_trap();
  const int countWithLength = ParseProductList(page.c_str(), page.size(), withLength.links.data(),
                                               withLength.entries.data(), withLength.specs.data(),
                                               withLength.linkRead.get());
  const int expectedCount = list_page_reference::ParseProductList(
      page.c_str(), expected.links.data(), expected.entries.data(), expected.specs.data(),
      expected.linkRead.get());
  if (count != expectedCount || !parsed.SameAs(expected, count)) __builtin_trap();
  if (countWithLength != expectedCount || !withLength.SameAs(expected, count)) __builtin_trap();
  return 0;
}
