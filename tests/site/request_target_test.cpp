// How the site reads a request's target: escapes decoded in the path and the query, '+' a blank
// in the query only, and the first of two parameters of one name.
#include <gtest/gtest.h>

#include "site/request_target.h"

namespace {

TEST(RequestTarget, DecodesThePathAndTheQuery) {
  struct CCase {
    const char* target;
    const char* path;
    std::vector<std::pair<std::string, std::string>> params;
  } cases[] = {
      {"/price_left.html", "/price_left.html", {}},
      {"/a%20b+c?x=1+2%5E%5e", "/a b+c", {{"x", "1 2^^"}}},
      {"/p?pcode=1&pcode=2&&flag&empty=",
       "/p",
       {{"pcode", "1"}, {"pcode", "2"}, {"flag", ""}, {"empty", ""}}},
      {"/%zz%4?k%=%4g", "/%zz%4", {{"k%", "%4g"}}},  // a '%' without two hex digits stays
      {"/p?a=b=c", "/p", {{"a", "b=c"}}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.target);
    CRequestTarget parsed = ParseRequestTarget(c.target);
    EXPECT_EQ(parsed.strPath, c.path);
    EXPECT_EQ(parsed.params, c.params);
  }
  CRequestTarget twice = ParseRequestTarget("/p?pcode=1&pcode=2");
  EXPECT_EQ(twice.Param("pcode"), "1");
  EXPECT_EQ(twice.Param("cmd"), "");
}

}  // namespace
