#include "net/product_list_parser.h"

#include <cstring>

#include "net/list_page_scan.h"
#include "platform/text/cp949.h"

namespace {

const std::string& DefaultSpec() {
  static const std::string spec = K("32비트");
  return spec;
}

int ScanListPageBaseline(const char* page, size_t len, const CListTables& tables) {
  return ScanListPageOn<CBaselineLanes>(page, len, tables);
}

}  // namespace

std::vector<std::pair<const char*, ListPageScanner>> ListPageScanners() {
  std::vector<std::pair<const char*, ListPageScanner>> scanners;
#if defined(PELK_X86_DISPATCH)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("bmi2"))
    scanners.emplace_back("avx512", ScanListPageAvx512);
  if (__builtin_cpu_supports("avx2")) scanners.emplace_back("avx2", ScanListPageAvx2);
#endif
  scanners.emplace_back(CBaselineLanes::kWidth > 1 ? "sse2" : "scalar", ScanListPageBaseline);
  return scanners;
}

int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs) {
  return ParseProductList(page, links, entries, specs, nullptr);
}

int ParseProductList(const char* page, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead) {
  return ParseProductList(page, std::strlen(page), links, entries, specs, linkRead);
}

int ParseProductList(const char* page, size_t length, std::string* links, std::string* entries,
                     std::string* specs, bool* linkRead) {
  static const ListPageScanner scan = ListPageScanners().front().second;
  specs[0] = DefaultSpec();
  return scan(page, length, {links, entries, specs, linkRead});
}
