/*
 * Serves a generated price site over HTTP and can spoil its own answers in chosen ways. The
 * constructor sets the catalogue building in the background, and Start puts a server in front of
 * CImpl, which acts as its request handler. A request passes from Answer to Route, which picks a
 * page builder and keeps the result in a shared cache; Reply then applies the current fault.
 * CPriceSite::Answer uses the same routes and cache without a server. Epoch, latency and fault are
 * atomics that may change while requests run, whereas starting and stopping are serialised by
 * controlMutex.
 */
#include "site/price_site.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "catalogue/categories.h"
#include "site/request_target.h"
#include "site/site_http_server.h"
#include "site/site_pages.h"

namespace {

const char kListPath[] = "/price_left.html";
const char kProductPath[] = "/price_info.php";
const char kVendorPath[] = "/cmpny_info/cmpny_info.php";
const char kMovedPrefix[] = "/moved";

// A list page padded past this size is cut by every client that keeps to the page limit.
constexpr size_t kOversizedPage = 1150000;
// Under kOversized a product page's vendor table stands behind a comment this long.
std::string OversizedComment() { return "<!--" + std::string(kOversizedPage, '-') + "-->\n"; }

// What servers and ad scripts append to a page behind its end, under kAfterEnd.
constexpr char kAfterPageEnd[] =
    "<!-- 0.031s -->\n<script type=\"text/javascript\" src=\"/ad/banner.js\"></script>\n";

// The category of a list request: cate1 and cate2 must name one of the categories' page codes (the
// monitors' "display" keys are accepted whatever they hold). -1 for any other code.
int CategoryOfRequest(const CRequestTarget& target) {
  std::string cate1 = target.Param("cate1");
  std::string cate2 = target.Param("cate2");
  if (cate1.empty() || cate2.empty()) return -1;
  // Joined in the form the category table uses, so that one comparison checks both codes: cate1=1
  // and cate2=2 give "1&cate2=2".
  std::string code = cate1 + "&cate2=" + cate2;
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_strCateCode[c] == code || g_strCateCode[c] == code + "&display=display") return c;
  return -1;
}

int SortItemOfRequest(const CRequestTarget& target) {
  std::string item = target.Param("sort_item");
  // Takes a single digit from 1 to 4: "3" gives 3, while "", "0", "5" and "12" give kSiteOrder.
  // The size is tested first, so an empty string is never indexed.
  return item.size() == 1 && item[0] >= '1' && item[0] <= '4' ? item[0] - '0' : kSiteOrder;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string ContentType() { return std::string("text/html; charset=") + kSiteCharset; }

}  // namespace

// The handler methods do not take controlMutex and must not start to: Start, Stop and SetFault
// hold it while they call into the server.
struct CPriceSite::CImpl final : CSiteRequestHandler {
  explicit CImpl(CSiteOptions opts)
      : options(std::move(opts)),
        catalogueBuilt(std::async(std::launch::async,
                                  [seed = options.seed] {
                                    return std::make_shared<const CSiteCatalogue>(seed);
                                  })
                           .share()),
        epoch(options.epoch), latencyMs(options.latencyMs) {}

  // Blocks until the catalogue is built. The reference lives as long as the CImpl, since the
  // future keeps the shared pointer.
  const CSiteCatalogue& Catalogue() const { return *catalogueBuilt.get(); }

  struct CPage {
    int status = 404;
    std::shared_ptr<const std::string> body;
  };

  // Pages are built once per key and kept; a second request for a page being built waits for it.
  struct CCacheEntry {
    std::once_flag built;
    std::shared_ptr<const std::string> page;
  };

  // The mutex covers just the map lookup, so building one page does not hold up requests for
  // another. The key has to name everything the builder's output depends on, or a request would be
  // given a different page. Entries stay until the site is destroyed.
  std::shared_ptr<const std::string> Cached(const std::string& key,
                                            const std::function<std::string()>& build) {
    std::shared_ptr<CCacheEntry> entry;
    {
      std::lock_guard<std::mutex> lock(cacheMutex);
      std::shared_ptr<CCacheEntry>& slot = cache[key];
      if (!slot) slot = std::make_shared<CCacheEntry>();
      entry = slot;
    }
    // If build throws, the flag stays unset and the next caller tries again.
    std::call_once(entry->built,
                   [&] { entry->page = std::make_shared<const std::string>(build()); });
    return entry->page;
  }

  // An unknown category still gets status 200, with -1 handed on to ListPage. The two size faults
  // need a real category and have no effect without one.
  CPage ListPageFor(const CRequestTarget& target, ESiteFault fault, int atEpoch) {
    int category = CategoryOfRequest(target);
    int sortItem = SortItemOfRequest(target);
    bool highFirst = target.Param("sort_type") == "1";
    std::string order = std::to_string(sortItem) + (highFirst ? "h" : "l");
    if (fault == ESiteFault::kManyProducts && category >= 0) {
      // The sort order is left out of this key because LongListPage is not given it.
      std::string key = "M|" + std::to_string(category) + "|" + std::to_string(atEpoch);
      return {200, Cached(key, [&] {
                return LongListPage(Catalogue(), category, atEpoch, kSiteManyProducts);
              })};
    }
    size_t padding = 0;
    // The extra size is shared out among the products, plus one against rounding down: 40 products
    // get 1150000 / 40 + 1 = 28751 each, 1150040 in all. The max keeps an empty category from
    // dividing by zero.
    if (fault == ESiteFault::kOversized && category >= 0)
      padding =
          kOversizedPage / std::max<size_t>(1, Catalogue().CategoryProducts(category).size()) + 1;
    // Padding belongs in the key, or a padded page would be served again after the fault is
    // cleared.
    std::string key = "L|" + std::to_string(category) + "|" + order + "|" +
                      std::to_string(atEpoch) + "|" + std::to_string(padding);
    return {200, Cached(key, [&] {
              return ListPage(Catalogue(), category, sortItem, highFirst, atEpoch, padding);
            })};
  }

  // `path` is the target's path, less "/moved" under kRedirect.
  CPage Route(const std::string& path, const CRequestTarget& target, ESiteFault fault,
              int atEpoch) {
    if (path == "/") return {200, Cached("I", [&] { return IndexPage(Catalogue()); })};
    if (path == kListPath) return ListPageFor(target, fault, atEpoch);
    if (path == kProductPath) {
      std::string code = target.Param("pcode");
      // Products are looked up by their whole link. A code that matches none falls through to
      // NotFound at the end.
      const CSiteProduct* product =
          Catalogue().FindProductByLink(std::string(kProductPath) + "?pcode=" + code);
      if (product) {
        const bool oversized = fault == ESiteFault::kOversized;
        std::string key = "P|" + std::to_string(product->code) + "|" + std::to_string(atEpoch) +
                          (oversized ? "|o" : "");
        return {200, Cached(key, [&] {
                  std::string page = ProductPage(Catalogue(), *product, atEpoch);
                  // Placed before the first table tag, so the product page has to contain one.
                  if (oversized) page.insert(page.find("<table"), OversizedComment());
                  return page;
                })};
      }
    }
    if (path == kVendorPath && target.Param("cmd") == "intro") {
      // VendorPage is not given the epoch, so its key has none and one copy serves them all.
      int vendor = Catalogue().FindVendor(target.Param("cmpny_c"));
      if (vendor >= 0)
        return {200, Cached("V|" + std::to_string(vendor),
                            [&] { return VendorPage(Catalogue(), vendor); })};
    }
    return NotFound();
  }

  CPage NotFound() {
    return {404, Cached("404", [] { return NotFoundPage(); })};
  }

  // CSiteRequestHandler, on the server's thread.
  void OnRequest() override { ++requests; }
  int LatencyMs() override { return latencyMs; }
  bool HoldsAnswers() override { return fault == ESiteFault::kNoAnswer; }

  CSiteReply Answer(const CSiteRequest& request) override {
    // Read once, so that a SetFault during the request cannot mix two faults in one answer.
    ESiteFault now = fault;
    CRequestTarget target = ParseRequestTarget(request.target);
    if (request.method != "GET" && request.method != "HEAD")
      return Reply(NotFound(), ESiteFault::kNone);
    std::string path = target.strPath;
    if (now == ESiteFault::kRedirect) {
      if (!StartsWith(path, kMovedPrefix)) {
        CSiteReply moved;
        moved.status = 302;
        moved.location = kMovedPrefix + request.target;  // the target as sent, escapes kept
        return moved;
      }
      // sizeof counts the closing zero, hence 7 - 1 = 6: "/moved/price_left.html" becomes
      // "/price_left.html".
      path = path.substr(sizeof kMovedPrefix - 1);
    }
    return Reply(Route(path, target, now, epoch), now);
  }

  // The body is shared with the cache, so a fault that changes the text puts a new string in the
  // reply and leaves the cached page as it was.
  static CSiteReply Reply(const CPage& page, ESiteFault fault) {
    CSiteReply reply;
    reply.status = page.status;
    reply.contentType = ContentType();
    reply.body = page.body;
    if (fault == ESiteFault::kCutShort) {
      reply.body = std::make_shared<const std::string>(page.body->substr(0, page.body->size() / 2));
    } else if (fault == ESiteFault::kCloseMidBody) {
      // The body stays whole and just the number of bytes to send is set, 500 for a page of 1001.
      // Under kCutShort the half page is itself the body.
      reply.sentBeforeClose = page.body->size() / 2;
    } else if (fault == ESiteFault::kAfterEnd) {
      reply.body = std::make_shared<const std::string>(*page.body + kAfterPageEnd);
    } else if (fault == ESiteFault::kNulByte) {
      std::string body = *page.body;
      // The zero byte goes to the start of the first line that begins after the middle, or to the
      // middle itself if no line break follows.
      const size_t line = body.find('\n', body.size() / 2);
      body.insert(line == std::string::npos ? body.size() / 2 : line + 1, 1, '\0');
      reply.body = std::make_shared<const std::string>(std::move(body));
    }
    return reply;
  }

  // Must stay the first data member: members are initialised in order of declaration, and
  // catalogueBuilt, epoch and latencyMs read their values from it.
  CSiteOptions options;
  // Built on a thread of its own from the start, so that a program starting the site does not
  // wait for it: the first request waits instead, if it comes that early.
  std::shared_future<std::shared_ptr<const CSiteCatalogue>> catalogueBuilt;
  std::atomic<int> epoch;
  std::atomic<int> latencyMs;
  std::atomic<ESiteFault> fault{ESiteFault::kNone};
  std::atomic<long> requests{0};

  std::mutex cacheMutex;
  std::map<std::string, std::shared_ptr<CCacheEntry>> cache;

  mutable std::mutex controlMutex;  // Start, Stop, and reaching the server from SetFault
  std::unique_ptr<CSiteHttpServer> server;
  std::atomic<int> port{0};
};

CPriceSite::CPriceSite(CSiteOptions options)
    : m_impl(std::make_unique<CImpl>(std::move(options))) {}

CPriceSite::~CPriceSite() { Stop(); }

bool CPriceSite::Start() {
  CImpl& impl = *m_impl;
  std::lock_guard<std::mutex> control(impl.controlMutex);
  if (impl.server) return true;
  // Held in a local until it is bound, so a failed start leaves the site stopped and Start can be
  // called again.
  auto server = std::make_unique<CSiteHttpServer>(impl, impl.options.maxConnections);
  int port = server->Start(impl.options.bind, impl.options.port);
  if (port <= 0) return false;
  impl.port = port;
  impl.server = std::move(server);
  return true;
}

void CPriceSite::Stop() {
  CImpl& impl = *m_impl;
  std::lock_guard<std::mutex> control(impl.controlMutex);
  if (!impl.server) return;
  impl.server->Stop();
  impl.server.reset();
  impl.port = 0;
}

bool CPriceSite::Running() const {
  std::lock_guard<std::mutex> control(m_impl->controlMutex);
  return m_impl->server != nullptr;
}

int CPriceSite::Port() const { return m_impl->port; }

std::string CPriceSite::Host() const {
  std::string address = m_impl->options.bind;
  // A wildcard address is good for listening but not for connecting, so loopback stands in for it.
  if (address.empty() || address == "0.0.0.0") address = "127.0.0.1";
  if (address == "::") address = "::1";
  // An IPv6 address needs brackets to set its colons apart from the port's: "::" ends up as
  // "[::1]:8080" on port 8080.
  if (address.find(':') != std::string::npos) address = "[" + address + "]";
  return address + ":" + std::to_string(Port());
}

// Nothing is dropped from the cache: list and product keys carry the epoch, so the next request
// builds or finds the right page.
void CPriceSite::SetEpoch(int epoch) { m_impl->epoch = epoch; }
int CPriceSite::Epoch() const { return m_impl->epoch; }
void CPriceSite::SetLatency(int ms) { m_impl->latencyMs = ms; }

void CPriceSite::SetFault(ESiteFault fault) {
  // Stored before the wake-up, so that a held connection finds the new value when it asks again.
  // It is kept while the site is stopped, too.
  m_impl->fault = fault;
  std::lock_guard<std::mutex> control(m_impl->controlMutex);
  if (m_impl->server) m_impl->server->WakeHeld();
}

long CPriceSite::RequestCount() const { return m_impl->requests; }
const CSiteCatalogue& CPriceSite::Catalogue() const { return m_impl->Catalogue(); }

CPriceSite::CAnswer CPriceSite::Answer(const std::string& target) const {
  CRequestTarget parsed = ParseRequestTarget(target);
  CImpl::CPage page =
      m_impl->Route(parsed.strPath, parsed, ESiteFault::kNone, m_impl->epoch.load());
  CAnswer answer;
  answer.status = page.status;
  answer.body = *page.body;
  return answer;
}
