#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/page_search.h"

namespace {

// A page of 300 bytes drawn from a small alphabet, so that hits fall on every offset and near
// the page's end.
std::string MixedPage(const char* alphabet) {
  const size_t letterCount = std::strlen(alphabet);
  std::string page;
  unsigned state = 12345;
  for (int k = 0; k < 300; ++k) {
    state = state * 1103515245u + 12345u;
    page += alphabet[(state >> 16) % letterCount];
  }
  return page;
}

size_t NaiveFind(const std::string& page, size_t from, char a, char b) {
  for (size_t k = from; k < page.size(); ++k) {
    if (page[k] == a || page[k] == b) return k;
  }
  return page.size();
}

// Each field's end byte is looked for as itself: a field ending in ">" stops at a ">", never
// at the "<" or the quote around it.
TEST(PageSearch, FindsTheByteItIsAskedForFromEveryStart) {
  const std::string page = MixedPage("<>\"f_xxx");
  const size_t len = page.size();
  for (const char c : {'<', '>', '"'}) {
    for (size_t from = 0; from <= len + 1; ++from) {
      ASSERT_EQ(FindByte(page.c_str(), from, len, c), NaiveFind(page, from, c, c))
          << c << " " << from;
      size_t nth = from;
      for (int n = 1; n <= 8; ++n) {
        nth = NaiveFind(page, n == 1 ? nth : nth + 1, c, c);
        ASSERT_EQ(FindNthByte(page.c_str(), from, len, c, n), nth) << c << from << " " << n;
        if (nth == len) break;
      }
    }
  }
}

TEST(PageSearch, WalkMeetsEveryPlaceOfEitherByteInOrder) {
  const std::string page = MixedPage("f_<xxxxx");
  const size_t len = page.size();
  for (size_t step = 1; step <= 3; ++step) {
    CTwoByteWalk walk(page.c_str(), len, 'f', '_');
    for (size_t from = 0; from <= len; from += step)
      ASSERT_EQ(walk.Next(from), NaiveFind(page, from, 'f', '_')) << step << " " << from;
  }
}

}  // namespace
