#include <gtest/gtest.h>

#include <string>

#include "net/byte_scan.h"

namespace {

// A page of 300 bytes drawn from a small alphabet, so that hits fall on every offset within
// and across the 64-byte blocks, and near the page's end.
std::string MixedPage() {
  const char alphabet[] = "f_<xxxxx";
  std::string page;
  unsigned state = 12345;
  for (int k = 0; k < 300; ++k) {
    state = state * 1103515245u + 12345u;
    page += alphabet[(state >> 16) % 8];
  }
  return page;
}

size_t NaiveFind(const std::string& page, size_t from, char a, char b) {
  for (size_t k = from; k < page.size(); ++k) {
    if (page[k] == a || page[k] == b) return k;
  }
  return page.size();
}

TEST(ByteScan, SearchesAgreeWithAByteByByteLookAtEveryStart) {
  const std::string page = MixedPage();
  const size_t len = page.size();
  CTwoByteCursor cursor(page.c_str(), len, 'f', '_');
  for (size_t from = 0; from <= len; ++from) {
    ASSERT_EQ(cursor.Next(from), NaiveFind(page, from, 'f', '_')) << from;
    ASSERT_EQ(FindByte(page.c_str(), from, len, '<'), NaiveFind(page, from, '<', '<')) << from;
    size_t nth = from;
    for (int n = 1; n <= 8; ++n) {
      nth = NaiveFind(page, n == 1 ? nth : nth + 1, '<', '<');
      ASSERT_EQ(FindNthByte(page.c_str(), from, len, '<', n), nth) << from << " " << n;
      if (nth == len) break;
    }
  }
  // A cursor also answers for positions behind the block it looked at last.
  EXPECT_EQ(cursor.Next(0), NaiveFind(page, 0, 'f', '_'));
  EXPECT_EQ(cursor.Next(len + 5), len);
}

}  // namespace
