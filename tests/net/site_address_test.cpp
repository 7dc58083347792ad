/*
 * Checks how the text a user gives for the site becomes the host to connect to. One table holds
 * accepted forms with the host expected from each, the other rejected forms with the start of the
 * error expected for each.
 */
#include "net/site_address.h"

#include <gtest/gtest.h>

namespace {

// The scheme, in either case, and a single trailing slash are dropped; a port and the brackets of
// an IPv6 host stay.
TEST(SiteAddress, HostPortAndHttpAddressesGiveTheHostToConnectTo) {
  struct {
    const char* text;
    const char* host;
  } const cases[] = {
      {"127.0.0.1:8949", "127.0.0.1:8949"},
      {"localhost", "localhost"},
      {"http://127.0.0.1:8949", "127.0.0.1:8949"},
      {"http://127.0.0.1:8949/", "127.0.0.1:8949"},
      {"HTTP://price.example.com/", "price.example.com"},
      {"[::1]:8949", "[::1]:8949"},
      {"http://[::1]/", "[::1]"},
  };
  for (const auto& c : cases) {
    CResult<std::string> host = ParseSiteAddress(c.text);
    // Stops the test here on an error, since Value() is read next.
    ASSERT_TRUE(host) << c.text << ": " << host.Error().reason;
    EXPECT_EQ(host.Value(), c.host) << c.text;
  }
}

TEST(SiteAddress, OtherSchemesPathsAndBadPortsAreUsageErrorsThatNameTheText) {
  const std::string kNotHttp = "is not an http:// address", kPage = "names a page",
                    kPort = "has a port that is not a number from 1 to 65535",
                    kUser = "holds a user name", kNotAddress = "is not HOST[:PORT]";
  struct {
    const char* text;
    // A reference to one of the strings above, which therefore have to outlive the table.
    const std::string& why;
  } const cases[] = {
      {"https://127.0.0.1:8949", kNotHttp},
      {"ftp://127.0.0.1/", kNotHttp},
      {"gopher+x://host", kNotHttp},
      {"http://127.0.0.1:8949/price_left.html", kPage},
      {"127.0.0.1:8949/price", kPage},
      {"http://host//", kPage},
      {"http://host/?pc=pc", kPage},
      {"http://host#top", kPage},
      {"127.0.0.1:", kPort},
      {"127.0.0.1:http", kPort},
      {"127.0.0.1:0", kPort},
      {"127.0.0.1:65536", kPort},
      {"host:80:90", kPort},
      {"http://user@host", kUser},
      {"", kNotAddress},
      {"http://", kNotAddress},
      {"two words", kNotAddress},
  };
  for (const auto& c : cases) {
    CResult<std::string> host = ParseSiteAddress(c.text);
    ASSERT_FALSE(host) << c.text;
    EXPECT_EQ(host.Error().kind, EErrorKind::Usage) << c.text;
    // rfind with position 0 matches only at the start, so the reason must open with the quoted
    // input and then why; more text may follow.
    EXPECT_EQ(host.Error().reason.rfind("\"" + std::string(c.text) + "\" " + c.why, 0), 0u)
        << host.Error().reason;
  }
}

}  // namespace
