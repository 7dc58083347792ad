#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/byte_scan.h"

namespace {

// A page of 300 bytes drawn from a small alphabet, so that hits fall on every offset within
// and across the 64-byte blocks, and near the page's end.
std::string MixedPage(const char* alphabet = "f_<xxxxx") {
  const size_t nLetters = std::strlen(alphabet);
  std::string page;
  unsigned state = 12345;
  for (int k = 0; k < 300; ++k) {
    state = state * 1103515245u + 12345u;
    page += alphabet[(state >> 16) % nLetters];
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

// Where a scan for "f=\"." and "_1\">" has to look: a first byte followed by its marker's
// second byte or by a first byte.
bool MarkerMayStart(const std::string& page, size_t k) {
  const char next = page.c_str()[k + 1];
  const bool bFirstFollows = next == 'f' || next == '_';
  return (page[k] == 'f' && (next == '=' || bFirstFollows)) ||
         (page[k] == '_' && (next == '1' || bFirstFollows));
}

TEST(ByteScan, MarkerStartsAgreeWithAByteByByteLookAtEveryStart) {
  const std::string page = MixedPage("f_=1xxxx");
  const size_t len = page.size();
  const CMarkerHeads heads{'f', '=', '_', '1'};
  for (size_t start = 0; start + 64 <= len; ++start) {
    const uint64_t mask = MarkerStartMask64(page.c_str() + start, heads);
    for (size_t k = 0; k < 64; ++k) {
      ASSERT_EQ((mask >> k) & 1, MarkerMayStart(page, start + k) ? 1u : 0u) << start << " " << k;
    }
  }
  CMarkerStartCursor cursor(page.c_str(), len, "f=\".", "_1\">");
  for (size_t from = 0; from <= len; ++from) {
    size_t expected = from;
    while (expected < len && !MarkerMayStart(page, expected)) ++expected;
    ASSERT_EQ(cursor.Next(from), expected) << from;
  }
  // A cursor also answers for positions behind the block it looked at last.
  size_t first = 0;
  while (first < len && !MarkerMayStart(page, first)) ++first;
  EXPECT_EQ(cursor.Next(0), first);
  EXPECT_EQ(cursor.Next(len + 5), len);
}

// Each instruction set's kernel finds the same blocks with the same masks as a look at every
// byte; the program runs only the widest, so the others are tried here.
TEST(ByteScan, EveryInstructionSetFindsTheBlocksWhereMarkersMayStart) {
  // Among the others, bytes that equal the heads but for the high bit, as in Korean text.
  const std::string page = MixedPage("f_=1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\xe6\xdf\xbd\xb1");
  const size_t len = page.size();
  const CMarkerHeads heads{'f', '=', '_', '1'};
  for (const auto& [name, find] : MarkerStartBlockFinders()) {
    for (size_t start = 0; start <= len; ++start) {
      size_t expectedAt = start;
      uint64_t expectedMask = 0;
      for (; expectedAt + 64 <= len; expectedAt += 64) {
        for (size_t k = 0; k < 64; ++k)
          if (MarkerMayStart(page, expectedAt + k)) expectedMask |= uint64_t{1} << k;
        if (expectedMask != 0) break;
      }
      uint64_t mask = ~uint64_t{0};
      ASSERT_EQ(find(page.c_str(), start, len, heads, mask), expectedAt) << name << " " << start;
      ASSERT_EQ(mask, expectedMask) << name << " " << start;
    }
  }
}

}  // namespace
