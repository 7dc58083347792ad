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

CURLcode TransferResult(CURLM* pMulti) {
  int nLeft = 0;
  while (CURLMsg* pMsg = curl_multi_info_read(pMulti, &nLeft)) {
    if (pMsg->msg == CURLMSG_DONE) return pMsg->data.result;
  }
  return CURLE_RECV_ERROR;
}

// Drives one transfer to its end on the client's multi handle. The wait between steps is the
// one Abort() wakes, so an abort ends the transfer without waiting for the site.
CURLcode RunTransfer(CURLM* pMulti, CURL* pEasy, const std::atomic<bool>& bAborted) {
  if (curl_multi_add_handle(pMulti, pEasy) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  while (!bAborted) {
    int nRunning = 0;
    if (curl_multi_perform(pMulti, &nRunning) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (nRunning == 0) {
      result = TransferResult(pMulti);
      break;
    }
    if (curl_multi_poll(pMulti, nullptr, 0, kIdleWaitMs, nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  curl_multi_remove_handle(pMulti, pEasy);
  return result;
}

void SetCommonOptions(CURL* pEasy) {
  curl_easy_setopt(pEasy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(pEasy, CURLOPT_PROTOCOLS_STR, kProtocols);
}

// Composes in place, so a reused string needs no new memory from page to page.
void ComposeUrl(std::string& strUrl, const std::string& strServer, const std::string& strPath) {
  strUrl.assign("http://");
  strUrl += strServer;
  if (strPath.empty() || strPath[0] != '/') strUrl += '/';
  strUrl += strPath;
}

// The page under way: the caller's buffer and how much of it is filled.
struct CPageSink {
  char* pBuffer = nullptr;
  int nStored = 0;
  bool bCut = false;  // the body went past the page limit
};

// Copies each piece straight into the caller's page buffer; past the limit it keeps what fits
// and stops the transfer.
size_t StoreBody(char* pData, size_t nSize, size_t nCount, void* pUser) {
  auto* pSink = static_cast<CPageSink*>(pUser);
  const size_t nBytes = nSize * nCount;
  const size_t nRoom = static_cast<size_t>(kMaxPageBytes - pSink->nStored);
  const size_t nTake = std::min(nBytes, nRoom);
  std::memcpy(pSink->pBuffer + pSink->nStored, pData, nTake);
  pSink->nStored += static_cast<int>(nTake);
  if (nTake < nBytes) pSink->bCut = true;
  return nTake;
}

// Why a transfer failed: libcurl's code sorted into the kinds a caller tells apart, and its
// own message (the details of the error buffer when it has them) as the reason.
EErrorKind KindOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FAILED_INIT:
      return EErrorKind::Connection;
    case CURLE_OPERATION_TIMEDOUT: return EErrorKind::Timeout;
    case CURLE_PARTIAL_FILE: return EErrorKind::CutShort;
    case CURLE_ABORTED_BY_CALLBACK: return EErrorKind::Aborted;
    default: return EErrorKind::Broken;
  }
}

CError TransferError(const std::string& strUrl, CURLcode code, const char* szDetail) {
  const EErrorKind kind = KindOf(code);
  const char* szReason = szDetail[0] != 0 ? szDetail : curl_easy_strerror(code);
  return {kind, strUrl + ": " + szReason, static_cast<int>(code)};
}

CError AbortedError() { return {EErrorKind::Aborted, "the fetch was stopped"}; }

CError NotOpenError() { return {EErrorKind::Connection, "the web client is not open"}; }

// The options every page request has: a plain GET as "HTTPTEST", redirects left to
// JudgeAnswer, a stalled transfer given up, the body stored into `pSink`, libcurl's details of
// a failure in `szError` (CURL_ERROR_SIZE bytes).
void SetPageRequestOptions(CURL* pEasy, CPageSink* pSink, char* szError) {
  SetCommonOptions(pEasy);
  curl_easy_setopt(pEasy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(pEasy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(pEasy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSec);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, StoreBody);
  curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, pSink);
  curl_easy_setopt(pEasy, CURLOPT_ERRORBUFFER, szError);
}

// A new handle for a page request in place of `pEasy` (which no multi handle holds), set up
// as SetPageRequestOptions does; false, and `pEasy` null, when libcurl cannot make one. No
// handle serves a second request: libcurl 7.88 keeps a pointer to the last header it stored
// for a handle's answer, frees that header when the handle is used again, and unfolds into it
// when the next answer's first header line is folded (curl issue 11101). Connections stay in
// the multi handle's cache all the same.
bool RenewPageHandle(CURL*& pEasy, CPageSink* pSink, char* szError) {
  if (pEasy) curl_easy_cleanup(pEasy);
  pEasy = curl_easy_init();
  if (!pEasy) return false;
  SetPageRequestOptions(pEasy, pSink, szError);
  return true;
}

// Whether a transfer brought a whole answer. A body past the page limit is kept up to the
// limit: the page is complete as far as it goes.
bool IsComplete(CURLcode result, const CPageSink& sink) {
  return result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.bCut);
}

// The scheme, host and port of an absolute URL, the port spelled out; empty when it cannot be
// read.
std::string OriginOf(const char* szUrl) {
  std::string strOrigin;
  CURLU* pUrl = curl_url();
  if (!pUrl) return strOrigin;
  char* szScheme = nullptr;
  char* szHost = nullptr;
  char* szPort = nullptr;
  if (curl_url_set(pUrl, CURLUPART_URL, szUrl, 0) == CURLUE_OK &&
      curl_url_get(pUrl, CURLUPART_SCHEME, &szScheme, 0) == CURLUE_OK &&
      curl_url_get(pUrl, CURLUPART_HOST, &szHost, 0) == CURLUE_OK &&
      curl_url_get(pUrl, CURLUPART_PORT, &szPort, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    strOrigin = std::string(szScheme) + "://" + szHost + ":" + szPort;
    std::transform(strOrigin.begin(), strOrigin.end(), strOrigin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  curl_free(szScheme);
  curl_free(szHost);
  curl_free(szPort);
  curl_url_cleanup(pUrl);
  return strOrigin;
}

bool IsRedirectStatus(long nStatus) {
  return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
}

// What a complete answer to a request for `strUrl` (after `nRedirects` redirects) is: a page
// (a 2xx status), a redirect to follow (strFollow: at most kMaxRedirects, and only to the same
// scheme, host and port), or no page, with the reason (notAPage).
struct CAnswerVerdict {
  std::string strFollow;
  std::optional<CError> notAPage;
};

CAnswerVerdict JudgeAnswer(CURL* pEasy, const std::string& strUrl, int nRedirects) {
  long nStatus = 0;
  curl_easy_getinfo(pEasy, CURLINFO_RESPONSE_CODE, &nStatus);
  if (nStatus >= 200 && nStatus <= 299) return {};
  const std::string strStatus = "HTTP status " + std::to_string(nStatus);
  auto notAPage = [&](const std::string& strWhy) {
    return CAnswerVerdict{{}, CError{EErrorKind::HttpStatus, strUrl + ": " + strWhy, static_cast<int>(nStatus)}};
  };
  if (!IsRedirectStatus(nStatus)) return notAPage(strStatus);
  char* szLocation = nullptr;
  curl_easy_getinfo(pEasy, CURLINFO_REDIRECT_URL, &szLocation);
  if (!szLocation) return notAPage(strStatus + " without a Location");
  const std::string strLocation = szLocation;
  if (OriginOf(strLocation.c_str()) != OriginOf(strUrl.c_str()) || OriginOf(strUrl.c_str()).empty())
    return notAPage("redirect to " + strLocation + " not followed: another scheme, host or port");
  if (nRedirects >= kMaxRedirects)
    return notAPage("redirect to " + strLocation + " not followed: more than " +
                    std::to_string(kMaxRedirects) + " redirects");
  return {strLocation, std::nullopt};
}

// The page a finished transfer of `strUrl` left in its sink: its byte count, or why it failed
// (the text is then empty). An answer that is not a page (`notAPage`) keeps its body, as the
// site sent it.
CResult<int> FinishPage(CURLcode result, CPageSink& sink, const std::string& strUrl,
                        const char* szError, bool bAborted, const std::optional<CError>& notAPage) {
  if (!IsComplete(result, sink) || bAborted) {
    sink.pBuffer[0] = 0;
    sink.nStored = 0;
    if (bAborted) return AbortedError();
    return TransferError(strUrl, result, szError);
  }
  sink.pBuffer[sink.nStored] = 0;
  if (notAPage) return *notAPage;
  return sink.nStored;
}

long TransferMilliseconds(CURL* pEasy) {
  curl_off_t microseconds = 0;
  if (pEasy) curl_easy_getinfo(pEasy, CURLINFO_TOTAL_TIME_T, &microseconds);
  return static_cast<long>(microseconds / 1000);
}

// The facts of a finished page transfer, whose result FinishPage gave; the requests before it
// (redirects) took `nEarlierMs`.
CFetchFacts FactsOfPage(CURL* pEasy, const std::string& strUrl, const CPageSink& sink,
                        const CResult<int>& page, long nEarlierMs) {
  CFetchFacts facts;
  facts.strUrl = strUrl;
  if (pEasy) curl_easy_getinfo(pEasy, CURLINFO_RESPONSE_CODE, &facts.nStatus);
  facts.nBytes = sink.nStored;
  facts.bCut = sink.bCut && sink.nStored > 0;
  facts.nMilliseconds = nEarlierMs + TransferMilliseconds(pEasy);
  if (!page) facts.failure = page.Error();
  return facts;
}

// The facts of a page that was never asked for.
CFetchFacts FactsOfUnfetched(const std::string& strServer, const std::string& strPath,
                             const CError& error) {
  CFetchFacts facts;
  ComposeUrl(facts.strUrl, strServer, strPath);
  facts.failure = error;
  return facts;
}

}  // namespace

struct CWebClient::CImpl {
  CURLM* pMulti = nullptr;  // holds the connection cache, so pages reuse one connection
  CURL* pEasy = nullptr;
  CPageSink page;
  std::string strUrl;
  char szError[CURL_ERROR_SIZE] = {};  // libcurl's details of the last failure

  ~CImpl() {
    if (pEasy) curl_easy_cleanup(pEasy);
    if (pMulti) curl_multi_cleanup(pMulti);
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
  auto pImpl = std::make_unique<CImpl>();
  pImpl->pMulti = curl_multi_init();
  if (!pImpl->pMulti) return CError{EErrorKind::Io, "libcurl could not make its handles"};
  // One connection pool for every fetch of the client, as many connections as fetches at once.
  curl_multi_setopt(pImpl->pMulti, CURLMOPT_MAX_HOST_CONNECTIONS, long{kMaxFetchesInFlight});
  curl_multi_setopt(pImpl->pMulti, CURLMOPT_MAXCONNECTS, long{kMaxFetchesInFlight});
  std::lock_guard lock(m_mutex);
  m_impl = std::move(pImpl);
  return {};
}

bool CWebClient::Close() {
  std::lock_guard fetchLock(m_fetchMutex);
  std::unique_ptr<CImpl> pImpl;
  {
    std::lock_guard lock(m_mutex);
    std::swap(pImpl, m_impl);
  }
  m_server.clear();
  return true;
}

void CWebClient::SetTimeouts(long nConnectMs, long nTotalMs) {
  std::lock_guard fetchLock(m_fetchMutex);
  m_connectTimeoutMs = nConnectMs;
  m_totalTimeoutMs = nTotalMs;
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
  CURL* pProbe = curl_easy_init();
  if (!pProbe) return unreached({EErrorKind::Io, "libcurl could not make a handle"});
  SetCommonOptions(pProbe);
  std::string strUrl;
  ComposeUrl(strUrl, strServer, "/");
  char szError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(pProbe, CURLOPT_URL, strUrl.c_str());
  curl_easy_setopt(pProbe, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(pProbe, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(pProbe, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
  curl_easy_setopt(pProbe, CURLOPT_TIMEOUT_MS, m_connectTimeoutMs);
  curl_easy_setopt(pProbe, CURLOPT_ERRORBUFFER, szError);
  const CURLcode result = RunTransfer(m_impl->pMulti, pProbe, m_aborted);
  CFetchFacts facts;
  facts.strUrl = strUrl;
  facts.nMilliseconds = TransferMilliseconds(pProbe);
  curl_easy_cleanup(pProbe);
  if (result != CURLE_OK) facts.failure = TransferError(strUrl, result, szError);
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
  ComposeUrl(impl.strUrl, m_server, strPath);
  std::string strHop = impl.strUrl;
  CAnswerVerdict verdict;
  CURLcode result = CURLE_OK;
  long nEarlierMs = 0;
  for (int nRedirects = 0;; ++nRedirects) {
    impl.page = CPageSink{pBuffer};
    impl.szError[0] = 0;
    if (!RenewPageHandle(impl.pEasy, &impl.page, impl.szError)) {
      result = CURLE_OUT_OF_MEMORY;
      break;
    }
    curl_easy_setopt(impl.pEasy, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    curl_easy_setopt(impl.pEasy, CURLOPT_TIMEOUT_MS, m_totalTimeoutMs);
    curl_easy_setopt(impl.pEasy, CURLOPT_URL, strHop.c_str());
    result = RunTransfer(impl.pMulti, impl.pEasy, m_aborted);
    if (!IsComplete(result, impl.page) || m_aborted) break;
    verdict = JudgeAnswer(impl.pEasy, impl.strUrl, nRedirects);
    if (verdict.strFollow.empty()) break;
    strHop = std::move(verdict.strFollow);
    nEarlierMs += TransferMilliseconds(impl.pEasy);
  }
  CResult<int> page = FinishPage(result, impl.page, impl.strUrl, impl.szError, m_aborted,
                                 verdict.notAPage);
  RememberFetch(FactsOfPage(impl.pEasy, impl.strUrl, impl.page, page, nEarlierMs));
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
  if (m_impl) curl_multi_wakeup(m_impl->pMulti);
}

// --- pages a few at a time

namespace {

// One request of a batch: its page buffer, kept from page to page, and the handle of the
// request under way (a new one for each, see RenewPageHandle).
struct CBatchTransfer {
  CURL* pEasy = nullptr;
  std::unique_ptr<char[]> pPage = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  CPageSink sink;
  std::string strUrl;      // the page's address
  std::string strHop;      // the address asked for now: the page's, or where it redirected
  int nRedirects = 0;
  long nEarlierMs = 0;     // the time of the requests before the one under way
  std::optional<CError> notAPage;
  char szError[CURL_ERROR_SIZE] = {};
  size_t nIndex = 0;       // the page of the list it fetches
  bool bInUse = false;     // fetching, or fetched and not yet handed out
  bool bDone = false;
  CURLcode result = CURLE_OK;

  CBatchTransfer() = default;
  ~CBatchTransfer() {
    if (pEasy) curl_easy_cleanup(pEasy);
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
  size_t nNextToStart = 0;
  size_t nNextToHand = 0;
  CFetchFacts lastFetch;  // of the page handed out last

  CImpl(CWebClient& c, std::vector<std::string> p)
      : client(c), fetchLock(c.m_fetchMutex), paths(std::move(p)) {}

  CURLM* Multi() const { return client.m_impl ? client.m_impl->pMulti : nullptr; }

  CBatchTransfer* FreeTransfer() {
    for (auto& pTransfer : transfers)
      if (!pTransfer->bInUse) return pTransfer.get();
    if (transfers.size() >= kMaxFetchesInFlight) return nullptr;
    transfers.push_back(std::make_unique<CBatchTransfer>());
    return transfers.back().get();
  }

  // Asks for the next pages of the list while fewer than kMaxFetchesInFlight are held.
  void StartMore() {
    while (nNextToStart < paths.size()) {
      CBatchTransfer* pTransfer = FreeTransfer();
      if (!pTransfer) return;
      pTransfer->nIndex = nNextToStart++;
      pTransfer->bInUse = true;
      pTransfer->bDone = false;
      pTransfer->sink = CPageSink{pTransfer->pPage.get()};
      pTransfer->szError[0] = 0;
      ComposeUrl(pTransfer->strUrl, client.m_server, paths[pTransfer->nIndex]);
      pTransfer->strHop = pTransfer->strUrl;
      pTransfer->nRedirects = 0;
      pTransfer->nEarlierMs = 0;
      pTransfer->notAPage.reset();
      Ask(*pTransfer);
    }
  }

  // Starts the request for the transfer's current address, on a handle of its own.
  void Ask(CBatchTransfer& transfer) {
    if (!RenewPageHandle(transfer.pEasy, &transfer.sink, transfer.szError)) {
      transfer.bDone = true;
      transfer.result = CURLE_OUT_OF_MEMORY;
      return;
    }
    curl_easy_setopt(transfer.pEasy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(transfer.pEasy, CURLOPT_CONNECTTIMEOUT_MS, client.m_connectTimeoutMs);
    curl_easy_setopt(transfer.pEasy, CURLOPT_TIMEOUT_MS, client.m_totalTimeoutMs);
    curl_easy_setopt(transfer.pEasy, CURLOPT_URL, transfer.strHop.c_str());
    if (curl_multi_add_handle(Multi(), transfer.pEasy) != CURLM_OK) {
      transfer.bDone = true;
      transfer.result = CURLE_FAILED_INIT;
    }
  }

  // A complete answer: the transfer is done, unless it is a redirect to follow, which is asked
  // for at once into an emptied page.
  void OnAnswered(CBatchTransfer& transfer) {
    CAnswerVerdict verdict = JudgeAnswer(transfer.pEasy, transfer.strUrl, transfer.nRedirects);
    if (verdict.strFollow.empty()) {
      transfer.bDone = true;
      transfer.notAPage = std::move(verdict.notAPage);
      return;
    }
    ++transfer.nRedirects;
    transfer.nEarlierMs += TransferMilliseconds(transfer.pEasy);
    transfer.strHop = std::move(verdict.strFollow);
    transfer.sink = CPageSink{transfer.pPage.get()};
    transfer.szError[0] = 0;
    Ask(transfer);
  }

  // Lets the transfers just started send their requests before the caller works on a page.
  void Send() {
    int nRunning = 0;
    curl_multi_perform(Multi(), &nRunning);
    CollectFinished();
  }

  CBatchTransfer* Held(size_t nIndex) const {
    for (const auto& pTransfer : transfers)
      if (pTransfer->bInUse && pTransfer->nIndex == nIndex) return pTransfer.get();
    return nullptr;
  }

  void CollectFinished() {
    int nLeft = 0;
    while (CURLMsg* pMsg = curl_multi_info_read(Multi(), &nLeft)) {
      if (pMsg->msg != CURLMSG_DONE) continue;
      CBatchTransfer* pTransfer = nullptr;
      curl_easy_getinfo(pMsg->easy_handle, CURLINFO_PRIVATE, &pTransfer);
      const CURLcode result = pMsg->data.result;
      curl_multi_remove_handle(Multi(), pMsg->easy_handle);
      pTransfer->result = result;
      if (IsComplete(result, pTransfer->sink) && !client.m_aborted)
        OnAnswered(*pTransfer);
      else
        pTransfer->bDone = true;
    }
  }

  // Drives the transfers until the page `nIndex` is fetched; false once the client is aborted.
  bool AwaitPage(CBatchTransfer& transfer) {
    while (!transfer.bDone) {
      if (client.m_aborted) return false;
      int nRunning = 0;
      if (curl_multi_perform(Multi(), &nRunning) != CURLM_OK) return false;
      CollectFinished();
      if (transfer.bDone) break;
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
    for (auto& pTransfer : transfers) {
      if (pTransfer->bInUse && !pTransfer->bDone && Multi())
        curl_multi_remove_handle(Multi(), pTransfer->pEasy);
      pTransfer->bInUse = false;
    }
  }
};

std::unique_ptr<CPageBatch> CWebClient::FetchPages(std::vector<std::string> paths) {
  return std::unique_ptr<CPageBatch>(
      new CPageBatch(std::make_unique<CPageBatch::CImpl>(*this, std::move(paths))));
}

CPageBatch::CPageBatch(std::unique_ptr<CImpl> pImpl) : m_impl(std::move(pImpl)) {}

CPageBatch::~CPageBatch() { m_impl->EndTransfers(); }

bool CPageBatch::HasNext() const { return m_impl->nNextToHand < m_impl->paths.size(); }

CResult<int> CPageBatch::Next(char* pBuffer) {
  CImpl& impl = *m_impl;
  pBuffer[0] = 0;
  if (!HasNext()) return CError{EErrorKind::Usage, "no page left in the batch"};
  const size_t nIndex = impl.nNextToHand++;
  if (impl.client.m_aborted) return impl.Unfetched(nIndex, AbortedError());
  if (!impl.Multi()) return impl.Unfetched(nIndex, NotOpenError());
  if (impl.client.m_server.empty())
    return impl.Unfetched(nIndex, CError{EErrorKind::Connection, "not connected to a host"});
  impl.StartMore();
  CBatchTransfer* pTransfer = impl.Held(nIndex);
  if (!pTransfer)
    return impl.Unfetched(nIndex, CError{EErrorKind::Io, "the transfer could not be set up"});
  const bool bFetched = impl.AwaitPage(*pTransfer);
  pTransfer->bInUse = false;
  if (!bFetched) {
    impl.EndTransfers();
    return impl.Unfetched(nIndex, AbortedError());
  }
  CResult<int> page = FinishPage(pTransfer->result, pTransfer->sink, pTransfer->strUrl,
                                 pTransfer->szError, impl.client.m_aborted, pTransfer->notAPage);
  impl.lastFetch = FactsOfPage(pTransfer->pEasy, pTransfer->strUrl, pTransfer->sink, page,
                               pTransfer->nEarlierMs);
  // The text as stored, also the body of an error status.
  std::memcpy(pBuffer, pTransfer->pPage.get(), static_cast<size_t>(pTransfer->sink.nStored) + 1);
  // Its buffer is free again: the next page can be asked for. After a failure that waits for
  // the caller, who may not want more from that site.
  if (page) {
    impl.StartMore();
    impl.Send();
  }
  return page;
}

const CFetchFacts& CPageBatch::LastFetch() const { return m_impl->lastFetch; }
