// The bundled site: a list page served over loopback once it is built (the aim: under 5 ms),
// against building it, and building the whole catalogue.
#include <benchmark/benchmark.h>
#include <vector>

#include "catalogue/sort_orders.h"
#include "net/web_client.h"
#include "site/price_site.h"
#include "site/site_pages.h"
#include "tests/support/raw_http.h"

namespace {

CPriceSite& Site() {
  static CPriceSite site;
  static bool started = site.Start();
  (void)started;
  return site;
}

// The biggest list page (graphics cards), sorted by price as the program asks for it.
const std::string& ListPath() {
  static const std::string path = ListPagePath(2, 8);
  return path;
}

void BM_ListPageServedByTheSite(benchmark::State& state) {
  CPriceSite& site = Site();
  const size_t bytes = site.Answer(ListPath()).body.size();
  auto get = [&] {
    raw_http::Connection connection(site.Port());
    connection.Send(raw_http::GetRequest(ListPath()));
    return raw_http::BodyOf(connection.ReadToEnd()).size();
  };
  get();  // built and cached
  for (auto _ : state)
    if (get() != bytes) state.SkipWithError("bad answer");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ListPageServedByTheSite)->Unit(benchmark::kMillisecond);

void BM_ListPageFetchedByTheProgramsClient(benchmark::State& state) {
  CPriceSite& site = Site();
  CWebClient client;
  std::vector<char> buffer(kPageBufferSize);
  if (!client.Connect(site.Host()) || !client.GetPage(ListPath(), buffer.data()))
    state.SkipWithError("the site cannot be fetched");
  for (auto _ : state) benchmark::DoNotOptimize(client.GetPage(ListPath(), buffer.data()));
}
BENCHMARK(BM_ListPageFetchedByTheProgramsClient)->Unit(benchmark::kMillisecond);

void BM_ListPageBuilt(benchmark::State& state) {
  const CSiteCatalogue& catalogue = Site().Catalogue();
  for (auto _ : state) benchmark::DoNotOptimize(ListPage(catalogue, 2, kSortPrice, false, 0));
}
BENCHMARK(BM_ListPageBuilt)->Unit(benchmark::kMillisecond);

void BM_CatalogueBuilt(benchmark::State& state) {
  for (auto _ : state) {
    CSiteCatalogue catalogue(7);
    benchmark::DoNotOptimize(catalogue.Products().size());
  }
}
BENCHMARK(BM_CatalogueBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
