// The compatibility check after a pick: all 14 categories picked, with spec texts as long as
// the site writes them, and every rule in play.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/cp949.h"
#include "quote/compatibility.h"

namespace {

void BM_CheckCompatibility(benchmark::State& state) {
  const bool broken = state.range(0) != 0;
  std::string specs[kCategoryCount];
  for (std::string& spec : specs)
    spec = K("필드 하나/필드 둘/필드 셋/필드 넷/필드 다섯/필드 여섯/필드 일곱/필드 여덟/필드 아홉/");
  specs[0] = K("AMD(소켓AM2)/64(32)비트/듀얼코어/2.0GHz/HT 2000MHz/L2 512KBx2/90nm/윈저/정품 박스/");
  specs[1] = K(broken ? "인텔(소켓603/604)/인텔 E7525/Extended-ATX/D-SUB/DDR2/메모리 슬롯 8개/"
                      : "AMD(소켓AM2)/nForce 570 Ultra/일반-ATX/그래픽 미내장/DDR2/메모리 슬롯 4개/");
  specs[3] = K(broken ? "DDR2/노트북용/1GB/PC2-5300/SO-DIMM/방열판 없음/평생 보증/"
                      : "DDR2/PC용/1GB/PC2-5300/DIMM/방열판 없음/평생 보증/");
  specs[4] = K("PC케이스(ATX)/미들타워/파워 포함/TFX/스틸/블랙/정격 400W/전면 USB 2.0/");
  specs[5] = K(broken ? "ATX 파워/120mm/액티브PFC/정격 380W/" : "TFX 파워/80mm/패시브PFC/");
  CPickedSpecs picked{};
  for (int c = 0; c < kCategoryCount; ++c) picked[c] = &specs[c];
  size_t findings = 0;
  for (auto _ : state) {
    auto found = CheckCompatibility(picked);
    findings = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["findings"] = static_cast<double>(findings);
}

}  // namespace

BENCHMARK(BM_CheckCompatibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
