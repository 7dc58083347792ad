#include "net/request_log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>

#include "net/web_client.h"
#include "platform/text/escaped_field.h"

namespace {

std::atomic<bool>& LogSwitch() {
  static std::atomic<bool> on = [] {
    const char* value = std::getenv("PELK_LOG");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return on;
}

std::mutex g_logMutex;
std::ostream* g_logStream = nullptr;  // guarded by g_logMutex; nullptr: standard error

const char* Verb(ERequest request) { return request == ERequest::Connect ? "connect" : "GET"; }

bool LooksLikeChangedLayout(ERequest request, const CFetchFacts& fetch, int records) {
  return request == ERequest::ListPage && !fetch.failure && fetch.bytes > 0 && records == 0;
}

// An error status is an answer: its line shows the status like any other.
bool WasAnswered(const CFetchFacts& fetch) {
  return !fetch.failure || fetch.failure->kind == EErrorKind::HttpStatus;
}

// The failure's reason without the address the line already shows, escaped: it may quote what
// the site sent (a Location header).
std::string WhyFailed(const CFetchFacts& fetch) {
  const std::string& reason = fetch.failure->reason;
  const std::string prefix = fetch.url + ": ";
  return EscapedField(reason.rfind(prefix, 0) == 0 ? reason.substr(prefix.size()) : reason);
}

// An answer that was no page, for a reason its status alone does not tell (a redirect that was
// not followed): " (the reason)".
std::string WhyNotAPage(const CFetchFacts& fetch) {
  if (!fetch.failure) return {};
  const std::string why = WhyFailed(fetch);
  return why == "HTTP status " + std::to_string(fetch.status) ? std::string() : " (" + why + ")";
}

std::string Address(const CFetchFacts& fetch) { return EscapedField(fetch.url); }

}  // namespace

bool IsRequestLogOn() { return LogSwitch(); }

void SetRequestLogOn(bool on) { LogSwitch() = on; }

void SetRequestLogStream(std::ostream* out) {
  std::lock_guard lock(g_logMutex);
  g_logStream = out;
}

std::string RequestLogText(ERequest request, const CFetchFacts& fetch, int records) {
  std::string line = std::string("pelk: ") + Verb(request) + " " + Address(fetch) + ": ";
  const std::string time = std::to_string(fetch.milliseconds) + " ms";
  if (!WasAnswered(fetch)) return line + "failed (" + WhyFailed(fetch) + "), " + time + "\n";
  if (request == ERequest::Connect) return line + "connected, " + time + "\n";
  line += std::to_string(fetch.status) + ", " + std::to_string(fetch.bytes) + " bytes" +
          (fetch.cut ? " (cut at the page limit)" : "") + ", " + time + ", " +
          std::to_string(records) + " records" + WhyNotAPage(fetch) + "\n";
  if (LooksLikeChangedLayout(request, fetch, records))
    line += "pelk: warning: the list page " + Address(fetch) + " arrived (" +
            std::to_string(fetch.bytes) +
            " bytes) but gave no product record: the site's page layout may have changed. "
            "Save it (curl -o page.html '" +
            Address(fetch) +
            "') and see what the program reads in it with: pelk dump-list page.html\n";
  return line;
}

void LogRequest(ERequest request, const CFetchFacts& fetch, int records) {
  if (!IsRequestLogOn()) return;
  const std::string text = RequestLogText(request, fetch, records);
  std::lock_guard lock(g_logMutex);
  std::ostream& out = g_logStream != nullptr ? *g_logStream : std::cerr;
  out << text << std::flush;
}
