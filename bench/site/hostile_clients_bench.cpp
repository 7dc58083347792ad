// The bundled site under hostile local clients:
// - a list page fetched by the program's client while other connections send their request's
//   header one byte a second (the aim: under 100 ms beside 50 of them);
// - 200 clients connecting at the same moment, each asking for a list page (the aim: every
//   one answered; slowest_ms shows a connection that waited for the listen queue);
// - a request announcing a 500 MB body (the aim: 413 before any of the body is sent, and the
//   process's peak memory unchanged);
// - a search over all 14 categories through the dialog while 2,000 connections that send
//   nothing and 50 that send their header a byte a second are open against the site, with the
//   slots the descriptor limit gives and with 512 (the aim: every row filled).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "state/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "net/web_client.h"
#include "res/resource.h"
#include "site/price_site.h"
#include "tests/support/headless_dialog.h"
#include "tests/support/running_site.h"
#include "tests/support/raw_http.h"

namespace {

using namespace std::chrono_literals;
using raw_http::Clock;

CPriceSite& Site() { return RunningSite(); }

// The biggest list page (graphics cards), sorted by price as the program asks for it.
const std::string& ListPath() {
  static const std::string path = ListPagePath(2, 8);
  return path;
}

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Connections that send a request line one byte a second and never finish it.
class CSlowHeaderClients {
 public:
  CSlowHeaderClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
      m_connections.emplace_back(port);
      m_connections.back().Send(NextByte());
    }
    ++m_sent;
    m_dripper = std::thread([this] { Drip(); });
  }
  ~CSlowHeaderClients() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    m_dripper.join();
  }

  // How many of them the server has neither answered nor closed.
  int StillOpen() const {
    return static_cast<int>(
        std::count_if(m_connections.begin(), m_connections.end(),
                      [](const raw_http::Connection& c) { return c.ServerSilent(); }));
  }

 private:
  std::string NextByte() const {
    static const std::string start = "GET /price_left.html?pc=pc&filler=";
    return std::string(1, m_sent < start.size() ? start[m_sent] : 'a');
  }

  void Drip() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, 1s, [this] { return m_stop; })) {
      for (raw_http::Connection& connection : m_connections) connection.Send(NextByte());
      ++m_sent;
    }
  }

  std::vector<raw_http::Connection> m_connections;
  size_t m_sent = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::thread m_dripper;
};

void BM_ListPageBesideSlowHeaderClients(benchmark::State& state) {
  CPriceSite& site = Site();
  CWebClient client;
  client.SetTimeouts(2000, 10000);
  std::vector<char> buffer(kPageBufferSize);
  if (!client.Connect(site.Host()) || !client.GetPage(ListPath(), buffer.data())) {  // cached
    state.SkipWithError("the bundled site cannot be reached");
    return;
  }
  CSlowHeaderClients slow(site.Port(), static_cast<int>(state.range(0)));
  double slowestMs = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (CResult<int> page = client.GetPage(ListPath(), buffer.data()); !page) {
      state.SkipWithError(("no page: " + page.Error().reason).c_str());
      break;
    }
    slowestMs = std::max(slowestMs, Milliseconds(Clock::now() - start));
  }
  state.counters["slowest_ms"] = slowestMs;
  state.counters["slow_open"] = slow.StillOpen();
}
// Three seconds: the slow connections send three more bytes meanwhile.
BENCHMARK(BM_ListPageBesideSlowHeaderClients)
    ->Arg(0)
    ->Arg(50)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ConcurrentClients(benchmark::State& state) {
  CPriceSite& site = Site();
  const int count = static_cast<int>(state.range(0));
  const size_t pageSize = site.Answer(ListPath()).body.size();
  int answered = 0;
  double slowestMs = 0;
  for (auto _ : state) {
    std::atomic<int> complete{0};
    std::vector<double> times(static_cast<size_t>(count));
    std::latch ready(count);
    std::vector<std::thread> clients;
    for (int i = 0; i < count; ++i) {
      clients.emplace_back([&, i] {
        ready.arrive_and_wait();
        Clock::time_point start = Clock::now();
        raw_http::Connection connection(site.Port());
        if (connection.IsOpen() && connection.Send(raw_http::GetRequest(ListPath()))) {
          std::string answer = connection.ReadToEnd(10s);
          if (raw_http::StatusOf(answer) == 200 && raw_http::BodyOf(answer).size() == pageSize)
            ++complete;
        }
        times[static_cast<size_t>(i)] = Milliseconds(Clock::now() - start);
      });
    }
    for (std::thread& client : clients) client.join();
    answered += complete;
    slowestMs = std::max(slowestMs, *std::max_element(times.begin(), times.end()));
  }
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
  state.counters["slowest_ms"] = slowestMs;
}
BENCHMARK(BM_ConcurrentClients)
    ->Arg(200)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arguments: idle connections (they send nothing), slow-header clients, the site's connection
// slots (0: as the descriptor limit gives). Counters: rows_filled (of 14, at the last search),
// idle_open (idle connections the site has not ended).
void BM_SearchAllBesideIdleClients(benchmark::State& state) {
  CSiteOptions options;
  options.maxConnections = static_cast<size_t>(state.range(2));
  CPriceSite site(options);
  if (!site.Start()) {
    state.SkipWithError("the bundled site cannot start");
    return;
  }
  std::vector<raw_http::Connection> idle;
  for (int i = 0; i < state.range(0); ++i) {
    idle.emplace_back(site.Port());
    if (!idle.back().IsOpen()) {
      state.SkipWithError("too few file descriptors for the idle connections");
      return;
    }
  }
  CSlowHeaderClients slow(site.Port(), static_cast<int>(state.range(1)));
  CHeadlessDialog dialog(site.Host());
  int rowsFilled = 0;
  for (auto _ : state) {
    dialog.Event(IDC_SEARCH_ALL);
    rowsFilled = 0;
    for (int c = 0; c < kCategoryCount; ++c)
      rowsFilled += dialog.controls.ComboGetCount(g_iProductComboID[c]) > 1;
  }
  state.counters["rows_filled"] = rowsFilled;
  state.counters["idle_open"] = static_cast<double>(std::count_if(
      idle.begin(), idle.end(), [](const raw_http::Connection& c) { return c.ServerSilent(); }));
  state.counters["slow_open"] = slow.StillOpen();
}
BENCHMARK(BM_SearchAllBesideIdleClients)
    ->Args({0, 0, 0})
    ->Args({2000, 50, 0})
    ->Args({2000, 50, 512})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Sends the header of a request with a 500 MB body, then the body a megabyte at a time for as
// long as the server neither answers nor closes; times the answer.
void BM_RequestWithA500MBBody(benchmark::State& state) {
  CPriceSite& site = Site();
  const size_t announced = 500000000;
  const std::string chunk(1 << 20, 'x');
  size_t sentBeforeAnswer = 0;
  int status = 0;
  long peakBefore = PeakMemoryKb();
  for (auto _ : state) {
    raw_http::Connection connection(site.Port());
    connection.Send("POST " + ListPath() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                    std::to_string(announced) + "\r\n\r\n");
    std::string head = connection.ReadHead(200ms);  // a server that answers at once
    size_t sent = 0;
    while (head.empty() && sent < announced && connection.ServerSilent()) {
      size_t size = std::min(chunk.size(), announced - sent);
      if (!connection.Send(std::string_view(chunk).substr(0, size))) break;
      sent += size;
    }
    if (head.empty()) head = connection.ReadHead(10s);
    sentBeforeAnswer = sent;
    status = raw_http::StatusOf(head);
  }
  state.counters["status"] = status;
  state.counters["body_MB_sent"] = static_cast<double>(sentBeforeAnswer) / 1e6;
  state.counters["peak_memory_MB_growth"] = static_cast<double>(PeakMemoryKb() - peakBefore) / 1024;
}
BENCHMARK(BM_RequestWithA500MBBody)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
