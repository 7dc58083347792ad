// The headless runner on any script, against a bundled site in the same process (started once),
// so that picks, filters and outputs act on filled lists: every line is either run or reported
// with its line number, and nothing crashes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "site/price_site.h"

namespace {

CPriceSite* g_site = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = (std::filesystem::temp_directory_path() / "pelk-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  std::filesystem::current_path(dir);  // files the script writes land here
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  g_site = new CPriceSite();  // left running until the process ends
  if (!g_site->Start()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // An export names its file: one with a folder in its name could land anywhere, so only
  // names in the scratch folder are tried.
  if (text.find("export") != std::string::npos && text.find('/') != std::string::npos) return 0;
  std::istringstream script(text);
  std::ostringstream out, err;
  const int status = RunHeadlessScript(script, g_site->Host(), out, err);
  if (status != 0 && err.str().rfind("pelk: line ", 0) != 0) __builtin_trap();
  return 0;
}
