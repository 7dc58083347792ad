#include "net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr int kMaxPageBytes = kPageBufferSize - 1;
constexpr int kMaxRedirects = 5;
constexpr long kLowSpeedBytesPerSec = 1;  // below this rate for kLowSpeedSeconds: give up
constexpr long kLowSpeedSeconds = 10;
constexpr int kIdleWaitMs = 1000;  // Abort() wakes the wait at once; this only bounds it
constexpr char kUserAgent[] = "HTTPTEST";
constexpr char kProtocols[] = "http,https";

void InitCurlOnce() {
  static std::once_flag s_once;
  std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLcode TransferResult(CURLM* multi) {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg == CURLMSG_DONE) return msg->data.result;
  }
  return CURLE_RECV_ERROR;
}

// Drives one transfer to its end on the client's multi handle. The wait between steps is the
// one Abort() wakes, so an abort ends the transfer without waiting for the site.
CURLcode RunTransfer(CURLM* multi, CURL* easy, const std::atomic<bool>& aborted) {
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  while (!aborted) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      result = TransferResult(multi);
      break;
    }
    if (curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(multi, easy);
  return result;
}

void SetCommonOptions(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
}

// Composes in place, so a reused string needs no new memory from page to page.
void ComposeUrl(std::string& url, const std::string& strServer, const std::string& strPath) {
  url.assign("http://");
  url += strServer;
  if (strPath.empty() || strPath[0] != '/') url += '/';
  url += strPath;
}

// The page under way: the caller's buffer and how much of it is filled.
struct CPageSink {
  char* pBuffer = nullptr;
  int stored = 0;
  bool cut = false;  // the body went past the page limit
};

// Copies each piece straight into the caller's page buffer; past the limit it keeps what fits
// and stops the transfer.
size_t StoreBody(char* data, size_t size, size_t nCount, void* user) {
  auto* sink = static_cast<CPageSink*>(user);
  const size_t bytes = size * nCount;
  const size_t room = static_cast<size_t>(kMaxPageBytes - sink->stored);
  const size_t take = std::min(bytes, room);
  std::memcpy(sink->pBuffer + sink->stored, data, take);
  sink->stored += static_cast<int>(take);
  if (take < bytes) sink->cut = true;
  return take;
}

// Why a transfer failed: libcurl's code sorted into the kinds a caller tells apart, and its
// own message (the details of the error buffer when it has them) as the reason.
EErrorKind KindOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FAILED_INIT: return EErrorKind::Connection;
    case CURLE_OPERATION_TIMEDOUT: return EErrorKind::Timeout;
    case CURLE_PARTIAL_FILE: return EErrorKind::CutShort;
    case CURLE_ABORTED_BY_CALLBACK: return EErrorKind::Aborted;
    default: return EErrorKind::Broken;
  }
}

CError TransferError(const std::string& url, CURLcode code, const char* detail) {
  const EErrorKind kind = KindOf(code);
  const char* reason = detail[0] != 0 ? detail : curl_easy_strerror(code);
  return {kind, url + ": " + reason, static_cast<int>(code)};
}

CError AbortedError() { return {EErrorKind::Aborted, "the fetch was stopped"}; }

CError NotOpenError() { return {EErrorKind::Connection, "the web client is not open"}; }

// The options every page request has: a plain GET as "HTTPTEST", redirects left to
// JudgeAnswer, a stalled transfer given up, the body stored into `sink`, libcurl's details of
// a failure in `error` (CURL_ERROR_SIZE bytes).
void SetPageRequestOptions(CURL* easy, CPageSink* sink, char* error) {
  SetCommonOptions(easy);
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSec);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, StoreBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
}

// A new handle for a page request in place of `easy` (which no multi handle holds), set up
// as SetPageRequestOptions does; false, and `easy` null, when libcurl cannot make one. No
// handle serves a second request: libcurl 7.88 keeps a pointer to the last header it stored
// for a handle's answer, frees that header when the handle is used again, and unfolds into it
// when the next answer's first header line is folded (curl issue 11101). Connections stay in
// the multi handle's cache all the same.
bool RenewPageHandle(CURL*& easy, CPageSink* sink, char* error) {
  if (easy) curl_easy_cleanup(easy);
  easy = curl_easy_init();
  if (!easy) return false;
  SetPageRequestOptions(easy, sink, error);
  return true;
}

// Whether a transfer brought a whole answer. A body past the page limit is kept up to the
// limit: the page is complete as far as it goes.
bool IsComplete(CURLcode result, const CPageSink& sink) {
  return result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.cut);
}

// The scheme, host and port of an absolute URL, the port spelled out; empty when it cannot be
// read.
std::string OriginOf(const char* url) {
  std::string origin;
  CURLU* parts = curl_url();
  if (!parts) return origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(parts, CURLUPART_URL, url, 0) == CURLUE_OK &&
      curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    origin = std::string(scheme) + "://" + host + ":" + port;
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(parts);
  return origin;
}

bool IsRedirectStatus(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What a complete answer to a request for `url` (after `redirects` redirects) is: a page
// (a 2xx status), a redirect to follow (follow: at most kMaxRedirects, and only to the same
// scheme, host and port), or no page, with the reason (notAPage).
struct CAnswerVerdict {
  std::string follow;
  std::optional<CError> notAPage;
};

CAnswerVerdict JudgeAnswer(CURL* easy, const std::string& url, int redirects) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status <= 299) return {};
  const std::string statusText = "HTTP status " + std::to_string(status);
  auto notAPage = [&](const std::string& why) {
    return CAnswerVerdict{
        {}, CError{EErrorKind::HttpStatus, url + ": " + why, static_cast<int>(status)}};
  };
  if (!IsRedirectStatus(status)) return notAPage(statusText);
  char* redirectUrl = nullptr;
  curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirectUrl);
  if (!redirectUrl) return notAPage(statusText + " without a Location");
  const std::string location = redirectUrl;
  if (OriginOf(location.c_str()) != OriginOf(url.c_str()) || OriginOf(url.c_str()).empty())
    return notAPage("redirect to " + location + " not followed: another scheme, host or port");
  if (redirects >= kMaxRedirects)
    return notAPage("redirect to " + location + " not followed: more than " +
                    std::to_string(kMaxRedirects) + " redirects");
  return {location, std::nullopt};
}

// The page a finished transfer of `url` left in its sink: its byte count, or why it failed
// (the text is then empty). An answer that is not a page (`notAPage`) keeps its body, as the
// site sent it.
CResult<int> FinishPage(CURLcode result, CPageSink& sink, const std::string& url, const char* error,
                        bool aborted, const std::optional<CError>& notAPage) {
  if (!IsComplete(result, sink) || aborted) {
    sink.pBuffer[0] = 0;
    sink.stored = 0;
    if (aborted) return AbortedError();
    return TransferError(url, result, error);
  }
  sink.pBuffer[sink.stored] = 0;
  if (notAPage) return *notAPage;
  return sink.stored;
}

long TransferMilliseconds(CURL* easy) {
  curl_off_t microseconds = 0;
  if (easy) curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &microseconds);
  return static_cast<long>(microseconds / 1000);
}

// The facts of a finished page transfer, whose result FinishPage gave; the requests before it
// (redirects) took `earlierMs`.
CFetchFacts FactsOfPage(CURL* easy, const std::string& url, const CPageSink& sink,
                        const CResult<int>& page, long earlierMs) {
  CFetchFacts facts;
  facts.url = url;
  if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &facts.status);
  facts.bytes = sink.stored;
  facts.cut = sink.cut && sink.stored > 0;
  facts.milliseconds = earlierMs + TransferMilliseconds(easy);
  if (!page) facts.failure = page.Error();
  return facts;
}

// The facts of a page that was never asked for.
CFetchFacts FactsOfUnfetched(const std::string& strServer, const std::string& strPath,
                             const CError& error) {
  CFetchFacts facts;
  ComposeUrl(facts.url, strServer, strPath);
  facts.failure = error;
  return facts;
}

}  // namespace

struct CWebClient::CImpl {
  CURLM* multi = nullptr;  // holds the connection cache, so pages reuse one connection
  CURL* easy = nullptr;
  CPageSink page;
  std::string url;
  char error[CURL_ERROR_SIZE] = {};  // libcurl's details of the last failure

  ~CImpl() {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

// A client that does not open fails every Connect, which says so.
CWebClient::CWebClient() { (void)Open(); }

CWebClient::~CWebClient() {
  Abort();
  Close();
}

CResult<void> CWebClient::Open() {
  std::lock_guard fetchLock(m_fetchMutex);
  m_aborted = false;
  if (m_impl) return {};
  InitCurlOnce();
  auto impl = std::make_unique<CImpl>();
  impl->multi = curl_multi_init();
  if (!impl->multi) return CError{EErrorKind::Io, "libcurl could not make its handles"};
  // One connection pool for every fetch of the client, as many connections as fetches at once.
  curl_multi_setopt(impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS, long{kMaxFetchesInFlight});
  curl_multi_setopt(impl->multi, CURLMOPT_MAXCONNECTS, long{kMaxFetchesInFlight});
  std::lock_guard lock(m_mutex);
  m_impl = std::move(impl);
  return {};
}

bool CWebClient::Close() {
  std::lock_guard fetchLock(m_fetchMutex);
  std::unique_ptr<CImpl> impl;
  {
    std::lock_guard lock(m_mutex);
    std::swap(impl, m_impl);
  }
  m_server.clear();
  return true;
}

void CWebClient::SetTimeouts(long connectMs, long totalMs) {
  std::lock_guard fetchLock(m_fetchMutex);
  m_connectTimeoutMs = connectMs;
  m_totalTimeoutMs = totalMs;
}

CResult<void> CWebClient::Connect(std::string strServer) {
  std::lock_guard fetchLock(m_fetchMutex);
  m_server.clear();
  auto unreached = [&](CError error) -> CResult<void> {
    RememberFetch(FactsOfUnfetched(strServer, "/", error));
    return error;
  };
  if (!m_impl) return unreached(NotOpenError());
  if (m_aborted) return unreached(AbortedError());
  if (strServer.empty()) return unreached({EErrorKind::Connection, "no host to connect to"});

  // Reach the host (or the proxy that stands for it) without sending a request.
  CURL* probe = curl_easy_init();
  if (!probe) return unreached({EErrorKind::Io, "libcurl could not make a handle"});
  SetCommonOptions(probe);
  std::string url;
  ComposeUrl(url, strServer, "/");
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(probe, CURLOPT_URL, url.c_str());
  curl_easy_setopt(probe, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(probe, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(probe, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
  curl_easy_setopt(probe, CURLOPT_TIMEOUT_MS, m_connectTimeoutMs);
  curl_easy_setopt(probe, CURLOPT_ERRORBUFFER, error);
  const CURLcode result = RunTransfer(m_impl->multi, probe, m_aborted);
  CFetchFacts facts;
  facts.url = url;
  facts.milliseconds = TransferMilliseconds(probe);
  curl_easy_cleanup(probe);
  if (result != CURLE_OK) facts.failure = TransferError(url, result, error);
  RememberFetch(facts);
  if (facts.failure) return *facts.failure;
  m_server = std::move(strServer);
  return {};
}

CResult<int> CWebClient::GetPage(std::string strPath, char* pBuffer) {
  std::lock_guard fetchLock(m_fetchMutex);
  pBuffer[0] = 0;
  std::optional<CError> unfetched;
  if (!m_impl)
    unfetched = NotOpenError();
  else if (m_server.empty())
    unfetched = CError{EErrorKind::Connection, "not connected to a host"};
  else if (m_aborted)
    unfetched = AbortedError();
  if (unfetched) {
    RememberFetch(FactsOfUnfetched(m_server, strPath, *unfetched));
    return *unfetched;
  }

  CImpl& impl = *m_impl;
  ComposeUrl(impl.url, m_server, strPath);
  std::string hop = impl.url;
  CAnswerVerdict verdict;
  CURLcode result = CURLE_OK;
  long earlierMs = 0;
  for (int redirects = 0;; ++redirects) {
    impl.page = CPageSink{pBuffer};
    impl.error[0] = 0;
    if (!RenewPageHandle(impl.easy, &impl.page, impl.error)) {
      result = CURLE_OUT_OF_MEMORY;
      break;
    }
    curl_easy_setopt(impl.easy, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    curl_easy_setopt(impl.easy, CURLOPT_TIMEOUT_MS, m_totalTimeoutMs);
    curl_easy_setopt(impl.easy, CURLOPT_URL, hop.c_str());
    result = RunTransfer(impl.multi, impl.easy, m_aborted);
    if (!IsComplete(result, impl.page) || m_aborted) break;
    verdict = JudgeAnswer(impl.easy, impl.url, redirects);
    if (verdict.follow.empty()) break;
    hop = std::move(verdict.follow);
    earlierMs += TransferMilliseconds(impl.easy);
  }
  CResult<int> page =
      FinishPage(result, impl.page, impl.url, impl.error, m_aborted, verdict.notAPage);
  RememberFetch(FactsOfPage(impl.easy, impl.url, impl.page, page, earlierMs));
  impl.page.pBuffer = nullptr;
  return page;
}

void CWebClient::RememberFetch(CFetchFacts facts) {
  std::lock_guard lock(m_factsMutex);
  m_lastFetch = std::move(facts);
}

CFetchFacts CWebClient::LastFetch() const {
  std::lock_guard lock(m_factsMutex);
  return m_lastFetch;
}

void CWebClient::Abort() {
  m_aborted = true;
  std::lock_guard lock(m_mutex);
  if (m_impl) curl_multi_wakeup(m_impl->multi);
}

// --- pages a few at a time

namespace {

// One request of a batch: its page buffer, kept from page to page, and the handle of the
// request under way (a new one for each, see RenewPageHandle).
struct CBatchTransfer {
  CURL* easy = nullptr;
  std::unique_ptr<char[]> page = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  CPageSink sink;
  std::string url;  // the page's address
  std::string hop;  // the address asked for now: the page's, or where it redirected
  int redirects = 0;
  long earlierMs = 0;  // the time of the requests before the one under way
  std::optional<CError> notAPage;
  char error[CURL_ERROR_SIZE] = {};
  size_t nIndex = 0;   // the page of the list it fetches
  bool inUse = false;  // fetching, or fetched and not yet handed out
  bool done = false;
  CURLcode result = CURLE_OK;

  CBatchTransfer() = default;
  ~CBatchTransfer() {
    if (easy) curl_easy_cleanup(easy);
  }
  CBatchTransfer(const CBatchTransfer&) = delete;
  CBatchTransfer& operator=(const CBatchTransfer&) = delete;
};

}  // namespace

struct CPageBatch::CImpl {
  CWebClient& client;
  std::unique_lock<std::mutex> fetchLock;  // the client's: it fetches nothing else meanwhile
  std::vector<std::string> paths;
  std::vector<std::unique_ptr<CBatchTransfer>> transfers;
  size_t nextToStart = 0;
  size_t nextToHand = 0;
  CFetchFacts lastFetch;  // of the page handed out last

  CImpl(CWebClient& c, std::vector<std::string> p)
      : client(c), fetchLock(c.m_fetchMutex), paths(std::move(p)) {}

  CURLM* Multi() const { return client.m_impl ? client.m_impl->multi : nullptr; }

  CBatchTransfer* FreeTransfer() {
    for (auto& transfer : transfers)
      if (!transfer->inUse) return transfer.get();
    if (transfers.size() >= kMaxFetchesInFlight) return nullptr;
    transfers.push_back(std::make_unique<CBatchTransfer>());
    return transfers.back().get();
  }

  // Asks for the next pages of the list while fewer than kMaxFetchesInFlight are held.
  void StartMore() {
    while (nextToStart < paths.size()) {
      CBatchTransfer* transfer = FreeTransfer();
      if (!transfer) return;
      transfer->nIndex = nextToStart++;
      transfer->inUse = true;
      transfer->done = false;
      transfer->sink = CPageSink{transfer->page.get()};
      transfer->error[0] = 0;
      ComposeUrl(transfer->url, client.m_server, paths[transfer->nIndex]);
      transfer->hop = transfer->url;
      transfer->redirects = 0;
      transfer->earlierMs = 0;
      transfer->notAPage.reset();
      Ask(*transfer);
    }
  }

  // Starts the request for the transfer's current address, on a handle of its own.
  void Ask(CBatchTransfer& transfer) {
    if (!RenewPageHandle(transfer.easy, &transfer.sink, transfer.error)) {
      transfer.done = true;
      transfer.result = CURLE_OUT_OF_MEMORY;
      return;
    }
    curl_easy_setopt(transfer.easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(transfer.easy, CURLOPT_CONNECTTIMEOUT_MS, client.m_connectTimeoutMs);
    curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, client.m_totalTimeoutMs);
    curl_easy_setopt(transfer.easy, CURLOPT_URL, transfer.hop.c_str());
    if (curl_multi_add_handle(Multi(), transfer.easy) != CURLM_OK) {
      transfer.done = true;
      transfer.result = CURLE_FAILED_INIT;
    }
  }

  // A complete answer: the transfer is done, unless it is a redirect to follow, which is asked
  // for at once into an emptied page.
  void OnAnswered(CBatchTransfer& transfer) {
    CAnswerVerdict verdict = JudgeAnswer(transfer.easy, transfer.url, transfer.redirects);
    if (verdict.follow.empty()) {
      transfer.done = true;
      transfer.notAPage = std::move(verdict.notAPage);
      return;
    }
    ++transfer.redirects;
    transfer.earlierMs += TransferMilliseconds(transfer.easy);
    transfer.hop = std::move(verdict.follow);
    transfer.sink = CPageSink{transfer.page.get()};
    transfer.error[0] = 0;
    Ask(transfer);
  }

  // Lets the transfers just started send their requests before the caller works on a page.
  void Send() {
    int running = 0;
    curl_multi_perform(Multi(), &running);
    CollectFinished();
  }

  CBatchTransfer* Held(size_t nIndex) const {
    for (const auto& transfer : transfers)
      if (transfer->inUse && transfer->nIndex == nIndex) return transfer.get();
    return nullptr;
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(), &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CBatchTransfer* transfer = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
      const CURLcode result = msg->data.result;
      curl_multi_remove_handle(Multi(), msg->easy_handle);
      transfer->result = result;
      if (IsComplete(result, transfer->sink) && !client.m_aborted)
        OnAnswered(*transfer);
      else
        transfer->done = true;
    }
  }

  // Drives the transfers until the page `nIndex` is fetched; false once the client is aborted.
  bool AwaitPage(CBatchTransfer& transfer) {
    while (!transfer.done) {
      if (client.m_aborted) return false;
      int running = 0;
      if (curl_multi_perform(Multi(), &running) != CURLM_OK) return false;
      CollectFinished();
      if (transfer.done) break;
      if (curl_multi_poll(Multi(), nullptr, 0, kIdleWaitMs, nullptr) != CURLM_OK) return false;
    }
    return !client.m_aborted;
  }

  // Page `nIndex` was not fetched: its facts say why, and so does the result.
  CResult<int> Unfetched(size_t nIndex, CError error) {
    lastFetch = FactsOfUnfetched(client.m_server, paths[nIndex], error);
    return error;
  }

  void EndTransfers() {
    for (auto& transfer : transfers) {
      if (transfer->inUse && !transfer->done && Multi())
        curl_multi_remove_handle(Multi(), transfer->easy);
      transfer->inUse = false;
    }
  }
};

std::unique_ptr<CPageBatch> CWebClient::FetchPages(std::vector<std::string> paths) {
  return std::unique_ptr<CPageBatch>(
      new CPageBatch(std::make_unique<CPageBatch::CImpl>(*this, std::move(paths))));
}

CPageBatch::CPageBatch(std::unique_ptr<CImpl> impl) : m_impl(std::move(impl)) {}

CPageBatch::~CPageBatch() { m_impl->EndTransfers(); }

bool CPageBatch::HasNext() const { return m_impl->nextToHand < m_impl->paths.size(); }

CResult<int> CPageBatch::Next(char* pBuffer) {
  CImpl& impl = *m_impl;
  pBuffer[0] = 0;
  if (!HasNext()) return CError{EErrorKind::Usage, "no page left in the batch"};
  const size_t nIndex = impl.nextToHand++;
  if (impl.client.m_aborted) return impl.Unfetched(nIndex, AbortedError());
  if (!impl.Multi()) return impl.Unfetched(nIndex, NotOpenError());
  if (impl.client.m_server.empty())
    return impl.Unfetched(nIndex, CError{EErrorKind::Connection, "not connected to a host"});
  impl.StartMore();
  CBatchTransfer* transfer = impl.Held(nIndex);
  if (!transfer)
    return impl.Unfetched(nIndex, CError{EErrorKind::Io, "the transfer could not be set up"});
  const bool fetched = impl.AwaitPage(*transfer);
  transfer->inUse = false;
  if (!fetched) {
    impl.EndTransfers();
    return impl.Unfetched(nIndex, AbortedError());
  }
  CResult<int> page = FinishPage(transfer->result, transfer->sink, transfer->url, transfer->error,
                                 impl.client.m_aborted, transfer->notAPage);
  impl.lastFetch =
      FactsOfPage(transfer->easy, transfer->url, transfer->sink, page, transfer->earlierMs);
  // The text as stored, also the body of an error status.
  std::memcpy(pBuffer, transfer->page.get(), static_cast<size_t>(transfer->sink.stored) + 1);
  // Its buffer is free again: the next page can be asked for. After a failure that waits for
  // the caller, who may not want more from that site.
  if (page) {
    impl.StartMore();
    impl.Send();
  }
  return page;
}

const CFetchFacts& CPageBatch::LastFetch() const { return m_impl->lastFetch; }
