// The headless runner on any script, against a site that refuses every connection: every line
// is either run or reported with its line number, and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_runner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = (std::filesystem::temp_directory_path() / "pelk-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  std::filesystem::current_path(dir);  // files the script writes land here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  const int status = RunHeadlessScript(script, "127.0.0.1:1", out, err);
  if (status != 0 && err.str().rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
