// The program's only network component: a thin synchronous HTTP client over libcurl.
// One instance lives in the store; every page of the price site is fetched through it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/result/result.h"

// A page buffer holds one page and its terminating NUL: a page is at most 999,999 bytes.
constexpr int kPageBufferSize = 1000000;

// At most this many requests go to the site at once, as a browser keeps per host.
constexpr int kMaxFetchesInFlight = 6;

class CPageBatch;

// What a fetch (or the connection probe) came to beside its result, for the request log.
struct CFetchFacts {
  std::string url;
  long status = 0;                // HTTP status of the answer; 0 when none came
  int bytes = 0;                  // bytes of the page kept (also of an error status's page)
  bool cut = false;               // the body went past the page limit and was cut there
  long milliseconds = 0;          // the transfer's own time, from its start to its end
  std::optional<CError> failure;  // why it failed, as its result said
};

class CWebClient {
 public:
  CWebClient();           // Open()
  virtual ~CWebClient();  // Abort(), then Close()
  CWebClient(const CWebClient&) = delete;
  CWebClient& operator=(const CWebClient&) = delete;

  CResult<void> Open();  // makes the client ready, and no longer aborted (Io when libcurl cannot)
  bool Close();          // releases everything (waits for a fetch under way); always true

  // Remembers the host ("name" or "name:port") for the following fetches, once it has been
  // reached. Fails (Connection, Timeout, Aborted) when it cannot be reached: the name does not
  // resolve, or nothing listens there.
  CResult<void> Connect(std::string strServer);

  // One plain GET of `strPath` (path and query) on the connected host, user agent "HTTPTEST",
  // proxies from the environment. Redirects (301, 302, 303, 307, 308) are followed, at most 5,
  // and only to the same scheme, host and port. The body is stored byte for byte into pBuffer
  // (kPageBufferSize bytes), cut at 999,999 bytes, followed by a NUL; the result is the byte
  // count. Failures say why: Connection, Timeout, CutShort, Aborted; they leave an empty text.
  // Only a 2xx answer is a page: any other status (a redirect not followed included) fails with
  // HttpStatus, the status as its code and the reason, but its body is stored all the same, so
  // that a caller who parses the page sees the site's answer.
  CResult<int> GetPage(std::string strPath, char* pBuffer);

  // Fetches the pages of `paths` (as GetPage would) a few at a time, at most
  // kMaxFetchesInFlight requests at once, and hands them out in the order of `paths`. A page
  // handed out asks for the next one at once; after a failed one, that waits for the next
  // Next. The client fetches nothing else while the batch lives; use it on one thread.
  std::unique_ptr<CPageBatch> FetchPages(std::vector<std::string> paths);

  // From any thread: ends the fetch under way at once, and makes every later Connect and fetch
  // fail (Aborted), a fetch with an empty text, at once: an abort is never lost to a Connect
  // that comes after it. Lasts until Open.
  void Abort();

  // Time allowed to reach the host, and for a whole request. Defaults: 5 s and 30 s.
  void SetTimeouts(long connectMs, long totalMs);

  // The facts of the last GetPage or Connect; the thread that fetched reads them after it.
  CFetchFacts LastFetch() const;

 private:
  friend class CPageBatch;
  void RememberFetch(CFetchFacts facts);
  struct CImpl;
  std::unique_ptr<CImpl> m_impl;
  std::mutex m_fetchMutex;  // one Open/Close/Connect/GetPage at a time; held for a whole fetch
  std::mutex m_mutex;       // guards m_impl against Close() while Abort() looks at it
  std::atomic<bool> m_aborted{false};
  std::string m_server;
  long m_connectTimeoutMs = 5000;
  long m_totalTimeoutMs = 30000;
  mutable std::mutex m_factsMutex;
  CFetchFacts m_lastFetch;
};

// Pages of the price site fetched a few at a time and handed out in the order they were asked
// for (CWebClient::FetchPages). Only the pages not yet handed out hold memory: at most
// kMaxFetchesInFlight of them, fetched or under way.
class CPageBatch {
 public:
  ~CPageBatch();  // ends the transfers still under way
  CPageBatch(const CPageBatch&) = delete;
  CPageBatch& operator=(const CPageBatch&) = delete;

  bool HasNext() const;
  // Waits for the next page of the list and stores it into pBuffer (kPageBufferSize bytes)
  // exactly as GetPage does, with GetPage's result: the byte count, or why it failed.
  CResult<int> Next(char* pBuffer);
  // The facts of the page Next handed out last.
  const CFetchFacts& LastFetch() const;

 private:
  friend class CWebClient;
  struct CImpl;
  explicit CPageBatch(std::unique_ptr<CImpl> impl);
  std::unique_ptr<CImpl> m_impl;
};
