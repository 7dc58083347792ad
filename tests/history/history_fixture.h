// A price history in a fresh temporary folder, and the means to make files an older or another
// program would have left there.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "history/price_history.h"

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-history-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_path = (m_dir / "prices.sqlite3").string();
  }
  void TearDown() override {
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(m_dir);
  }

  std::unique_ptr<CPriceHistory> OpenOrFail(
      CPriceHistory::EAccess access = CPriceHistory::EAccess::ReadWrite) {
    auto opened = CPriceHistory::Open(m_path, access);
    EXPECT_TRUE(opened) << opened.Error().reason;
    return opened ? std::move(opened.Value()) : nullptr;
  }

  // Runs `sql` on the file through a connection of SQLite's own, as another program would.
  void ExecuteRaw(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  std::string FileBytes() const {
    std::ifstream in(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& bytes) const {
    std::ofstream(m_path, std::ios::binary) << bytes;
  }

  std::filesystem::path m_dir;
  std::string m_path;
};

inline CObservedProduct Product(const std::string& link, int price, int vendors = 5,
                                int category = 3, const std::string& name = "DDR2 1G") {
  return {category, link, name, price, vendors};
}
