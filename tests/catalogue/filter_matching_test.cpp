// The filter's matching of values against spec texts.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/filter_matching.h"
#include "platform/text/cp949.h"

TEST(FilterTest, ComparesTheFirstEightFieldsWithoutBlanks) {
  const std::string htpc = RemoveBlanks(Cp949("HTPC 케이스"));
  struct {
    std::string spec;
    std::string filter;
    bool passes;
  } cases[] = {
      {Cp949("미들타워/HTPC케이스/ATX/"), htpc, true},
      {Cp949("미들타워/ HTPC  케이스 /ATX/"), htpc, true},
      {Cp949("미들타워/htpc케이스/"), htpc, false},  // case counts
      {"x/y / z/", "z", true},
      {"x/y / z/", "y", true},
      {"x/yz/", "y", false},  // whole fields only
      {"1/2/3/4/5/6/7/8/9/10/", "8", true},
      {"1/2/3/4/5/6/7/8/9/10/", "9", false},  // only the first 8 fields count
      {"no-slash-at-all", "no-slash-at-all", true},
      {Cp949("코어2/듀오/"), RemoveBlanks(Cp949("-----연산 체계-------")), false},
      // A value holding "/" matches the consecutive fields it is made of, within the first 8.
      {Cp949("듀얼코어/인텔(소켓603/604)/64비트/"), Cp949("인텔(소켓603/604)"), true},
      {Cp949("듀얼코어/인텔(소켓603/ 604 )/"), Cp949("인텔(소켓603/604)"), true},
      {Cp949("인텔(소켓603/604/"), Cp949("인텔(소켓603/604)"), false},
      {"1/2/3/4/5/6/7/CD-R/RW/", "CD-R/RW", false},  // the second half is field 9
      {"1/2/3/4/5/6/CD-R/RW/", "CD-R/RW", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8FromCp949(c.spec) + " / " + Utf8FromCp949(c.filter));
    EXPECT_EQ(PassesFilter(c.spec, c.filter), c.passes);
  }
}
