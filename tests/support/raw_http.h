// A bare HTTP client on a loopback socket, to drive a server the way a careless or hostile
// client does: headers sent a byte at a time, hundreds of connections at once, a body announced
// and never sent. Every wait ends at a deadline, a guard against a server that hangs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace raw_http {

using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine under sanitizers; only a server that hangs reaches it.
inline constexpr std::chrono::milliseconds kGuard{30000};

// The time left until `deadline` (none once it has passed): one guard for many waits.
inline std::chrono::milliseconds Left(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// "GET target HTTP/1.1" with a Host line, asking for the connection to end after the answer.
inline std::string GetRequest(std::string_view target) {
  return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// The status of an answer ("HTTP/1.1 413 ..." gives 413); 0 when it has none.
inline int StatusOf(std::string_view answer) {
  if (answer.size() < 12 || answer.substr(0, 5) != "HTTP/") return 0;
  size_t blank = answer.find(' ');
  if (blank == std::string_view::npos || blank + 4 > answer.size()) return 0;
  int status = 0;
  for (char c : answer.substr(blank + 1, 3)) {
    if (c < '0' || c > '9') return 0;
    status = status * 10 + (c - '0');
  }
  return status;
}

// The bytes after the header block; empty when the header block never ended.
inline std::string_view BodyOf(std::string_view answer) {
  size_t end = answer.find("\r\n\r\n");
  return end == std::string_view::npos ? std::string_view() : answer.substr(end + 4);
}

class Connection {
 public:
  // Connects to 127.0.0.1:port; IsOpen() tells whether that worked.
  explicit Connection(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return;
    timeval sendGuard{static_cast<time_t>(kGuard.count() / 1000), 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &sendGuard, sizeof sendGuard);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
  }
  ~Connection() { Close(); }
  Connection(Connection&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Close();
      m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
  }

  bool IsOpen() const { return m_fd >= 0; }

  // Sends every byte; false when the connection broke first (or the server read nothing for
  // as long as the guard).
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
  }

  // What the server sent until it closed the connection (or broke it, or `guard` passed).
  std::string ReadToEnd(std::chrono::milliseconds guard = kGuard) {
    std::string received;
    ReadWhile([](const std::string&) { return true; }, received, guard);
    return received;
  }

  // What the server sent up to the end of its header block (or more: what came with it).
  std::string ReadHead(std::chrono::milliseconds guard = kGuard) {
    std::string received;
    ReadWhile([](const std::string& got) { return got.find("\r\n\r\n") == std::string::npos; },
              received, guard);
    return received;
  }

  // True while the server has neither sent anything on the connection nor closed it.
  bool ServerSilent() const {
    pollfd watch{m_fd, POLLIN, 0};
    return ::poll(&watch, 1, 0) == 0;
  }

 private:
  template <typename KeepReading>
  void ReadWhile(KeepReading keepReading, std::string& received, std::chrono::milliseconds guard) {
    const Clock::time_point deadline = Clock::now() + guard;
    char chunk[65536];
    while (keepReading(received)) {
      pollfd watch{m_fd, POLLIN, 0};
      int ready = ::poll(&watch, 1, static_cast<int>(Left(deadline).count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return;
      ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;
      received.append(chunk, static_cast<size_t>(got));
    }
  }

  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  int m_fd = -1;
};

}  // namespace raw_http
