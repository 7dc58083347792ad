// The bundled price site: a real HTTP server on a loopback address that answers the list
// page, product page and vendor page requests of the program with pages in the byte layout its
// parsers read. The program starts one in-process when no other site is set; `pelk-site` runs
// one on its own; tests use it as their peer and as a fixture for faults.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "site/site_catalogue.h"
#include "site/site_fault.h"

struct CSiteOptions {
  unsigned seed = 1;               // the catalogue
  int epoch = 0;                   // the prices
  int latencyMs = 0;               // added before every answer
  std::string bind = "127.0.0.1";  // the address to listen on
  int port = 0;                    // 0: any free port
  size_t maxConnections = 0;       // served at once; 0: as the file descriptor limit allows
};

class CPriceSite {
 public:
  explicit CPriceSite(CSiteOptions options = {});
  ~CPriceSite();  // Stop()
  CPriceSite(const CPriceSite&) = delete;
  CPriceSite& operator=(const CPriceSite&) = delete;

  // Binds (port 0: a free one) and serves on a thread of its own. Returns once connections are
  // accepted; false when the address cannot be bound.
  bool Start();
  // Stops serving and ends every connection, also one held by kNoAnswer. Safe to call twice.
  void Stop();
  bool Running() const;

  int Port() const;          // the bound port, 0 before Start
  std::string Host() const;  // "127.0.0.1:PORT", the host the program connects to
  std::string BaseAddress() const { return "http://" + Host(); }

  void SetEpoch(int epoch);
  int Epoch() const;
  void SetLatency(int ms);
  void SetFault(ESiteFault fault);
  // Requests received so far (every method and path, answered or not).
  long RequestCount() const;

  const CSiteCatalogue& Catalogue() const;

  // What the site answers to a GET of `target` (path and query) at the current epoch, without
  // the network, faults or latency: the status (200 or 404) and the page.
  struct CAnswer {
    int status = 404;
    std::string body;
  };
  CAnswer Answer(const std::string& target) const;

 private:
  struct CImpl;
  std::unique_ptr<CImpl> m_impl;
};
