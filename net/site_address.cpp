/*
 * Reduces a typed site address to bare HOST or HOST:PORT, leaving the URL grammar to libcurl.
 * ParseSiteAddress completes the text to a full URL, lets libcurl split it, then refuses each part
 * that a site alone would not have. Handles and strings from libcurl are held by owners that free
 * them on every return.
 */
#include "net/site_address.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct CUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CPartDeleter {
  void operator()(char* part) const { curl_free(part); }
};
using CUrl = std::unique_ptr<CURLU, CUrlDeleter>;
using CPart = std::unique_ptr<char, CPartDeleter>;

// One part of a parsed address; empty when the address has none.
std::string Part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  // With flags 0 libcurl does not fill in a default port, so an address without one yields an
  // empty string here, not "80".
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
  return CPart(raw).get();
}

// "HOST:" with nothing after the colon, which the URL parser lets pass as no port.
bool HasEmptyPort(std::string_view url) {
  size_t start = url.find("://") + 3;
  size_t end = std::min(url.find_first_of("/?#", start), url.size());
  return end > start && url[end - 1] == ':';
}

CError Error(std::string_view text, const char* why) {
  return {EErrorKind::Usage, "\"" + std::string(text) + "\" " + why};
}

}  // namespace

CResult<std::string> ParseSiteAddress(std::string_view text) {
  const bool hasScheme = text.find("://") != std::string_view::npos;
  const std::string url = (hasScheme ? "" : "http://") + std::string(text);
  const char* kBadPort = "has a port that is not a number from 1 to 65535";
  if (HasEmptyPort(url)) return Error(text, kBadPort);
  CUrl parsed(curl_url());
  if (!parsed) return CError{EErrorKind::Io, "libcurl could not make a URL handle"};
  // The flag lets schemes libcurl does not support parse too, so they reach the http check below
  // and its clearer message.
  switch (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME)) {
    case CURLUE_OK: break;
    case CURLUE_BAD_PORT_NUMBER: return Error(text, kBadPort);
    default: return Error(text, "is not HOST[:PORT] or http://HOST[:PORT]");
  }
  if (Part(parsed.get(), CURLUPART_SCHEME) != "http")
    return Error(text, "is not an http:// address");
  // libcurl gives "/" for an absent path, so that counts as no page.
  std::string path = Part(parsed.get(), CURLUPART_PATH);
  if ((!path.empty() && path != "/") || !Part(parsed.get(), CURLUPART_QUERY).empty() ||
      !Part(parsed.get(), CURLUPART_FRAGMENT).empty())
    return Error(text, "names a page; give the site alone, as HOST[:PORT]");
  if (!Part(parsed.get(), CURLUPART_USER).empty() ||
      !Part(parsed.get(), CURLUPART_PASSWORD).empty())
    return Error(text, "holds a user name; give the site alone, as HOST[:PORT]");
  std::string host = Part(parsed.get(), CURLUPART_HOST);
  if (host.empty()) return Error(text, "names no host");
  std::string port = Part(parsed.get(), CURLUPART_PORT);
  if (port == "0") return Error(text, kBadPort);
  return port.empty() ? host : host + ":" + port;
}
