// The web client on any answer a server may send: status lines, headers, chunked and cut
// bodies, redirects (a relative Location comes back to the same server, and the same answer).
// A loopback server thread, started once, answers every request with the input's bytes and
// closes the connection. The first byte chooses a single fetch or a batch of two. Every fetch
// must end with a page or a reason, its text ending in a NUL inside the page buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "net/web_client.h"
#include "tests/support/answer_server.h"

namespace {

CAnswerServer* g_server = nullptr;
CWebClient* g_client = nullptr;
char* g_buffer = nullptr;

// A page's bytes (which may hold NULs) end in a NUL within the buffer; a failure leaves a
// NUL-terminated text (empty, or an answer's body) and says why.
void CheckText(const CResult<int>& page) {
  if (page) {
    if (page.Value() < 0 || page.Value() >= kPageBufferSize || g_buffer[page.Value()] != 0)
      __builtin_trap();
    return;
  }
  if (!std::memchr(g_buffer, 0, kPageBufferSize) || page.Error().reason.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("no_proxy", "*", 1);
  g_server = new CAnswerServer();
  const int port = g_server->Start();
  if (port == 0) std::abort();
  g_client = new CWebClient();
  g_client->SetTimeouts(2000, 2000);  // the server always closes: only a fault waits this long
  if (!g_client->Connect("127.0.0.1:" + std::to_string(port))) std::abort();
  g_buffer = new char[kPageBufferSize];
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool batch = data[0] & 1;
  g_server->SetAnswer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!batch) {
    CheckText(g_client->GetPage("/price_left.html?pc=pc", g_buffer));
    return 0;
  }
  std::unique_ptr<CPageBatch> pages = g_client->FetchPages({"/a", "/b"});
  while (pages->HasNext()) CheckText(pages->Next(g_buffer));
  return 0;
}
