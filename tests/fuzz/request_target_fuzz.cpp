// The site's request-target decoding on any bytes: decoding never lengthens a text, a path
// without escapes stays as it is, and there is no more parameter than the query has separators.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "site/request_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  const CRequestTarget parsed = ParseRequestTarget(target);
  if (parsed.strPath.size() > size) __builtin_trap();
  const std::string_view path = target.substr(0, target.find('?'));
  if (path.find('%') == std::string_view::npos && parsed.strPath != path) __builtin_trap();
  const size_t separators = static_cast<size_t>(std::count(target.begin(), target.end(), '&'));
  if (parsed.params.size() > separators + 1) __builtin_trap();
  for (const auto& [key, value] : parsed.params) {
    if (key.size() + value.size() > size) __builtin_trap();
    (void)parsed.Param(key);
  }
  return 0;
}
