// The vendor page parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/company_db.h"
#include "vendor/vendor_page_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  std::vector<CompanyDB> list;
  ParseVendorPage(page.c_str(), list);
  return 0;
}
