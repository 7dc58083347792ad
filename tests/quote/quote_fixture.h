// A store on headless controls with the shared tables reset, working in a fresh temporary
// directory (files are written to the current directory).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "state/quote_store.h"
#include "net/web_client.h"
#include "state/search_state.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "platform/text/cp949.h"
#include "tests/support/bound_user.h"

// An entry text as the list parser builds it: date, vendor count, the 9-byte price field at
// bytes 19..27 and the name from byte 30.
inline std::string EntryText(const std::string& priceField, const std::string& name) {
  return "[07" + Cp949("년") + "_05" + Cp949("월") + "] [ 12] [" + priceField + "] " + name;
}

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class QuoteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSearchState();
    m_store.AttachControls(m_controls, m_ui);
    m_controls.onMessageBox = [this](const std::string& text) { m_messages.push_back(text); };
    m_controls.onOpenAddress = [this](const std::string& text) { m_opened.push_back(text); };
    m_oldDir = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-quote-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    std::filesystem::current_path(m_dir);
  }

  void TearDown() override {
    std::filesystem::current_path(m_oldDir);
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(m_dir);
  }

  // Product `item` of category c, shown at combo position `pos` (added to the combo too).
  void PlaceProduct(int c, int item, int pos, const std::string& entry,
                    const std::string& spec = "") {
    g_strEntryText[c][item] = entry;
    g_strProductSpec[c][item] = spec;
    g_iEntryCate[c][pos] = c;
    g_iEntryItem[c][pos] = item;
    int id = g_iProductComboID[c];
    while (m_controls.ComboGetCount(id) <= pos) m_controls.ComboAddString(id, "");
    m_controls.ComboDeleteString(id, pos);
    m_controls.ComboInsertString(id, pos, entry);
  }

  // Places product 0 of category c at position 1 and picks it.
  void Pick(int c, const std::string& entry, const std::string& spec = "") {
    PlaceProduct(c, 0, 1, entry, spec);
    m_store.PickProduct(c, 1);
  }

  std::string DisplayText(int id) { return m_controls.ComboGetLBText(id, 0); }

  CHeadlessControls m_controls;
  CHeadlessUiThread m_ui;
  CWebClient m_webClient;
  CQuoteStore m_store{m_webClient};
  std::vector<std::string> m_messages, m_opened;
  std::filesystem::path m_oldDir, m_dir;
};
