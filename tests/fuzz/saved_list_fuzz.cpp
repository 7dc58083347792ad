// save.pelk with any bytes: read, then every line checked against a product, as a load run does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/quote_store.h"
#include "net/web_client.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"

namespace {

// Each input becomes the quote store's saved list, read through a bench that is built on the first
// call and kept for later ones. The bench moves the process into a scratch directory and gives
// every category one product in the global tables and combo boxes, state that carries over between
// inputs.
struct CSavedListBench {
  CHeadlessControls controls;
  CHeadlessUiThread ui;
  CWebClient webClient;
  // Takes webClient, so it must stay declared after it.
  CQuoteStore store{webClient};

  CSavedListBench() {
    std::string dir = (std::filesystem::temp_directory_path() / "pelk-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    std::filesystem::current_path(dir);  // save.pelk is read from the current directory
    store.AttachControls(controls, ui);
    for (int c = 0; c < kCategoryCount; ++c) {
      g_strEntryText[c][0] = "[07_05] [ 12] [  123,000] a product name";
      g_iEntryCate[c][1] = c;
      controls.ComboAddString(g_iProductComboID[c], "status");
      controls.ComboAddString(g_iProductComboID[c], g_strEntryText[c][0]);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CSavedListBench bench;
  // The temporary stream closes when this statement ends, so the bytes are written out before
  // ReadSavedList opens the file.
  std::ofstream("save.pelk", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string lines[kCategoryCount];
  if (bench.store.ReadSavedList(lines))
    for (int c = 0; c < kCategoryCount; ++c) bench.store.CheckSavedPrice(c, 0, lines);
  return 0;
}
