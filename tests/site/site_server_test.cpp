// The bundled site over HTTP on loopback: the requests it answers, its 404s, starting and
// stopping, and the fault switches, fetched with the program's web client where it can tell
// the outcome, and with a plain HTTP client where the status or the raw body matters.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "net/product_list_parser.h"
#include "net/web_client.h"
#include "site/price_site.h"
#include "tests/support/raw_http.h"

namespace {

// The parser stops at kMaxProducts, so a page with more rows still counts as kMaxProducts.
int CountRecords(const std::string& page) {
  std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  return ParseProductList(page.c_str(), links.data(), entries.data(), specs.data());
}

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// googletest builds a new fixture for each test, so every test has its own running site, and a
// fault, latency or epoch set in one does not reach the next.
class SiteServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_site.Start()); }

  // A fetch by the program's web client, as the search worker makes it.
  std::string Fetch(const std::string& path, long totalTimeoutMs = 10000) {
    // Each call has its own client and buffer, which lets several threads fetch at once.
    CWebClient client;
    client.SetTimeouts(2000, totalTimeoutMs);
    EXPECT_TRUE(client.Connect(m_site.Host()));
    std::vector<char> buffer(kPageBufferSize);
    CResult<int> fetched = client.GetPage(path, buffer.data());
    // The buffer starts out filled with zeros, so a fetch that fails before anything is written
    // gives an empty string.
    if (!fetched) return buffer.data();  // the text a failed fetch leaves
    return std::string(buffer.data(), static_cast<size_t>(fetched.Value()));
  }

  // Redirects are not followed, so a 302 can be seen as such, and the path goes out as written
  // instead of being encoded again. The result is empty when no valid answer came, so callers test
  // it before using it.
  httplib::Result Raw(const std::string& path) {
    httplib::Client client("127.0.0.1", m_site.Port());
    client.set_follow_location(false);
    client.set_url_encode(false);
    return client.Get(path.c_str());
  }

  // Asks the site directly, past the server. The tests count on this giving the whole page even
  // while a fault is set, though it does follow the epoch.
  std::string Normal(const std::string& path) { return m_site.Answer(path).body; }

  CPriceSite m_site;
};

TEST_F(SiteServer, AnswersTheProgramsRequestsByteForByte) {
  const std::string paths[] = {
      ListPagePath(0, 0),
      ListPagePath(6, 4),  // a monitor page code with a sort block: "display" twice
      ListPagePath(13, 8),
      ListPagePath(12, 5),  // the separator: an empty sort_item keeps the site's order
      m_site.Catalogue().Products()[5].link,
      "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" + m_site.Catalogue().Vendors()[0].code,
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    httplib::Result raw = Raw(path);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, 200);
    EXPECT_EQ(raw->get_header_value("Content-Type"), "text/html; charset=EUC-KR");
    EXPECT_EQ(raw->body, Normal(path));
    EXPECT_EQ(Fetch(path), Normal(path));
  }
  // Comparing two pages would also pass if both were empty; the count shows that the separator's
  // page still lists the whole category.
  EXPECT_EQ(CountRecords(Fetch(ListPagePath(12, 5))),
            static_cast<int>(m_site.Catalogue().CategoryProducts(12).size()));
}

TEST_F(SiteServer, TheFrontPageLinksToTheListPageOfEveryCategory) {
  httplib::Result raw = Raw("/");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 200);
  EXPECT_EQ(raw->get_header_value("Content-Type"), "text/html; charset=EUC-KR");
  for (int c = 0; c < kCategoryCount; ++c) {
    std::string path = ListPagePath(c, 0), href;
    // Inside an HTML attribute "&" is written "&amp;", so "?a=1&b=2" has to be looked for as
    // "?a=1&amp;b=2".
    for (char ch : path) href += ch == '&' ? std::string("&amp;") : std::string(1, ch);
    // Once in the menu at the top, once in the index below it.
    EXPECT_EQ(Occurrences(raw->body, "<a href=\"" + href + "\">" + CategoryName(c) + "</a>"), 2u)
        << path;
  }
}

// Most of these are near misses of paths the site does serve. The last has the prefix that the
// redirect fault sends clients to, which is not found while that fault is off.
TEST_F(SiteServer, AnythingElseIsNotFound) {
  for (const char* path :
       {"/index.html", "/price_left.htm", "/price_info.php", "/price_info.php?pcode=999999",
        "/price_info.php?pcode=abc", "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=NOPE",
        "/cmpny_info/cmpny_info.php?cmd=list&cmpny_c=S1001", "/moved/price_left.html"}) {
    httplib::Result raw = Raw(path);
    ASSERT_TRUE(raw) << path;
    EXPECT_EQ(raw->status, 404) << path;
  }
}

TEST_F(SiteServer, StopsAndStartsAgainOnAFreePort) {
  ASSERT_GT(m_site.Port(), 0);
  EXPECT_EQ(m_site.Host(), "127.0.0.1:" + std::to_string(m_site.Port()));
  // Kept from before the stop, to show that the old address no longer accepts connections. The
  // fetch after the restart asks for Host() again, since the port may have changed.
  std::string host = m_site.Host();
  m_site.Stop();
  EXPECT_FALSE(m_site.Running());
  CWebClient client;
  client.SetTimeouts(1000, 2000);
  EXPECT_FALSE(client.Connect(host));
  m_site.Stop();  // twice is harmless
  ASSERT_TRUE(m_site.Start());
  EXPECT_EQ(Fetch(ListPagePath(3, 0)), Normal(ListPagePath(3, 0)));
}

TEST_F(SiteServer, StartFailsOnAPortInUse) {
  CSiteOptions options;
  options.port = m_site.Port();
  CPriceSite second(options);
  EXPECT_FALSE(second.Start());
  EXPECT_FALSE(second.Running());
  // The failed start must leave the site that holds the port undisturbed.
  EXPECT_EQ(Fetch(ListPagePath(8, 0)), Normal(ListPagePath(8, 0))) << "the first one still serves";
}

TEST_F(SiteServer, ConcurrentRequestsGetTheSamePage) {
  const std::string path = ListPagePath(2, 3);
  std::vector<std::string> pages(4);
  std::vector<std::thread> threads;
  // `pages` has its full size before the first thread starts, so each thread writes to a string of
  // its own that does not move. The pages are read only after every thread has been joined.
  for (std::string& page : pages) threads.emplace_back([&] { page = Fetch(path); });
  for (std::thread& t : threads) t.join();
  for (const std::string& page : pages) EXPECT_EQ(page, Normal(path));
}

TEST_F(SiteServer, EpochMovesTheServedPrices) {
  const std::string path = ListPagePath(0, 8);
  std::string before = Fetch(path);
  // Normal() follows the epoch as well, so the later page is compared with the new prices. The
  // record count must stay the same: only the contents change.
  m_site.SetEpoch(2);
  std::string after = Fetch(path);
  EXPECT_NE(before, after);
  EXPECT_EQ(after, Normal(path));
  EXPECT_EQ(CountRecords(after), CountRecords(before));
}

TEST_F(SiteServer, LatencyDelaysButKeepsThePage) {
  // 30 ms is far below the client's limits of 2 and 10 seconds, so the fetch must still succeed.
  m_site.SetLatency(30);
  EXPECT_EQ(Fetch(ListPagePath(9, 0)), Normal(ListPagePath(9, 0)));
}

TEST_F(SiteServer, PageCutShortEndsInTheMiddleOfTheRows) {
  const std::string path = ListPagePath(7, 0);
  m_site.SetFault(ESiteFault::kCutShort);
  std::string page = Fetch(path);
  // The half is rounded down: of 1001 bytes, 500 are sent. The client must hand these over as they
  // are.
  EXPECT_EQ(page, Normal(path).substr(0, Normal(path).size() / 2));
  int records = CountRecords(page);
  // More than none but fewer than all: the parser keeps the complete rows before the cut and does
  // not fail on the broken one.
  EXPECT_GT(records, 0);
  EXPECT_LT(records, CountRecords(Normal(path)));
}

TEST_F(SiteServer, OversizedPageIsCutByTheClient) {
  const std::string path = ListPagePath(1, 0);
  m_site.SetFault(ESiteFault::kOversized);
  httplib::Result raw = Raw(path);
  ASSERT_TRUE(raw);
  // The plain client shows that the site really sends more than the program's client keeps. The
  // row count below shows that the extra bytes are not extra products.
  EXPECT_GT(raw->body.size(), 999999u);
  EXPECT_EQ(Occurrences(raw->body, "class=\"pn_1\""),
            m_site.Catalogue().CategoryProducts(1).size());
  std::string page = Fetch(path);
  // The program's client stops at exactly 999999 bytes, so the rows beyond that are lost and fewer
  // records are parsed.
  EXPECT_EQ(page.size(), 999999u);
  int records = CountRecords(page);
  EXPECT_GT(records, 0);
  EXPECT_LT(records, static_cast<int>(m_site.Catalogue().CategoryProducts(1).size()));
}

TEST_F(SiteServer, CategoryLargerThanTheProgramKeeps) {
  const std::string path = ListPagePath(4, 0);
  m_site.SetFault(ESiteFault::kManyProducts);
  std::string page = Fetch(path);
  // The page stays below the client's limit and arrives with all its rows, so it is the parser,
  // not the client, that stops at kMaxProducts.
  EXPECT_LT(page.size(), 999999u);
  EXPECT_EQ(Occurrences(page, "class=\"pn_1\""), static_cast<size_t>(kSiteManyProducts));
  EXPECT_EQ(CountRecords(page), kMaxProducts);
}

TEST_F(SiteServer, ConnectionClosedMidBody) {
  const std::string path = ListPagePath(5, 0);
  m_site.SetFault(ESiteFault::kCloseMidBody);
  httplib::Result raw = Raw(path);
  // The plain client may report a broken connection as a failed request or hand over a short body;
  // either will do, but not a full page.
  EXPECT_TRUE(!raw || raw->body.size() < Normal(path).size());
  EXPECT_LT(Fetch(path).size(), Normal(path).size());
  m_site.SetFault(ESiteFault::kNone);
  EXPECT_EQ(Fetch(path), Normal(path));
}

TEST_F(SiteServer, RedirectIsFollowedByTheClient) {
  const std::string path = ListPagePath(11, 2);
  m_site.SetFault(ESiteFault::kRedirect);
  httplib::Result raw = Raw(path);
  ASSERT_TRUE(raw);
  // The program's client would hide this status by going on to the new address, so it is checked
  // with the plain one.
  EXPECT_EQ(raw->status, 302);
  // The Location header as sent, its escapes kept ("%5E"): the plain client decodes header values.
  raw_http::Connection connection(m_site.Port());
  ASSERT_TRUE(connection.Send(raw_http::GetRequest(path)));
  EXPECT_NE(connection.ReadHead().find("\r\nLocation: /moved" + path + "\r\n"), std::string::npos);
  // The address under /moved must give the same page as the first one, so the program does not
  // notice the redirect.
  EXPECT_EQ(Fetch(path), Normal(path));
}

TEST_F(SiteServer, ServerThatDoesNotAnswer) {
  m_site.SetFault(ESiteFault::kNoAnswer);
  // The total limit is cut to 300 ms to keep the wait short. Nothing was received, so the text
  // left in the buffer is empty.
  EXPECT_EQ(Fetch(ListPagePath(0, 0), 300), "") << "the client gives up";

  // Stop ends a request that is being held, at once.
  long before = m_site.RequestCount();
  // Starts as true so that the check at the end can pass only if the thread has run and found no
  // 200 answer.
  bool answered = true;
  // The port is copied before the thread starts, so the thread does not ask the site for it while
  // Stop() may be running.
  std::thread waiting([&, port = m_site.Port()] {
    httplib::Client client("127.0.0.1", port);
    // With a read limit of a minute, the client does not give up by itself before Stop() ends the
    // request.
    client.set_read_timeout(60, 0);
    httplib::Result held = client.Get(ListPagePath(0, 0).c_str());
    answered = held && held->status == 200;
  });
  while (m_site.RequestCount() == before) std::this_thread::yield();
  // The changed count shows that the request has reached the site; stopping earlier could find
  // nothing to end.
  m_site.Stop();
  waiting.join();
  EXPECT_FALSE(answered);
}

TEST_F(SiteServer, LiftingNoAnswerReleasesTheHeldRequest) {
  m_site.SetFault(ESiteFault::kNoAnswer);
  // Read before the thread starts. Taken later, it might already include the new request, and the
  // loop below would wait for a change that never comes.
  long before = m_site.RequestCount();
  std::string page;
  std::thread waiting([&] { page = Fetch(ListPagePath(10, 0)); });
  while (m_site.RequestCount() == before) std::this_thread::yield();
  // The fault is lifted only once the request has been counted, so it arrived under kNoAnswer. It
  // must then get the normal page within the fetch's 10 seconds.
  m_site.SetFault(ESiteFault::kNone);
  waiting.join();
  EXPECT_EQ(page, Normal(ListPagePath(10, 0)));
}

}  // namespace
