// The list page parser on any bytes, in the form the search run calls it (with the slots that
// met a link marker): it must stay within its tables and its page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  static std::unique_ptr<bool[]> linkRead = std::make_unique<bool[]>(kMaxProducts);
  const std::string page(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  const int count =
      ParseProductList(page.c_str(), links.data(), entries.data(), specs.data(), linkRead.get());
  if (count < 0 || count > kMaxProducts) __builtin_trap();
  return 0;
}
