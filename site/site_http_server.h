// The bundled site's HTTP server: Boost.Beast on one Asio thread, one request per connection.
// It stands up to hostile local clients: a connection that waits (for its request to arrive,
// for a latency pause, for a held answer) costs no thread; a request must arrive whole within
// a deadline; when every connection slot is taken, the connection that has waited longest for
// its request makes way for a new one; a body over 64 KiB is refused with 413 before it is
// read; the listen queue is the longest the system allows.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// A request as the site routes it.
struct CSiteRequest {
  std::string method;  // "GET", "HEAD", ...
  std::string target;  // path and query as sent, escapes kept
};

// An answer. The body is shared, so that a page can be sent straight from the site's cache.
struct CSiteReply {
  int status = 200;
  std::string contentType;
  std::string location;                     // not empty: sent as the Location header
  std::shared_ptr<const std::string> body;  // none: an empty body
  // When smaller than the body: the body's whole length is announced, this many bytes of it
  // are sent, and the connection is closed.
  size_t sentBeforeClose = std::string::npos;
};

// What the server asks the site; called on the server's thread.
class CSiteRequestHandler {
 public:
  virtual void OnRequest() = 0;     // a request arrived (or was refused)
  virtual int LatencyMs() = 0;      // the pause before every answer
  virtual bool HoldsAnswers() = 0;  // requests wait while this is true
  virtual CSiteReply Answer(const CSiteRequest& request) = 0;

 protected:
  ~CSiteRequestHandler() = default;
};

class CSiteHttpServer {
 public:
  // Serves at most `maxConnections` connections at once (0: half the file descriptors the
  // process may open, from 16 to 4096, after raising its soft limit to the hard one).
  explicit CSiteHttpServer(CSiteRequestHandler& handler, size_t maxConnections = 0);
  ~CSiteHttpServer();  // Stop()
  CSiteHttpServer(const CSiteHttpServer&) = delete;
  CSiteHttpServer& operator=(const CSiteHttpServer&) = delete;

  // Listens on `address` (a name or a numeric address) and `port` (0: a free one) and serves
  // on a thread of its own. Returns the bound port once connections are queued, or 0 when the
  // address cannot be bound (a port in use is not shared). Once per server.
  int Start(const std::string& address, int port);

  // Answers every request that waits (in its latency pause or held) with 503, lets answers
  // under way go out for a moment, ends every other connection and joins the thread.
  void Stop();

  // From any thread: the requests held because HoldsAnswers() was true look at it again.
  void WakeHeld();

 private:
  struct CImpl;
  std::unique_ptr<CImpl> m_impl;
};
