// A search over all 14 categories against a site that is there and yet gives nothing: one that
// accepts connections and never answers, and one that answers a byte a second. Each run is
// timed once with the web client's own time limits; bench/app/dead_site.sh prints the times
// against the limits and how many rows show the failure line.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/price_quote_dlg.h"
#include "catalogue/categories.h"
#include "net/search_worker.h"
#include "platform/headless/headless_controls.h"
#include "platform/headless/headless_ui_thread.h"
#include "res/resource.h"

namespace {

// A loopback server that reads each request and then either says nothing at all or sends the
// head of a long answer and its body one byte a second, until it is destroyed.
class CStingySite {
 public:
  enum class EMode { kSilent, kDrip };

  explicit CStingySite(EMode mode) : m_mode(mode) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_listener, 64) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
      return;
    m_port = ntohs(addr.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
  }

  ~CStingySite() {
    {
      std::lock_guard lock(m_mutex);
      m_bStopping = true;
      for (int fd : m_connections) shutdown(fd, SHUT_RDWR);
    }
    m_stop.notify_all();
    shutdown(m_listener, SHUT_RDWR);
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& connection : m_threads) connection.join();
    for (int fd : m_connections) close(fd);
    close(m_listener);
  }

  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

 private:
  void Accept() {
    for (;;) {
      int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      std::lock_guard lock(m_mutex);
      if (fd < 0 || m_bStopping) {
        if (fd >= 0) close(fd);
        return;
      }
      m_connections.push_back(fd);
      m_threads.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
    }
    if (m_mode == EMode::kDrip) {
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 500000\r\n\r\n";
      if (send(fd, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
    }
    std::unique_lock lock(m_mutex);
    while (!m_bStopping) {
      m_stop.wait_for(lock, std::chrono::seconds(1));
      if (m_mode == EMode::kDrip && !m_bStopping && send(fd, "<", 1, MSG_NOSIGNAL) < 0) return;
    }
  }

  const EMode m_mode;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_acceptor;
  std::mutex m_mutex;
  std::condition_variable m_stop;
  bool m_bStopping = false;
  std::vector<int> m_connections;
  std::vector<std::thread> m_threads;
};

void SearchAllAgainst(benchmark::State& state, CStingySite::EMode mode) {
  CStingySite site(mode);
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  CPriceQuoteDlg dlg(controls, ui, site.Host());
  dlg.OnInitDialog();
  for (auto _ : state) {
    dlg.OnControlEvent(IDC_SEARCH_ALL, EControlEvent::Clicked);
    ui.RunUntil([&] { return !dlg.IsBusy(); });
  }
  int failed = 0;
  for (int c = 0; c < kCategoryCount; ++c)
    if (controls.ComboGetCount(g_iProductComboID[c]) > 0 &&
        controls.ComboGetLBText(g_iProductComboID[c], 0) != DoneStatusLine())
      ++failed;
  state.counters["rows_not_done"] = failed;
  dlg.OnCancel();
}

void BM_SearchAllSilentSite(benchmark::State& state) {
  SearchAllAgainst(state, CStingySite::EMode::kSilent);
}
BENCHMARK(BM_SearchAllSilentSite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SearchAllDrippingSite(benchmark::State& state) {
  SearchAllAgainst(state, CStingySite::EMode::kDrip);
}
BENCHMARK(BM_SearchAllDrippingSite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
