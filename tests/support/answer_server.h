// A loopback HTTP server that answers every request with bytes given beforehand, as they stand:
// for clients that must survive any answer a server may send. One connection at a time: it
// reads the request's header, sends the next answer, and closes. A connection that ends before
// its header (a connect-only probe) takes no answer.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

class CAnswerServer {
 public:
  // Listens on 127.0.0.1 and gives the port; 0 when it cannot. The serving thread runs until
  // the process ends.
  int Start() {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return 0;
    std::thread([this] { Serve(); }).detach();
    return ntohs(address.sin_port);
  }

  // The answers to the next requests in turn, the last one to every request after them.
  void SetAnswers(std::vector<std::string> answers) {
    std::lock_guard lock(m_mutex);
    m_answers = std::move(answers);
    m_next = 0;
  }
  void SetAnswer(std::string answer) { SetAnswers({std::move(answer)}); }

 private:
  void Serve() {
    for (;;) {
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      if (ReadRequestHead(fd)) {
        SendAll(fd, NextAnswer());
      }
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
  }

  std::string NextAnswer() {
    std::lock_guard lock(m_mutex);
    if (m_answers.empty()) return {};
    const std::string& answer = m_answers[m_next];
    if (m_next + 1 < m_answers.size()) ++m_next;
    return answer;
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
  std::vector<std::string> m_answers;
  size_t m_next = 0;
};
