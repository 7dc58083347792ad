#include "site/site_http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <set>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using beast::error_code;

namespace {

// A request (header and body) must have arrived this long after its connection opened: a
// client that sends slowly keeps only its own connection, and not for long. When every slot is
// taken, the connection that has waited longest for its request gives way to a new one sooner.
constexpr std::chrono::seconds kRequestDeadline{10};
// A client has this long to take its answer; at Stop, what is under way gets kStopGrace.
constexpr std::chrono::seconds kWriteDeadline{30};
constexpr std::chrono::seconds kStopGrace{1};
constexpr std::uint32_t kHeaderLimit = 8 * 1024;
constexpr std::uint64_t kBodyLimit = 64 * 1024;
// After an accept failed for want of descriptors or memory, the next try waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{50};
// The kernel shortens it to its own limit (net.core.somaxconn).
constexpr int kListenQueue = 4096;
// Connections served at once by default: half the file descriptors the process may open (the
// program runs the site in its own), within these bounds. When they are all taken, a new
// connection ends the one that has waited longest for its request; only when every one is
// being answered do new ones wait in the listen queue.
constexpr size_t kFewestConnections = 16;
constexpr size_t kMostConnections = 4096;

// Lets the process open as many descriptors as its hard limit allows: a site with thousands of
// idle clients needs one for each.
rlim_t RaiseDescriptorLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
  if (files.rlim_cur < files.rlim_max) {
    rlimit raised = files;
    raised.rlim_cur = files.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
  }
  return files.rlim_cur;
}

size_t DefaultMaxConnections() {
  const rlim_t files = RaiseDescriptorLimit();
  if (files == RLIM_INFINITY) return kMostConnections;
  return std::clamp<size_t>(static_cast<size_t>(files / 2), kFewestConnections, kMostConnections);
}

CSiteReply StatusOnly(int status) {
  CSiteReply reply;
  reply.status = status;
  return reply;
}

class CSession;

// Everything the server's thread works on; touched only on that thread once Start returned.
struct CServerCore {
  CServerCore(CSiteRequestHandler& h, size_t most) : handler(h), maxConnections(most) {}

  void Accept();
  void OnConnection(tcp::socket socket);
  bool HasRoom() const;
  void OnSlotFreed();
  void OnStop();
  void WakeHeld();

  CSiteRequestHandler& handler;
  size_t maxConnections;
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptRetry{io};
  bool stopping = false;
  bool acceptPaused = false;                    // every slot taken by a request being answered
  size_t open = 0;                              // connections not yet closed: the slots taken
  std::set<CSession*> sessions;                 // every connection not yet ended
  std::list<CSession*> waitingForRequest;       // oldest first: those whose request has not come
  std::vector<std::shared_ptr<CSession>> held;  // waiting while the handler holds answers
};

// One connection: its request is read, paused for, held, answered, and the connection ends.
class CSession : public std::enable_shared_from_this<CSession> {
 public:
  CSession(CServerCore& core, tcp::socket socket)
      : m_core(core), m_stream(std::move(socket)), m_pause(m_stream.get_executor()) {
    m_core.sessions.insert(this);
    ++m_core.open;
    m_waiting = m_core.waitingForRequest.insert(m_core.waitingForRequest.end(), this);
  }
  ~CSession() {
    Close();
    m_core.sessions.erase(this);
  }

  void Start() {
    m_parser.header_limit(kHeaderLimit);
    m_parser.body_limit(kBodyLimit);
    m_stream.expires_after(kRequestDeadline);
    http::async_read_header(
        m_stream, m_buffer, m_parser,
        [self = shared_from_this()](error_code ec, size_t) { self->OnHeader(ec); });
  }

  // Answers the request, or holds it again while the handler holds answers.
  void AnswerOrHold() {
    if (m_core.handler.HoldsAnswers()) {
      m_state = EState::kHeld;
      m_core.held.push_back(shared_from_this());
      return;
    }
    Send(m_core.handler.Answer(m_request), kWriteDeadline);
  }

  // The server stops: a request waiting for its answer gets 503, an answer under way a moment
  // to go out, and a request still coming nothing.
  void OnStop() {
    switch (m_state) {
      case EState::kReading: Close(); break;
      case EState::kPausing: m_pause.cancel(); break;  // OnPaused answers 503
      case EState::kHeld: Send(StatusOnly(503), kStopGrace); break;
      case EState::kWriting: m_stream.expires_after(kStopGrace); break;
    }
  }

  // Ends the connection and frees its slot; what is under way on it ends with an error.
  void Close() {
    if (m_closed) return;
    m_closed = true;
    StopWaitingForRequest();
    error_code ignored;
    m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    m_stream.close();
    --m_core.open;
    m_core.OnSlotFreed();
  }

 private:
  enum class EState { kReading, kPausing, kHeld, kWriting };

  void StopWaitingForRequest() {
    if (m_waiting == m_core.waitingForRequest.end()) return;
    m_core.waitingForRequest.erase(m_waiting);
    m_waiting = m_core.waitingForRequest.end();
  }

  void OnHeader(error_code ec) {
    if (ec) return OnReadError(ec);
    if (m_parser.is_done()) return OnRequestRead();
    http::async_read(m_stream, m_buffer, m_parser,
                     [self = shared_from_this()](error_code ec, size_t) {
                       if (ec) return self->OnReadError(ec);
                       self->OnRequestRead();
                     });
  }

  // A request whose body is too big gets 413 (its header can announce it), one that cannot be
  // read as HTTP 400 (431 for an overlong header), and one that ends early or too late nothing.
  void OnReadError(error_code ec) {
    if (ec == http::error::body_limit) {
      m_core.handler.OnRequest();
      return Refuse(http::status::payload_too_large);
    }
    if (ec == http::error::header_limit)
      return Refuse(http::status::request_header_fields_too_large);
    bool malformed = ec.category() == http::make_error_code(http::error::bad_target).category() &&
                     ec != http::error::end_of_stream && ec != http::error::partial_message;
    if (malformed) return Refuse(http::status::bad_request);
    Close();
  }

  void OnRequestRead() {
    m_stream.expires_never();  // waiting for the answer is the site's business
    StopWaitingForRequest();
    m_request.method = std::string(m_parser.get().method_string());
    m_request.target = std::string(m_parser.get().target());
    // Counted once its pause is known: whoever sees the count change and then changes the
    // latency does not change this request's pause.
    int latencyMs = m_core.handler.LatencyMs();
    m_core.handler.OnRequest();
    if (latencyMs <= 0) return AnswerOrHold();
    m_state = EState::kPausing;
    m_pause.expires_after(std::chrono::milliseconds(latencyMs));
    m_pause.async_wait([self = shared_from_this()](error_code) {
      if (self->m_core.stopping) return self->Send(StatusOnly(503), kStopGrace);
      self->AnswerOrHold();
    });
  }

  void Refuse(http::status status) { Send(StatusOnly(static_cast<int>(status)), kWriteDeadline); }

  void Send(CSiteReply reply, std::chrono::seconds deadline) {
    StopWaitingForRequest();  // a refusal is an answer too
    m_state = EState::kWriting;
    m_reply = std::move(reply);
    m_response.version(11);
    m_response.result(static_cast<unsigned>(m_reply.status));
    m_response.keep_alive(false);
    if (!m_reply.contentType.empty())
      m_response.set(http::field::content_type, m_reply.contentType);
    if (!m_reply.location.empty()) m_response.set(http::field::location, m_reply.location);
    size_t size = m_reply.body ? m_reply.body->size() : 0;
    size_t sent = m_request.method == "HEAD" ? 0 : std::min(size, m_reply.sentBeforeClose);
    m_response.content_length(size);
    m_response.body() = {m_reply.body ? m_reply.body->data() : "", sent};
    m_stream.expires_after(deadline);
    http::async_write(m_stream, m_response,
                      [self = shared_from_this()](error_code, size_t) { self->Close(); });
  }

  CServerCore& m_core;
  beast::tcp_stream m_stream;
  beast::flat_buffer m_buffer;
  http::request_parser<http::string_body> m_parser;
  asio::steady_timer m_pause;
  EState m_state = EState::kReading;
  bool m_closed = false;
  std::list<CSession*>::iterator m_waiting;  // its place in waitingForRequest, or end()
  CSiteRequest m_request;
  CSiteReply m_reply;  // keeps the body alive while it is written
  http::response<http::span_body<const char>> m_response;
};

bool IsOutOfResources(const error_code& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory;
}

void CServerCore::Accept() {
  acceptor.async_accept([this](error_code ec, tcp::socket socket) {
    if (stopping || ec == asio::error::operation_aborted) return;
    if (IsOutOfResources(ec)) {
      acceptRetry.expires_after(kAcceptRetry);
      acceptRetry.async_wait([this](error_code waited) {
        if (!waited && !stopping) Accept();
      });
      return;
    }
    if (!ec) OnConnection(std::move(socket));
    if (!HasRoom()) {
      acceptPaused = true;
      return;
    }
    Accept();
  });
}

// A new connection takes a free slot, or the slot of the connection that has waited longest
// for its request (its client sent nothing, or not all of it). Should every request have come
// meanwhile, it is served one over the number.
void CServerCore::OnConnection(tcp::socket socket) {
  if (open >= maxConnections && !waitingForRequest.empty()) waitingForRequest.front()->Close();
  std::make_shared<CSession>(*this, std::move(socket))->Start();
}

// Whether another connection can be taken: a slot is free or can be freed.
bool CServerCore::HasRoom() const { return open < maxConnections || !waitingForRequest.empty(); }

void CServerCore::OnSlotFreed() {
  if (!acceptPaused || stopping) return;
  acceptPaused = false;
  Accept();
}

void CServerCore::OnStop() {
  stopping = true;
  error_code ignored;
  acceptor.close(ignored);
  acceptRetry.cancel();
  std::vector<std::shared_ptr<CSession>> waiting;  // alive until each is answered below
  waiting.swap(held);
  std::vector<CSession*> open(sessions.begin(), sessions.end());
  for (CSession* session : open) session->OnStop();
}

void CServerCore::WakeHeld() {
  if (stopping) return;
  std::vector<std::shared_ptr<CSession>> waiting;
  waiting.swap(held);
  for (const auto& session : waiting) session->AnswerOrHold();
}

// Opens, binds and listens on `endpoint`; false, with the acceptor closed, when any step fails.
bool Listen(tcp::acceptor& acceptor, const tcp::endpoint& endpoint) {
  error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  // Address reuse only: a second server on a port in use must fail.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(kListenQueue, ec);
  if (ec) acceptor.close(ec);
  return acceptor.is_open();
}

}  // namespace

struct CSiteHttpServer::CImpl {
  CImpl(CSiteRequestHandler& handler, size_t maxConnections)
      : core(handler, maxConnections > 0 ? maxConnections : DefaultMaxConnections()) {}
  CServerCore core;
  std::thread thread;
};

CSiteHttpServer::CSiteHttpServer(CSiteRequestHandler& handler, size_t maxConnections)
    : m_impl(std::make_unique<CImpl>(handler, maxConnections)) {}

CSiteHttpServer::~CSiteHttpServer() { Stop(); }

int CSiteHttpServer::Start(const std::string& address, int port) {
  CServerCore& core = m_impl->core;
  if (m_impl->thread.joinable() || core.acceptor.is_open()) return 0;
  error_code ec;
  tcp::resolver resolver(core.io);
  auto endpoints = resolver.resolve(address, std::to_string(port),
                                    tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec) return 0;
  for (const auto& entry : endpoints)
    if (Listen(core.acceptor, entry.endpoint())) break;
  if (!core.acceptor.is_open()) return 0;
  int bound = core.acceptor.local_endpoint(ec).port();
  core.Accept();
  m_impl->thread = std::thread([&core] { core.io.run(); });
  return bound;
}

void CSiteHttpServer::Stop() {
  if (!m_impl->thread.joinable()) return;
  CServerCore& core = m_impl->core;
  asio::post(core.io, [&core] { core.OnStop(); });
  m_impl->thread.join();  // run() returns once the last connection has ended
}

void CSiteHttpServer::WakeHeld() {
  CServerCore& core = m_impl->core;
  asio::post(core.io, [&core] { core.WakeHeld(); });
}
