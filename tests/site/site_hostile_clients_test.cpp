// The bundled site against clients that misbehave, as any local process may: connections that
// send their header a byte at a time, hundreds of connections at once, bodies far too big,
// requests that are not HTTP, and requests the site itself holds back. Each time the site keeps
// serving everyone else.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/sort_orders.h"
#include "net/web_client.h"
#include "site/price_site.h"
#include "tests/support/raw_http.h"

namespace {

class SiteHostileClients : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_site.Start()); }

  // A fetch by the program's web client; a generous time limit guards against a hang.
  std::string Fetch(const std::string& path) {
    CWebClient client;
    client.SetTimeouts(raw_http::kGuard.count(), raw_http::kGuard.count());
    EXPECT_TRUE(client.Connect(m_site.Host()));
    std::vector<char> buffer(kPageBufferSize);
    CResult<int> page = client.GetPage(path, buffer.data());
    return page ? std::string(buffer.data(), static_cast<size_t>(page.Value())) : std::string();
  }

  std::string Normal(const std::string& path) { return m_site.Answer(path).body; }

  // Opens `count` connections, then asks for `path` on each, the last one first (the server
  // takes the first ones first, and so has them all open once), then reads every answer: how
  // many of them were the page.
  int PagesForClientsAtOnce(int count, const std::string& path) {
    std::vector<raw_http::Connection> clients;
    for (int i = 0; i < count; ++i) {
      clients.emplace_back(m_site.Port());
      EXPECT_TRUE(clients.back().IsOpen()) << i;
    }
    for (auto client = clients.rbegin(); client != clients.rend(); ++client)
      EXPECT_TRUE(client->Send(raw_http::GetRequest(path)));
    const std::string page = Normal(path);
    const raw_http::Clock::time_point guard = raw_http::Clock::now() + raw_http::kGuard;
    int pages = 0;
    for (raw_http::Connection& client : clients) {
      std::string answer = client.ReadToEnd(raw_http::Left(guard));
      pages += raw_http::StatusOf(answer) == 200 && raw_http::BodyOf(answer) == page;
    }
    return pages;
  }

  CPriceSite m_site;
};

TEST_F(SiteHostileClients, ConnectionsSendingTheirHeaderSlowlyDoNotStallOthers) {
  std::vector<raw_http::Connection> slow;
  for (int i = 0; i < 50; ++i) {
    slow.emplace_back(m_site.Port());
    ASSERT_TRUE(slow.back().Send("G")) << i;
  }
  const std::string path = ListPagePath(3, 8);
  EXPECT_EQ(Fetch(path), Normal(path));
  for (size_t i = 0; i < slow.size(); ++i)
    EXPECT_TRUE(slow[i].ServerSilent())
        << "the page came while connection " << i << " was still open";
}

TEST_F(SiteHostileClients, TwoHundredClientsAtOnceAreAllAnswered) {
  EXPECT_EQ(PagesForClientsAtOnce(200, ListPagePath(9, 0)), 200);
}

TEST_F(SiteHostileClients, ClientsBeyondThoseServedAtOnceWaitTheirTurn) {
  const int clientCount = 800;  // each connection opened before any request is sent
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
  setrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 3 * clientCount) GTEST_SKIP() << "too few file descriptors allowed";
  EXPECT_EQ(PagesForClientsAtOnce(clientCount, m_site.Catalogue().Products()[0].link), clientCount);
}

// Connections that send nothing, or not all of their request, fill every slot of a small site
// three times over. A new client is answered well before an idle connection's own deadline
// (10 s) would free a slot: the connections that waited longest gave way, the newest did not.
TEST(SiteIdleClients, ConnectionsWaitingForTheirRequestGiveWayOldestFirst) {
  constexpr int kSlots = 16;
  CSiteOptions options;
  options.maxConnections = kSlots;
  CPriceSite site(options);
  ASSERT_TRUE(site.Start());
  const std::string path = ListPagePath(4, 0);
  const std::string page = site.Answer(path).body;
  const char* starts[] = {"", "G", "GET /price_left.html HTTP/1.1\r\nHost: a\r\n"};
  for (const char* start : starts) {
    SCOPED_TRACE(start);
    std::vector<raw_http::Connection> idle;
    for (int i = 0; i < 3 * kSlots; ++i) {
      idle.emplace_back(site.Port());
      ASSERT_TRUE(idle.back().Send(start)) << i;
    }
    CWebClient client;
    client.SetTimeouts(5000, 5000);
    ASSERT_TRUE(client.Connect(site.Host()));
    std::vector<char> buffer(kPageBufferSize);
    CResult<int> fetched = client.GetPage(path, buffer.data());
    ASSERT_TRUE(fetched) << fetched.Error().reason;
    EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(fetched.Value())), page);
    // Each newer connection, and the program's two, took the slot of an older one.
    for (int i = 0; i < 2 * kSlots; ++i) EXPECT_EQ(idle[i].ReadToEnd(), "") << "connection " << i;
    for (int i = 2 * kSlots + 2; i < 3 * kSlots; ++i)
      EXPECT_TRUE(idle[i].ServerSilent()) << "connection " << i << " was ended";
  }
}

TEST_F(SiteHostileClients, RequestsThatCannotBeServedAreRefusedAndTheSiteGoesOn) {
  const std::string list = ListPagePath(0, 0);
  struct CCase {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      // Answered before a byte of the body is sent: nothing of it is read.
      {"a body of 500 MB announced",
       "POST " + list + " HTTP/1.1\r\nHost: a\r\nContent-Length: 500000000\r\n\r\n", 413},
      {"a GET announcing 64 KiB and one byte",
       "GET " + list + " HTTP/1.1\r\nHost: a\r\nContent-Length: 65537\r\n\r\n", 413},
      {"a chunked body past 64 KiB",
       "POST " + list + " HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n19000\r\n" +
           std::string(0x19000, 'x') + "\r\n0\r\n\r\n",
       413},
      {"not HTTP", "HELLO\r\n\r\n", 400},
      {"a header past 8 KiB", "GET /?" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: a\r\n\r\n",
       431},
      {"a small body, read and passed over",
       "GET " + list + " HTTP/1.1\r\nHost: a\r\nContent-Length: 1024\r\n\r\n" +
           std::string(1024, 'x'),
       200},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    raw_http::Connection connection(m_site.Port());
    ASSERT_TRUE(connection.Send(c.request));
    EXPECT_EQ(raw_http::StatusOf(connection.ReadHead()), c.status);
  }
  EXPECT_EQ(Fetch(list), Normal(list));
}

TEST_F(SiteHostileClients, RequestsInTheirLatencyPauseHoldNoOneElseAndGet503AtStop) {
  m_site.SetLatency(600000);
  std::vector<raw_http::Connection> waiting;
  for (int i = 0; i < 20; ++i) {
    waiting.emplace_back(m_site.Port());
    ASSERT_TRUE(waiting.back().Send(raw_http::GetRequest(ListPagePath(i % 14, 0))));
  }
  const raw_http::Clock::time_point guard = raw_http::Clock::now() + raw_http::kGuard;
  while (m_site.RequestCount() < 20 && raw_http::Clock::now() < guard) std::this_thread::yield();
  ASSERT_EQ(m_site.RequestCount(), 20) << "every request read, and pausing";
  m_site.SetLatency(0);
  const std::string path = ListPagePath(5, 8);
  EXPECT_EQ(Fetch(path), Normal(path));
  for (raw_http::Connection& connection : waiting) EXPECT_TRUE(connection.ServerSilent());
  m_site.Stop();
  const raw_http::Clock::time_point answered = raw_http::Clock::now() + raw_http::kGuard;
  for (raw_http::Connection& connection : waiting)
    EXPECT_EQ(raw_http::StatusOf(connection.ReadToEnd(raw_http::Left(answered))), 503);
}

}  // namespace
