// Speed of the page parsers against one memchr pass over the same page (a search for a byte
// the page does not hold). The guard: the list scan of the 999,999-byte page stays under 1 ms,
// within 40 times the memchr pass beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"
#include "platform/text/cp949.h"
#include "site/site_catalogue.h"
#include "site/site_pages.h"
#include "tests/support/page_layout.h"
#include "vendor/vendor_page_parser.h"

namespace {

using page_layout::NameCell;

constexpr size_t kListPageSize = 999999;  // the largest page a fetch keeps
// The parse check in BM_ParseProductList expects exactly this many records back, and ParseList
// sizes its output arrays by the same constant.
constexpr int kListRecords = kMaxProducts;
constexpr int kVendorRecords = 1000;

// Wraps k around the array, so a running record number cycles through the choices. The result
// refers into the caller's array, which therefore has to outlive it; the callers pass static ones.
template <size_t N>
const std::string& Pick(const std::string (&choices)[N], int k) {
  return choices[static_cast<size_t>(k) % N];
}

// Puts a comma wherever the digits still to come are a multiple of three: 1234567 gets one at k =
// 1 (six left) and at k = 4 (three left), giving 1,234,567. A minus sign would be counted as a
// digit, so the value must not be negative.
std::string ThousandsCommas(long value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
    text += digits[k];
  }
  return text;
}

// What the site puts between two products: a rule, and for every other one its picture.
std::string RowSeparator(int k) {
  std::string html = "<tr><td colspan=6 height=1 bgcolor=\"#e5e5e5\"></td></tr>\n";
  if (k % 2 != 0) {
    html += "<tr><td rowspan=2 width=60><img src=\"/prod_img/s/" + std::to_string(100000 + k) +
            ".jpg\" width=50 height=50 border=0></td></tr>\n";
  }
  return html;
}

// Derives every field from k alone, so the page has the same bytes in every run and timings stay
// comparable. The differing cycle lengths mix the cell layouts, counts and dates instead of
// repeating one row.
page_layout::ProductRow Product(int k) {
  static const std::string makers[] = {Cp949("인텔"),   Cp949("AMD"),        Cp949("삼성전자"),
                                       Cp949("LG전자"), Cp949("기가바이트"), Cp949("아수스"),
                                       Cp949("MSI"),    Cp949("이엠텍")};
  static const std::string models[] = {
      Cp949("코어2 듀오 E6300 (콘로) 정품"), Cp949("애슬론64 X2 4200+ (윈저) 벌크"),
      Cp949("지포스 7600GT 256MB DDR3"), Cp949("DDR2 1GB PC2-5300 (667MHz)"),
      Cp949("싱크마스터 940BW 19인치 와이드")};
  static const std::string specs[] = {
      Cp949("인텔/소켓775/듀얼코어/1.86GHz/L2 2MB/FSB 1066MHz/65nm"),
      Cp949("AMD/소켓AM2/듀얼코어/2.2GHz/L2 1MB/HT 2000MHz/90nm"),
      Cp949("PCI-E/지포스/GDDR3/256MB/128비트/DVI/TV-OUT/팬"),
      Cp949("DDR2/1GB/PC2-5300/667MHz/CL5/데스크탑용"),
      Cp949("LCD/19인치/와이드/1440x900/5ms/DVI/틸트")};
  static const NameCell cells[] = {NameCell::kNarrow, NameCell::kWide, NameCell::kColon,
                                   NameCell::kPlain, NameCell::kWideLink};
  page_layout::ProductRow row;
  row.link = "/price_view.php?pcode=" + std::to_string(100000 + k);
  row.spec = Pick(specs, k);
  // k / 8 moves to the next model only after a full round of the eight makers: records 0 to 7
  // share the first model, 8 to 15 the second. All 40 pairs occur before one repeats.
  row.name = Pick(makers, k) + " " + Pick(models, k / 8);
  row.cell = cells[k % 5];
  // Both conditions meet once in 35 records, at k = 3, 38, 73 and so on, since kPlain is the cell
  // at k % 5 == 3.
  if (k % 7 == 3 && row.cell == NameCell::kPlain) row.bareYear = "06";
  row.year = static_cast<char>('5' + k % 3);
  // Months run from 1 to 12 and are written as two digits: k = 0 gives 01, k = 9 gives 10.
  const int month = k % 12 + 1;
  row.month = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)};
  row.count = std::to_string(k * 37 % 150);
  row.noCount = k % 23 == 0;
  // The remainder is taken before the sum, so prices lie between 15,000 and 2,014,999: k = 1 gives
  // 22,919, k = 300 gives 390,700. The cast makes the product a long.
  row.price = ThousandsCommas(15000 + static_cast<long>(k) * 7919 % 2000000);
  return row;
}

const std::string& ListPage() {
  // Built on the first call and kept. The benchmarks call this while passing the page on, before
  // their timing loops start.
  static const std::string page = [] {
    std::string html = page_layout::ListPageHead();
    for (int k = 0; k < kListRecords; ++k) {
      html += RowSeparator(k) + page_layout::ProductRowHtml(Product(k));
    }
    html += page_layout::ListPageTail();
    // Past this check the size subtraction below cannot wrap around to a huge unsigned count.
    if (html.size() > kListPageSize) std::abort();  // the rows must leave room to pad
    const std::string footer = "<tr><td height=4><img src=\"/img/blank.gif\"></td></tr>\n";
    while (html.size() + footer.size() <= kListPageSize) html += footer;
    // Spaces fill the remainder too short for another footer row, which brings the page to exactly
    // kListPageSize bytes.
    html.append(kListPageSize - html.size(), ' ');
    return html;
  }();
  return page;
}

const std::string& VendorPage() {
  static const std::string page = [] {
    static const std::string names[] = {Cp949("컴퓨존"),    Cp949("아이코다"), Cp949("조이젠"),
                                        Cp949("에누리"),    Cp949("피씨마트"), Cp949("용산전자"),
                                        Cp949("세진컴퓨터")};
    std::string html = "<html>\n<head><title>" + Cp949("최저가 판매처") +
                       "</title></head>\n<body>\n<table width=\"100%\">\n";
    for (int k = 0; k < kVendorRecords; ++k) {
      page_layout::VendorRow row;
      row.code = "shop" + std::to_string(k);
      row.name = Pick(names, k) + std::to_string(k);
      row.price = ThousandsCommas(150000 + k * 131 % 50000);
      // Rows 19, 39, 59 and so on carry the name as a link, 50 of the 1000. BM_ParseVendorPage
      // counts on these being left out of the result.
      row.linkName = k % 20 == 19;
      html += "<tr><td colspan=4 height=1 bgcolor=\"#e5e5e5\"></td></tr>\n" +
              page_layout::VendorRowHtml(row);
    }
    return html + "</table>\n</body>\n</html>\n";
  }();
  return page;
}

// The bundled site's list page with the most products, as it serves it.
const std::string& SiteListPage() {
  static const std::string page = [] {
    const CSiteCatalogue catalogue;
    int largest = 0;
    for (int c = 1; c < kCategoryCount; ++c) {
      if (catalogue.CategoryProducts(c).size() > catalogue.CategoryProducts(largest).size())
        largest = c;
    }
    // The leading :: selects the site's page function, not the ListPage above that takes no
    // arguments.
    return ::ListPage(catalogue, largest, 0, false, 0);
  }();
  return page;
}

// An expected count of 0 means the number is not known beforehand, and then only an empty result
// is an error. The output strings live outside the loop, so their construction is not timed.
void ParseList(benchmark::State& state, const std::string& page, int expected) {
  std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  for (auto _ : state) {
    const int n = ParseProductList(page.c_str(), page.size(), links.data(), entries.data(),
                                   specs.data(), nullptr);
    if (expected > 0 && n != expected)
      state.SkipWithError("the list page gave the wrong record count");
    if (n == 0) state.SkipWithError("the list page gave no record");
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_ParseProductList(benchmark::State& state) { ParseList(state, ListPage(), kListRecords); }
void BM_ParseSiteListPage(benchmark::State& state) { ParseList(state, SiteListPage(), 0); }

void BM_ParseVendorPage(benchmark::State& state) {
  const std::string& page = VendorPage();
  std::vector<CompanyDB> list;
  // Room is reserved once and clear() keeps it, so the passes do not time the vector growing.
  list.reserve(kVendorRecords);
  for (auto _ : state) {
    list.clear();
    ParseVendorPage(page.c_str(), list);
    // 1000 - 1000 / 20 = 950: every row except those with a linked name.
    if (list.size() != kVendorRecords - kVendorRecords / 20) {
      state.SkipWithError("the vendor page gave the wrong record count");
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// The byte must stay absent from the page: a hit would end the scan early, shorten the baseline
// and inflate the printed ratios.
void MemchrPass(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    const void* hit = std::memchr(page.data(), '\x01', page.size());
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_MemchrListPage(benchmark::State& state) { MemchrPass(state, ListPage()); }
void BM_MemchrVendorPage(benchmark::State& state) { MemchrPass(state, VendorPage()); }
void BM_MemchrSiteListPage(benchmark::State& state) { MemchrPass(state, SiteListPage()); }

// PrintRatio looks these function names up as strings and divides by 1000 to get milliseconds, so
// a renamed benchmark or another time unit has to be changed there too.
BENCHMARK(BM_ParseProductList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrListPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSiteListPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrSiteListPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseVendorPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemchrVendorPage)->Unit(benchmark::kMicrosecond);

// The console report, followed by each parser's CPU time over that of the memchr pass on its
// page (the medians when the benchmarks are repeated).
class CRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Notes the CPU times on their way to the console. Once a median is stored for a name, single
  // runs no longer replace it; without repetitions the last run's time stands.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The function name carries no repetition or aggregate suffix, so single runs and their
      // median share one key.
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        m_times[name] = run.GetAdjustedCPUTime();
        m_median[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !m_median[name]) {
        m_times[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("BM_ParseProductList", "BM_MemchrListPage", " (guard: within 40, under 1 ms)");
    PrintRatio("BM_ParseSiteListPage", "BM_MemchrSiteListPage");
    PrintRatio("BM_ParseVendorPage", "BM_MemchrVendorPage");
  }

 private:
  void PrintRatio(const std::string& parser, const std::string& pass,
                  const std::string& guard = "") {
    // Prints nothing when either time is absent, as when a filter left out one of the pair or it
    // ended in an error. The last test prevents a division by zero.
    if (!m_times.count(parser) || !m_times.count(pass) || m_times[pass] <= 0) return;
    // With 800 µs for the parser and 25 µs for the pass this prints 32 and 0.8 ms. The guard is
    // only text appended to the line; no limit is compared here.
    GetOutputStream() << parser << " / " << pass << ": " << m_times[parser] / m_times[pass] << ", "
                      << m_times[parser] / 1000 << " ms" << guard << "\n";
  }

  std::map<std::string, double> m_times;
  std::map<std::string, bool> m_median;
};

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes the flags it knows out of argv, so it has to come before the check for
  // unrecognized ones.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
