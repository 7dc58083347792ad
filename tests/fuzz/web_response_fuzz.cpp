// The web client on any answer a server may send: status lines, headers, chunked and cut
// bodies, redirects (a relative Location comes back to the same server, and the same answer).
// A loopback server thread, started once, answers every request with the input's bytes and
// closes the connection. The first byte chooses a single fetch or a batch of two. Every fetch
// must end with a page or a reason, its text ending in a NUL inside the page buffer.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/web_client.h"

namespace {

// Serves one connection at a time on 127.0.0.1: reads the request's header, sends the answer
// of the moment, closes.
class CAnswerServer {
 public:
  int Start() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return 0;
    std::thread([this] { Serve(); }).detach();  // runs until the process ends
    return ntohs(address.sin_port);
  }

  void SetAnswer(std::string answer) {
    std::lock_guard lock(m_mutex);
    m_answer = std::move(answer);
  }

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      if (ReadRequestHead(fd)) {
        std::string answer;
        {
          std::lock_guard lock(m_mutex);
          answer = m_answer;
        }
        SendAll(fd, answer);
      }
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
  }

  // False when the client closed (or stalled) before its header ended.
  static bool ReadRequestHead(int fd) {
    std::string head;
    char chunk[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd watch{fd, POLLIN, 0};
      if (::poll(&watch, 1, 2000) <= 0) return false;
      const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      head.append(chunk, static_cast<size_t>(got));
    }
    return true;
  }

  static void SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
  }

  int m_listener = -1;
  std::mutex m_mutex;
  std::string m_answer;
};

CAnswerServer* g_pServer = nullptr;
CWebClient* g_pClient = nullptr;
char* g_pBuffer = nullptr;

// A page's bytes (which may hold NULs) end in a NUL within the buffer; a failure leaves a
// NUL-terminated text (empty, or an answer's body) and says why.
void CheckText(const CResult<int>& page) {
  if (page) {
    if (page.Value() < 0 || page.Value() >= kPageBufferSize || g_pBuffer[page.Value()] != 0) __builtin_trap();
    return;
  }
  if (!std::memchr(g_pBuffer, 0, kPageBufferSize) || page.Error().reason.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("no_proxy", "*", 1);
  g_pServer = new CAnswerServer();
  const int port = g_pServer->Start();
  if (port == 0) std::abort();
  g_pClient = new CWebClient();
  g_pClient->SetTimeouts(2000, 2000);  // the server always closes: only a fault waits this long
  if (!g_pClient->Connect("127.0.0.1:" + std::to_string(port))) std::abort();
  g_pBuffer = new char[kPageBufferSize];
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool batch = data[0] & 1;
  g_pServer->SetAnswer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!batch) {
    CheckText(g_pClient->GetPage("/price_left.html?pc=pc", g_pBuffer));
    return 0;
  }
  std::unique_ptr<CPageBatch> pages = g_pClient->FetchPages({"/a", "/b"});
  while (pages->HasNext()) CheckText(pages->Next(g_pBuffer));
  return 0;
}
