// A loopback HTTP server whose every answer a test sets: a page with its status, or one of the
// ways a site fails (closing without an answer, never answering, a byte a second). It keeps the
// request targets exactly as they came. One request per connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CScriptedSite {
 public:
  enum class EAnswer {
    kPage,    // the status and the body
    kClose,   // the connection is closed without an answer
    kSilent,  // the request is read and never answered
    kDrip,    // a 200 head announcing a long body, then one byte of it a second
  };
  struct CAnswer {
    EAnswer kind = EAnswer::kPage;
    int status = 200;
    std::string body;
  };
  static CAnswer Failing(EAnswer kind) { return {kind, 0, {}}; }

  CScriptedSite() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        listen(m_listener, 64) == 0 &&
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
      m_port = ntohs(addr.sin_port);
      m_acceptor = std::thread([this] { Accept(); });
    }
  }

  ~CScriptedSite() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
      for (int fd : m_connections) shutdown(fd, SHUT_RDWR);
    }
    m_changed.notify_all();
    shutdown(m_listener, SHUT_RDWR);
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& connection : m_threads) connection.join();
    for (int fd : m_connections) close(fd);
    close(m_listener);
  }

  CScriptedSite(const CScriptedSite&) = delete;
  CScriptedSite& operator=(const CScriptedSite&) = delete;

  bool Running() const { return m_port != 0; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
  std::string Base() const { return "http://" + Host(); }

  // The answer to a GET of `target` (path and query as sent); any other target gets a 404.
  void Set(const std::string& target, CAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[target] = std::move(answer);
  }
  void SetPage(const std::string& target, std::string body, int status = 200) {
    Set(target, {EAnswer::kPage, status, std::move(body)});
  }
  // The answer to every target that has none of its own (a 404 unless set).
  void SetOtherwise(CAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_otherwise = std::move(answer);
  }

  // The targets asked for so far, in the order their requests were read.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }

 private:
  void Accept() {
    for (;;) {
      const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      std::lock_guard lock(m_mutex);
      if (fd < 0 || m_stopping) {
        if (fd >= 0) close(fd);
        return;
      }
      m_connections.push_back(fd);
      m_threads.emplace_back([this, fd] { Serve(fd); });
    }
  }

  static bool SendAll(int fd, const std::string& bytes) {
    return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  void Serve(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return;  // a connection that asks for nothing (the client's probe)
      head.append(buffer, static_cast<size_t>(got));
    }
    const size_t targetBegin = head.find(' ') + 1;
    const std::string target = head.substr(targetBegin, head.find(' ', targetBegin) - targetBegin);
    CAnswer answer;
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(target);
      auto found = m_answers.find(target);
      answer = found != m_answers.end() ? found->second : m_otherwise;
    }
    m_changed.notify_all();
    switch (answer.kind) {
      case EAnswer::kPage:
        SendAll(fd, "HTTP/1.1 " + std::to_string(answer.status) +
                        " X\r\nConnection: close\r\nContent-Length: " +
                        std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
        shutdown(fd, SHUT_WR);
        return;
      case EAnswer::kClose: shutdown(fd, SHUT_RDWR); return;
      case EAnswer::kSilent:
      case EAnswer::kDrip: break;
    }
    if (answer.kind == EAnswer::kDrip &&
        !SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 500000\r\n\r\n"))
      return;
    std::unique_lock lock(m_mutex);
    for (auto next = std::chrono::steady_clock::now();;) {
      next += std::chrono::seconds(1);
      if (m_changed.wait_until(lock, next, [this] { return m_stopping; })) return;
      if (answer.kind == EAnswer::kDrip && !SendAll(fd, "<")) return;
    }
  }

  int m_listener = -1;
  int m_port = 0;
  std::thread m_acceptor;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stopping = false;
  std::map<std::string, CAnswer> m_answers;
  CAnswer m_otherwise{EAnswer::kPage, 404, "no such page"};
  std::vector<std::string> m_requests;
  std::vector<int> m_connections;
  std::vector<std::thread> m_threads;
};
