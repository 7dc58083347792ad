#include "net/web_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/answer_server.h"
#include "tests/support/failure_of.h"

namespace {

constexpr int kMaxPageBytes = kPageBufferSize - 1;
constexpr size_t kPieceBytes = 100000;  // several receive buffers of libcurl per piece

std::string PatternBytes(size_t bytes, int seed = 0) {
  std::string str(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) str[i] = static_cast<char>((i + seed) % 251);
  return str;
}

std::string AllByteValues() {
  std::string str;
  for (int i = 0; i < 256; ++i) str += static_cast<char>(255 - i);
  return str;
}

// A loopback port where nothing listens: bound, then closed.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t addrLength = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &addrLength);
  close(fd);
  return ntohs(addr.sin_port);
}

class WebClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("no_proxy", "*", 1); }  // the test server is local

  void SetUp() override {
    AddRoutes();
    m_port = m_server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(m_port, 0);
    m_serverThread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::yield();
    ASSERT_TRUE(m_client.Connect(Host()));
  }

  void TearDown() override {
    m_client.Close();
    {
      std::lock_guard lock(m_stallMutex);
      m_releaseStalls = true;
    }
    m_stallCv.notify_all();
    m_server.stop();
    m_serverThread.join();
  }

  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
  int ServerPort() const { return m_port; }

  // The page as the caller sees it: the stored bytes, checked to end in a NUL. A failed fetch
  // leaves a text without its count: up to the NUL (empty, or an error status's body).
  std::string Fetch(const std::string& strPath) {
    std::fill_n(m_buffer.get(), 16, 'x');
    m_lastFetch = m_client.GetPage(strPath, m_buffer.get());
    const int bytes =
        m_lastFetch ? m_lastFetch.Value() : static_cast<int>(std::strlen(m_buffer.get()));
    EXPECT_GE(bytes, 0);
    EXPECT_EQ(m_buffer[bytes], '\0');
    return std::string(m_buffer.get(), bytes);
  }

  // How the last Fetch failed; nothing when it did not.
  std::optional<EErrorKind> LastFailure() const { return FailureOf(m_lastFetch); }

  void WaitUntilStalled(int requests = 1) {
    std::unique_lock lock(m_stallMutex);
    m_stallCv.wait(lock, [&] { return m_stalled >= requests; });
  }

  // The pages of a batch as the caller sees them, each checked to end in a NUL.
  std::vector<std::string> FetchAll(const std::vector<std::string>& paths) {
    std::unique_ptr<CPageBatch> batch = m_client.FetchPages(paths);
    std::vector<std::string> pages;
    m_batchFailures.clear();
    while (batch->HasNext()) {
      CResult<int> page = batch->Next(m_buffer.get());
      const size_t bytes = page ? page.Value() : std::strlen(m_buffer.get());
      EXPECT_EQ(m_buffer[bytes], '\0');
      pages.emplace_back(m_buffer.get(), bytes);
      m_batchFailures.push_back(FailureOf(page));
    }
    return pages;
  }

  std::vector<std::optional<EErrorKind>> m_batchFailures;  // of the pages FetchAll fetched

  int MostRequestsAtOnce() {
    std::lock_guard lock(m_stallMutex);
    return m_mostAtOnce;
  }

  CWebClient m_client;
  std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kPageBufferSize);
  CResult<int> m_lastFetch = 0;

 private:
  void AddRoutes() {
    m_server.Get("/pieces", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 3; ++i) {
          const std::string piece = PatternBytes(kPieceBytes, i);
          sink.write(piece.data(), piece.size());
        }
        sink.done();
        return true;
      });
    });
    m_server.Get("/empty", [](const httplib::Request&, httplib::Response&) {});
    m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    m_server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/target?x=1");
    });
    m_server.Get("/target", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("arrived " + req.get_param_value("x"), "text/plain");
    });
    // /hops/N: N redirects, then a page.
    m_server.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int hopsLeft = std::stoi(req.matches[1].str());
      if (hopsLeft == 0) return res.set_content("landed", "text/plain");
      res.set_redirect("/hops/" + std::to_string(hopsLeft - 1));
    });
    // /away?to=URL: a redirect to URL; /status/N: status N with a body and no Location.
    m_server.Get("/away", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
    });
    m_server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1].str());
      res.set_content("status body", "text/plain");
    });
    m_server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(AllByteValues(), "application/octet-stream");
    });
    m_server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PatternBytes(kMaxPageBytes), "text/plain");
    });
    m_server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PatternBytes(kMaxPageBytes + 200000), "text/plain");
    });
    m_server.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    m_server.Get("/peer", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    // Each request is held until kMaxFetchesInFlight have come (or the test ends), so the
    // answers come only if that many are under way at once.
    m_server.Get(R"(/together/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(m_stallMutex);
      ++m_arrived;
      m_mostAtOnce = std::max(m_mostAtOnce, ++m_atOnce);
      m_stallCv.notify_all();
      m_stallCv.wait(lock, [this] { return m_arrived >= kMaxFetchesInFlight || m_releaseStalls; });
      --m_atOnce;
      res.set_content("page " + req.matches[1].str(), "text/plain");
    });
    m_server.Get("/half", [](const httplib::Request&, httplib::Response& res) {
      const auto provide = [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // drops the connection halfway
        const std::string half(500, 'h');
        sink.write(half.data(), half.size());
        return true;
      };
      res.set_content_provider(1000, "text/plain", provide);
    });
    m_server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m_stallMutex);
      ++m_stalled;
      m_stallCv.notify_all();
      m_stallCv.wait(lock, [this] { return m_releaseStalls; });
      res.set_content("too late", "text/plain");
    });
  }

  httplib::Server m_server;
  std::thread m_serverThread;
  int m_port = 0;
  std::mutex m_stallMutex;
  std::condition_variable m_stallCv;
  int m_stalled = 0;
  bool m_releaseStalls = false;
  int m_arrived = 0, m_atOnce = 0, m_mostAtOnce = 0;
};

struct PageCase {
  const char* path;
  std::string body;
};

TEST_F(WebClientTest, StoresBodyBytesUnchangedWithNul) {
  const PageCase cases[] = {
      {"/pieces",
       PatternBytes(kPieceBytes, 0) + PatternBytes(kPieceBytes, 1) + PatternBytes(kPieceBytes, 2)},
      {"/empty", ""},
      {"/missing", "no such page"},
      {"/moved", "arrived 1"},
      {"/binary", AllByteValues()},
      {"/agent", "HTTPTEST"},
      {"/exact", PatternBytes(kMaxPageBytes)},
      {"/huge", PatternBytes(kMaxPageBytes)},  // cut at the page limit
      {"agent", "HTTPTEST"},                   // a path without its leading slash
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string page = Fetch(c.path);
    EXPECT_EQ(page.size(), c.body.size());
    EXPECT_TRUE(page == c.body);
  }
}

TEST_F(WebClientTest, AnErrorStatusFailsWithItsCodeAndKeepsTheBody) {
  EXPECT_EQ(Fetch("/missing"), "no such page");
  ASSERT_EQ(LastFailure(), EErrorKind::HttpStatus);
  EXPECT_EQ(m_lastFetch.Error().code, 404);
  EXPECT_EQ(Fetch("/moved"), "arrived 1");  // a redirect is followed, and is no failure
  EXPECT_EQ(LastFailure(), std::nullopt);
}

// Only a 2xx answer is a page. Redirects are followed five times at most, and only on the same
// scheme, host and port: a site must not steer the program's requests at other services.
TEST_F(WebClientTest, OnlyA2xxAnswerIsAPageAndRedirectsStayOnTheSite) {
  const std::string here = "127.0.0.1:" + std::to_string(ServerPort());
  const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
  struct CCase {
    std::string strPath;
    long status;      // of the last answer
    std::string why;  // in the failure's reason; empty: a page
  } const cases[] = {
      {"/hops/5", 200, ""},
      {"/away?to=http://" + here + "/hops/1", 200, ""},
      {"/status/201", 201, ""},
      {"/hops/6", 302, "more than 5 redirects"},
      {"/away?to=http://" + closed + "/agent", 302, "another scheme, host or port"},
      {"/away?to=http://localhost:" + std::to_string(ServerPort()) + "/agent", 302,
       "another scheme, host or port"},
      {"/away?to=https://" + here + "/agent", 302, "another scheme, host or port"},
      {"/away?to=ftp://" + here + "/agent", 302, "another scheme, host or port"},
      {"/status/302", 302, "HTTP status 302 without a Location"},
      {"/status/300", 300, "HTTP status 300"},
      {"/status/999", 999, "HTTP status 999"},
      {"/status/404", 404, "HTTP status 404"},
      {"/status/503", 503, "HTTP status 503"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.strPath);
    const std::string page = Fetch(c.strPath);
    const CFetchFacts facts = m_client.LastFetch();
    EXPECT_EQ(facts.status, c.status);
    if (c.why.empty()) {
      EXPECT_EQ(LastFailure(), std::nullopt);
      EXPECT_FALSE(page.empty());
      continue;
    }
    ASSERT_EQ(LastFailure(), EErrorKind::HttpStatus);
    EXPECT_EQ(m_lastFetch.Error().code, c.status);
    EXPECT_NE(m_lastFetch.Error().reason.find(c.why), std::string::npos)
        << m_lastFetch.Error().reason;
    // The same in a batch, beside a page that comes.
    const std::vector<std::string> pages = FetchAll({c.strPath, "/agent"});
    EXPECT_EQ(m_batchFailures[0], EErrorKind::HttpStatus);
    EXPECT_EQ(m_batchFailures[1], std::nullopt);
    EXPECT_EQ(pages[1], "HTTPTEST");
  }
  EXPECT_EQ(FetchAll({"/hops/5", "/hops/6"}), (std::vector<std::string>{"landed", ""}));
}

TEST_F(WebClientTest, AnAnswerCutShortFailsEmpty) {
  EXPECT_EQ(Fetch("/half"), "");
  EXPECT_EQ(LastFailure(), EErrorKind::CutShort);
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");
  EXPECT_EQ(LastFailure(), std::nullopt);
}

TEST_F(WebClientTest, TheLastFetchsFactsSayWhatCameBack) {
  struct CCase {
    const char* path;
    long status;
    int bytes;
    bool cut;
  } const cases[] = {
      {"/agent", 200, 8, false},
      {"/missing", 404, 12, false},
      {"/moved", 200, 9, false},
      {"/huge", 200, kMaxPageBytes, true},
  };
  auto check = [this](const CFetchFacts& facts, const CCase& c) {
    EXPECT_EQ(facts.url, "http://" + Host() + c.path);
    EXPECT_EQ(facts.status, c.status);
    EXPECT_EQ(facts.failure.has_value(), c.status >= 400);
    EXPECT_EQ(facts.bytes, c.bytes);
    EXPECT_EQ(facts.cut, c.cut);
    EXPECT_GE(facts.milliseconds, 0);
  };
  std::vector<std::string> paths;
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.path);
    Fetch(c.path);
    check(m_client.LastFetch(), c);
    paths.push_back(c.path);
  }
  {
    std::unique_ptr<CPageBatch> batch = m_client.FetchPages(paths);
    for (const CCase& c : cases) {
      SCOPED_TRACE(std::string("batch ") + c.path);
      (void)batch->Next(m_buffer.get());
      check(batch->LastFetch(), c);
    }
  }

  m_client.SetTimeouts(1000, 300);
  Fetch("/stall");
  EXPECT_EQ(m_client.LastFetch().bytes, 0);
  ASSERT_TRUE(m_client.LastFetch().failure);
  EXPECT_EQ(m_client.LastFetch().failure->kind, EErrorKind::Timeout);

  const std::string closed = "127.0.0.1:" + std::to_string(ClosedPort());
  EXPECT_FALSE(m_client.Connect(closed));
  EXPECT_EQ(m_client.LastFetch().url, "http://" + closed + "/");
  ASSERT_TRUE(m_client.LastFetch().failure);
  EXPECT_EQ(m_client.LastFetch().failure->kind, EErrorKind::Connection);
  Fetch("/agent");
  ASSERT_TRUE(m_client.LastFetch().failure);
  EXPECT_EQ(m_client.LastFetch().failure->reason, "not connected to a host");
}

TEST_F(WebClientTest, PagesShareOneConnection) {
  const std::string first = Fetch("/peer");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Fetch("/peer"), first);
  EXPECT_EQ(Fetch("/missing"), "no such page");  // an error page keeps the connection too
  EXPECT_EQ(Fetch("/peer"), first);
}

TEST_F(WebClientTest, ConnectFailsWhereNothingAnswers) {
  const std::string hosts[] = {"127.0.0.1:" + std::to_string(ClosedPort()), "nonexistent.invalid",
                               ""};
  m_client.SetTimeouts(2000, 2000);
  for (const std::string& host : hosts) {
    SCOPED_TRACE(host);
    ASSERT_TRUE(m_client.Connect(Host()));
    const CResult<void> connected = m_client.Connect(host);
    ASSERT_FALSE(connected);
    EXPECT_EQ(connected.Error().kind, EErrorKind::Connection);
    EXPECT_FALSE(connected.Error().reason.empty());
    EXPECT_EQ(Fetch("/agent"), "");  // the earlier host is no longer used
    EXPECT_EQ(LastFailure(), EErrorKind::Connection);
  }
}

TEST_F(WebClientTest, SecondConnectReplacesTheFirst) {
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");
  ASSERT_TRUE(m_client.Connect(Host()));
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");
}

TEST_F(WebClientTest, CloseIsHarmlessAndOpenStartsAgain) {
  EXPECT_TRUE(m_client.Close());
  EXPECT_TRUE(m_client.Close());
  EXPECT_EQ(Fetch("/agent"), "");
  EXPECT_FALSE(m_client.Connect(Host()));
  ASSERT_TRUE(m_client.Open());
  ASSERT_TRUE(m_client.Connect(Host()));
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");
}

TEST_F(WebClientTest, SiteThatNeverAnswersTimesOutEmpty) {
  m_client.SetTimeouts(1000, 300);
  EXPECT_EQ(Fetch("/stall"), "");
  EXPECT_EQ(LastFailure(), EErrorKind::Timeout);
  m_client.SetTimeouts(5000, 30000);
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");  // the client still works after a timeout
}

TEST_F(WebClientTest, AbortEndsStalledFetchAndStaysUntilOpen) {
  std::string page = "not fetched";
  std::thread fetcher([&] { page = Fetch("/stall"); });  // default 30 s timeout
  WaitUntilStalled();
  m_client.Abort();
  fetcher.join();
  EXPECT_EQ(page, "");
  EXPECT_EQ(LastFailure(), EErrorKind::Aborted);

  EXPECT_EQ(Fetch("/agent"), "");  // sticky
  EXPECT_EQ(LastFailure(), EErrorKind::Aborted);
  EXPECT_EQ(FailureOf(m_client.Connect(Host())), EErrorKind::Aborted);  // a Connect too
  EXPECT_EQ(Fetch("/agent"), "");
  ASSERT_TRUE(m_client.Open());
  ASSERT_TRUE(m_client.Connect(Host()));
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");
}

// A window closed while its run starts aborts before the run connects: the Connect must not
// undo the abort and go on to wait for the site.
TEST_F(WebClientTest, AnAbortBeforeConnectIsKept) {
  CWebClient client;
  client.Abort();
  EXPECT_EQ(FailureOf(client.Connect(Host())), EErrorKind::Aborted);
  std::unique_ptr<CPageBatch> batch = client.FetchPages({"/agent"});
  EXPECT_EQ(FailureOf(batch->Next(m_buffer.get())), EErrorKind::Aborted);
}

TEST_F(WebClientTest, AbortFromAnotherThreadDuringClose) {
  auto client = std::make_unique<CWebClient>();
  ASSERT_TRUE(client->Connect(Host()));
  std::thread aborter([&] {
    for (int i = 0; i < 1000; ++i) client->Abort();
  });
  client->Close();
  aborter.join();
}

TEST_F(WebClientTest, BatchKeepsSixRequestsUnderWayAndHandsPagesOutInOrder) {
  std::vector<std::string> paths, expected;
  for (int i = 0; i < 14; ++i) {
    paths.push_back("/together/" + std::to_string(i));
    expected.push_back("page " + std::to_string(i));
  }
  paths.push_back("/missing");  // an error page's body, as a single fetch keeps it
  expected.push_back("no such page");
  paths.push_back("/huge");
  expected.push_back(PatternBytes(kMaxPageBytes));
  EXPECT_EQ(FetchAll(paths), expected);
  std::vector<std::optional<EErrorKind>> failures(paths.size());
  failures[14] = EErrorKind::HttpStatus;
  EXPECT_EQ(m_batchFailures, failures);
  EXPECT_EQ(MostRequestsAtOnce(), kMaxFetchesInFlight);
  EXPECT_EQ(Fetch("/agent"), "HTTPTEST");  // the client is free again
}

TEST_F(WebClientTest, AbortEndsEveryTransferOfABatchAtOnce) {
  std::vector<std::string> pages;
  std::thread fetcher([&] { pages = FetchAll(std::vector<std::string>(8, "/stall")); });
  WaitUntilStalled(kMaxFetchesInFlight);  // six held by the site, default 30 s timeout
  m_client.Abort();
  fetcher.join();
  EXPECT_EQ(pages, std::vector<std::string>(8, ""));
  EXPECT_EQ(m_batchFailures, std::vector<std::optional<EErrorKind>>(8, EErrorKind::Aborted));
}

// An answer whose first header line is folded on to a header before it, after answers with
// headers: libcurl 7.88 keeps a pointer to the last header a handle stored and unfolds into it
// when the handle is used again, after that header was freed (curl issue 11101). The client
// gives each request a handle of its own, so such an answer fails as a broken one and nothing
// else is touched; the answers after it come as before.
TEST(WebClientAnswers, AFoldedFirstHeaderFailsAloneAfterEarlierAnswers) {
  setenv("no_proxy", "*", 1);
  CAnswerServer server;
  const int port = server.Start();
  ASSERT_GT(port, 0);
  CWebClient client;
  ASSERT_TRUE(client.Connect("127.0.0.1:" + std::to_string(port)));
  auto buffer = std::make_unique<char[]>(kPageBufferSize);
  const std::string plain =
      "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Earlier: a header\r\n\r\nplain";
  const std::string moved = "HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n";
  const std::string folded =
      "HTTP/1.1 200 OK\r\n\tX-Folded: onto nothing\r\nContent-Length: 6\r\n\r\nfolded";

  // One page after another, and a redirect's next request.
  for (const auto& answers :
       {std::vector{plain, folded, plain}, std::vector{moved, folded, plain}}) {
    server.SetAnswers(answers);
    if (answers[0] == plain) {
      ASSERT_TRUE(client.GetPage("/first", buffer.get()));
      EXPECT_STREQ(buffer.get(), "plain");
    }
    const CResult<int> page = client.GetPage("/second", buffer.get());
    EXPECT_EQ(FailureOf(page), EErrorKind::Broken);
    ASSERT_TRUE(client.GetPage("/third", buffer.get()));
    EXPECT_STREQ(buffer.get(), "plain");
  }

  // A batch whose handles are used again for its later pages.
  std::vector<std::string> answers(kMaxFetchesInFlight, plain);
  answers.push_back(folded);
  answers.push_back(plain);
  server.SetAnswers(answers);
  std::vector<std::string> paths;
  for (size_t k = 0; k < answers.size() + 2; ++k) paths.push_back("/page" + std::to_string(k));
  std::unique_ptr<CPageBatch> batch = client.FetchPages(paths);
  int failed = 0;
  while (batch->HasNext()) {
    if (!batch->Next(buffer.get())) ++failed;
  }
  EXPECT_EQ(failed, 1);
}

}  // namespace
