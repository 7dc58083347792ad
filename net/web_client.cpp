#include "net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxPageBytes = kPageBufferSize - 1;
constexpr long kMaxRedirects = 10;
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
CError TransferError(const std::string& strUrl, CURLcode code, const char* szDetail) {
  EErrorKind kind = EErrorKind::Connection;
  if (code == CURLE_OPERATION_TIMEDOUT) kind = EErrorKind::Timeout;
  if (code == CURLE_PARTIAL_FILE) kind = EErrorKind::CutShort;
  if (code == CURLE_ABORTED_BY_CALLBACK) kind = EErrorKind::Aborted;
  const char* szReason = szDetail[0] != 0 ? szDetail : curl_easy_strerror(code);
  return {kind, strUrl + ": " + szReason};
}

CError AbortedError() { return {EErrorKind::Aborted, "the fetch was stopped"}; }

CError NotOpenError() { return {EErrorKind::Connection, "the web client is not open"}; }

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
  if (m_pImpl) return {};
  InitCurlOnce();
  auto* pImpl = new CImpl;
  pImpl->pMulti = curl_multi_init();
  pImpl->pEasy = curl_easy_init();
  if (!pImpl->pMulti || !pImpl->pEasy) {
    delete pImpl;
    return CError{EErrorKind::Io, "libcurl could not make its handles"};
  }
  CURL* pEasy = pImpl->pEasy;
  SetCommonOptions(pEasy);
  curl_easy_setopt(pEasy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(pEasy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(pEasy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pEasy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(pEasy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSec);
  curl_easy_setopt(pEasy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(pEasy, CURLOPT_WRITEFUNCTION, StoreBody);
  curl_easy_setopt(pEasy, CURLOPT_WRITEDATA, &pImpl->page);
  curl_easy_setopt(pEasy, CURLOPT_ERRORBUFFER, pImpl->szError);
  std::lock_guard lock(m_mutex);
  m_pImpl = pImpl;
  return {};
}

bool CWebClient::Close() {
  std::lock_guard fetchLock(m_fetchMutex);
  CImpl* pImpl = nullptr;
  {
    std::lock_guard lock(m_mutex);
    std::swap(pImpl, m_pImpl);
  }
  delete pImpl;
  m_strServer.clear();
  return true;
}

void CWebClient::SetTimeouts(long nConnectMs, long nTotalMs) {
  std::lock_guard fetchLock(m_fetchMutex);
  m_nConnectTimeoutMs = nConnectMs;
  m_nTotalTimeoutMs = nTotalMs;
}

CResult<void> CWebClient::Connect(std::string strServer) {
  std::lock_guard fetchLock(m_fetchMutex);
  m_bAborted = false;
  m_strServer.clear();
  if (!m_pImpl) return NotOpenError();
  if (strServer.empty()) return CError{EErrorKind::Connection, "no host to connect to"};

  // Reach the host (or the proxy that stands for it) without sending a request.
  CURL* pProbe = curl_easy_init();
  if (!pProbe) return CError{EErrorKind::Io, "libcurl could not make a handle"};
  SetCommonOptions(pProbe);
  std::string strUrl;
  ComposeUrl(strUrl, strServer, "/");
  char szError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(pProbe, CURLOPT_URL, strUrl.c_str());
  curl_easy_setopt(pProbe, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(pProbe, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(pProbe, CURLOPT_CONNECTTIMEOUT_MS, m_nConnectTimeoutMs);
  curl_easy_setopt(pProbe, CURLOPT_TIMEOUT_MS, m_nConnectTimeoutMs);
  curl_easy_setopt(pProbe, CURLOPT_ERRORBUFFER, szError);
  const CURLcode result = RunTransfer(m_pImpl->pMulti, pProbe, m_bAborted);
  curl_easy_cleanup(pProbe);
  if (result != CURLE_OK) return TransferError(strUrl, result, szError);
  m_strServer = std::move(strServer);
  return {};
}

CResult<int> CWebClient::GetPage(std::string strPath, char* pBuffer) {
  std::lock_guard fetchLock(m_fetchMutex);
  pBuffer[0] = 0;
  if (!m_pImpl) return NotOpenError();
  if (m_strServer.empty()) return CError{EErrorKind::Connection, "not connected to a host"};
  if (m_bAborted) return AbortedError();

  CImpl& impl = *m_pImpl;
  ComposeUrl(impl.strUrl, m_strServer, strPath);
  curl_easy_setopt(impl.pEasy, CURLOPT_URL, impl.strUrl.c_str());
  curl_easy_setopt(impl.pEasy, CURLOPT_CONNECTTIMEOUT_MS, m_nConnectTimeoutMs);
  curl_easy_setopt(impl.pEasy, CURLOPT_TIMEOUT_MS, m_nTotalTimeoutMs);
  impl.page = CPageSink{pBuffer};
  impl.szError[0] = 0;
  const CURLcode result = RunTransfer(impl.pMulti, impl.pEasy, m_bAborted);
  impl.page.pBuffer = nullptr;

  // A body past the page limit is kept up to the limit: the page is complete as far as it goes.
  const bool bComplete = result == CURLE_OK || (result == CURLE_WRITE_ERROR && impl.page.bCut);
  if (!bComplete || m_bAborted) {
    pBuffer[0] = 0;
    if (m_bAborted) return AbortedError();
    return TransferError(impl.strUrl, result, impl.szError);
  }
  pBuffer[impl.page.nStored] = 0;
  long nStatus = 0;
  curl_easy_getinfo(impl.pEasy, CURLINFO_RESPONSE_CODE, &nStatus);
  if (nStatus >= 400)
    return CError{EErrorKind::HttpStatus,
                  impl.strUrl + ": HTTP status " + std::to_string(nStatus),
                  static_cast<int>(nStatus)};
  return impl.page.nStored;
}

void CWebClient::Abort() {
  m_bAborted = true;
  std::lock_guard lock(m_mutex);
  if (m_pImpl) curl_multi_wakeup(m_pImpl->pMulti);
}

