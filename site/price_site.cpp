#include "site/price_site.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <string_view>
#include <mutex>
#include <thread>

#include "catalogue/categories.h"
#include "platform/text/hex_encoding.h"
#include "site/site_pages.h"

namespace {

const char kListPath[] = "/price_left.html";
const char kProductPath[] = "/price_info.php";
const char kVendorPath[] = "/cmpny_info/cmpny_info.php";
const char kMovedPrefix[] = "/moved";

// A list page padded past this size is cut by every client that keeps to the page limit.
constexpr size_t kOversizedPage = 1150000;

std::string FirstParam(const httplib::Params& params, const std::string& key) {
  auto it = params.find(key);
  return it == params.end() ? std::string() : it->second;
}

// The category of a list request: cate1 and cate2 must name one of the 14 page codes (the
// monitors' "display" keys are accepted whatever they hold). -1 for any other code.
int CategoryOfRequest(const httplib::Params& params) {
  std::string cate1 = FirstParam(params, "cate1");
  std::string cate2 = FirstParam(params, "cate2");
  if (cate1.empty() || cate2.empty()) return -1;
  std::string code = cate1 + "&cate2=" + cate2;
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_strCateCode[c] == code || g_strCateCode[c] == code + "&display=display") return c;
  return -1;
}

int SortItemOfRequest(const httplib::Params& params) {
  std::string item = FirstParam(params, "sort_item");
  return item.size() == 1 && item[0] >= '1' && item[0] <= '4' ? item[0] - '0' : kSiteOrder;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The request target as sent: the server hands it over with its escapes decoded, so those are
// put back ("^" goes out as "%5E" again).
std::string EscapedTarget(const std::string& target) {
  return HexEncoded(target, EHexForm::kAddress, [](unsigned char c) {
    return !IsUnreservedInAddress(c) &&
           std::string_view("/?&=:;,+!$'()*@").find(static_cast<char>(c)) == std::string_view::npos;
  });
}

std::string ContentType() { return std::string("text/html; charset=") + kSiteCharset; }

}  // namespace

struct CPriceSite::CImpl {
  explicit CImpl(CSiteOptions opts)
      : options(std::move(opts)), catalogue(options.seed), epoch(options.epoch), latencyMs(options.latencyMs) {}

  struct CPage {
    int iStatus = 404;
    std::shared_ptr<const std::string> pBody;
  };

  // Pages are built once per key and kept; a second request for a page being built waits for it.
  struct CCacheEntry {
    std::once_flag built;
    std::shared_ptr<const std::string> pPage;
  };

  std::shared_ptr<const std::string> Cached(const std::string& key, const std::function<std::string()>& build) {
    std::shared_ptr<CCacheEntry> entry;
    {
      std::lock_guard<std::mutex> lock(cacheMutex);
      std::shared_ptr<CCacheEntry>& slot = cache[key];
      if (!slot) slot = std::make_shared<CCacheEntry>();
      entry = slot;
    }
    std::call_once(entry->built, [&] { entry->pPage = std::make_shared<const std::string>(build()); });
    return entry->pPage;
  }

  CPage ListPageFor(const httplib::Params& params, ESiteFault fault, int atEpoch) {
    int category = CategoryOfRequest(params);
    int sortItem = SortItemOfRequest(params);
    bool highFirst = FirstParam(params, "sort_type") == "1";
    std::string order = std::to_string(sortItem) + (highFirst ? "h" : "l");
    if (fault == ESiteFault::kManyProducts && category >= 0) {
      std::string key = "M|" + std::to_string(category) + "|" + std::to_string(atEpoch);
      return {200, Cached(key, [&] { return LongListPage(catalogue, category, atEpoch, kSiteManyProducts); })};
    }
    size_t padding = 0;
    if (fault == ESiteFault::kOversized && category >= 0)
      padding = kOversizedPage / std::max<size_t>(1, catalogue.CategoryProducts(category).size()) + 1;
    std::string key = "L|" + std::to_string(category) + "|" + order + "|" + std::to_string(atEpoch) +
                      "|" + std::to_string(padding);
    return {200, Cached(key, [&] { return ListPage(catalogue, category, sortItem, highFirst, atEpoch, padding); })};
  }

  CPage Route(const std::string& path, const httplib::Params& params, ESiteFault fault, int atEpoch) {
    if (path == kListPath) return ListPageFor(params, fault, atEpoch);
    if (path == kProductPath) {
      std::string code = FirstParam(params, "pcode");
      const CSiteProduct* product = catalogue.FindProductByLink(std::string(kProductPath) + "?pcode=" + code);
      if (product) {
        std::string key = "P|" + std::to_string(product->iCode) + "|" + std::to_string(atEpoch);
        return {200, Cached(key, [&] { return ProductPage(catalogue, *product, atEpoch); })};
      }
    }
    if (path == kVendorPath && FirstParam(params, "cmd") == "intro") {
      int vendor = catalogue.FindVendor(FirstParam(params, "cmpny_c"));
      if (vendor >= 0)
        return {200, Cached("V|" + std::to_string(vendor), [&] { return VendorPage(catalogue, vendor); })};
    }
    return {404, Cached("404", [] { return NotFoundPage(); })};
  }

  // Waits `ms` milliseconds; false when the site stops meanwhile.
  bool Pause(int ms) {
    if (ms <= 0) return true;
    std::unique_lock<std::mutex> lock(waitMutex);
    return !waitCv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
  }

  // Holds a request while kNoAnswer lasts; false when the site stops meanwhile.
  bool HoldWhileNoAnswer() {
    std::unique_lock<std::mutex> lock(waitMutex);
    waitCv.wait(lock, [&] { return stopping || fault.load() != ESiteFault::kNoAnswer; });
    return !stopping;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    if (!Pause(latencyMs.load()) ||
        (fault.load() == ESiteFault::kNoAnswer && !HoldWhileNoAnswer())) {
      res.status = 503;  // the site is stopping
      return;
    }
    ESiteFault now = fault.load();
    std::string path = req.path;
    if (now == ESiteFault::kRedirect) {
      if (!StartsWith(path, kMovedPrefix)) {
        res.set_redirect(kMovedPrefix + EscapedTarget(req.target));
        return;
      }
      path = path.substr(sizeof kMovedPrefix - 1);
    }
    CPage page = Route(path, req.params, now, epoch.load());
    res.status = page.iStatus;
    std::shared_ptr<const std::string> body = page.pBody;
    if (now == ESiteFault::kCutShort) {
      res.set_content(body->substr(0, body->size() / 2), ContentType().c_str());
    } else if (now == ESiteFault::kCloseMidBody) {
      res.set_content_provider(body->size(), ContentType().c_str(),
                               [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                 size_t half = body->size() / 2;
                                 if (offset >= half) return false;  // drops the connection
                                 sink.write(body->data() + offset, std::min(length, half - offset));
                                 return true;
                               });
    } else {
      res.set_content(*body, ContentType().c_str());
    }
  }

  std::unique_ptr<httplib::Server> MakeServer() {
    auto server = std::make_unique<httplib::Server>();
    // One request per connection and short waits for a silent client, so that Stop never
    // waits long for a connection to end.
    server->set_keep_alive_max_count(1);
    server->set_keep_alive_timeout(1);
    server->set_read_timeout(2, 0);
    // Address reuse only: the library's default also shares the port with any other listener
    // (SO_REUSEPORT), which would let a second site start on a port in use.
    server->set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    return server;
  }

  CSiteOptions options;
  CSiteCatalogue catalogue;
  std::atomic<int> epoch;
  std::atomic<int> latencyMs;
  std::atomic<ESiteFault> fault{ESiteFault::kNone};
  std::atomic<long> requests{0};

  std::mutex waitMutex;
  std::condition_variable waitCv;
  bool stopping = false;

  std::mutex cacheMutex;
  std::map<std::string, std::shared_ptr<CCacheEntry>> cache;

  std::mutex controlMutex;  // Start and Stop
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  std::atomic<bool> listenEnded{false};
  std::atomic<int> port{0};
};

CPriceSite::CPriceSite(CSiteOptions options) : m_pImpl(std::make_unique<CImpl>(std::move(options))) {}

CPriceSite::~CPriceSite() { Stop(); }

bool CPriceSite::Start() {
  CImpl& impl = *m_pImpl;
  std::lock_guard<std::mutex> control(impl.controlMutex);
  if (impl.server) return true;
  {
    std::lock_guard<std::mutex> lock(impl.waitMutex);
    impl.stopping = false;
  }
  auto server = impl.MakeServer();
  int port = impl.options.port;
  if (port == 0) {
    port = server->bind_to_any_port(impl.options.bind);
  } else if (!server->bind_to_port(impl.options.bind, port)) {
    port = -1;
  }
  if (port <= 0) return false;
  // Bound means listening: from here the system queues connections for the accept loop.
  impl.port = port;
  impl.server = std::move(server);
  impl.listenEnded = false;
  httplib::Server* raw = impl.server.get();
  impl.thread = std::thread([raw, &impl] {
    raw->listen_after_bind();
    impl.listenEnded = true;
  });
  return true;
}

void CPriceSite::Stop() {
  CImpl& impl = *m_pImpl;
  std::lock_guard<std::mutex> control(impl.controlMutex);
  if (!impl.server) return;
  {
    std::lock_guard<std::mutex> lock(impl.waitMutex);
    impl.stopping = true;
  }
  impl.waitCv.notify_all();
  // The server can only be stopped once its accept loop runs; that happens at once after the
  // thread starts, so this wait is short.
  while (!impl.server->is_running() && !impl.listenEnded) std::this_thread::yield();
  impl.server->stop();
  impl.thread.join();
  impl.server.reset();
  impl.port = 0;
}

bool CPriceSite::Running() const {
  std::lock_guard<std::mutex> control(m_pImpl->controlMutex);
  return m_pImpl->server != nullptr;
}

int CPriceSite::Port() const { return m_pImpl->port; }

std::string CPriceSite::Host() const {
  std::string address = m_pImpl->options.bind;
  if (address.empty() || address == "0.0.0.0") address = "127.0.0.1";
  if (address == "::") address = "::1";
  if (address.find(':') != std::string::npos) address = "[" + address + "]";
  return address + ":" + std::to_string(Port());
}

void CPriceSite::SetEpoch(int epoch) { m_pImpl->epoch = epoch; }
int CPriceSite::Epoch() const { return m_pImpl->epoch; }
void CPriceSite::SetLatency(int ms) { m_pImpl->latencyMs = ms; }

void CPriceSite::SetFault(ESiteFault fault) {
  {
    std::lock_guard<std::mutex> lock(m_pImpl->waitMutex);
    m_pImpl->fault = fault;
  }
  m_pImpl->waitCv.notify_all();
}

ESiteFault CPriceSite::Fault() const { return m_pImpl->fault; }
long CPriceSite::RequestCount() const { return m_pImpl->requests; }
const CSiteCatalogue& CPriceSite::Catalogue() const { return m_pImpl->catalogue; }

CPriceSite::CAnswer CPriceSite::Answer(const std::string& target) const {
  size_t query = target.find('?');
  std::string path = httplib::detail::decode_url(target.substr(0, query), false);
  httplib::Params params;
  if (query != std::string::npos) httplib::detail::parse_query_text(target.substr(query + 1), params);
  CImpl::CPage page = m_pImpl->Route(path, params, ESiteFault::kNone, m_pImpl->epoch.load());
  CAnswer answer;
  answer.iStatus = page.iStatus;
  answer.strBody = *page.pBody;
  return answer;
}
