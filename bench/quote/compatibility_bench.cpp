// The compatibility check after a pick: all 14 categories picked, with entry and spec texts as
// the site writes them, and every rule in play; and the fit-only test of one product against 13
// picks, which a fit-only search makes for every product of a row.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/cp949.h"
#include "quote/compatibility.h"

namespace {

struct CPicks {
  std::string entries[kCategoryCount];
  std::string specs[kCategoryCount];
  CPickedSpecs picked{};

  explicit CPicks(bool broken) {
    for (std::string& spec : specs)
      spec = Cp949(
          "필드 하나/필드 둘/필드 셋/필드 넷/필드 다섯/필드 여섯/필드 일곱/필드 여덟/필드 아홉/");
    specs[0] =
        Cp949("AMD(소켓AM2)/64(32)비트/듀얼코어/2.0GHz/HT 2000MHz/L2 512KBx2/90nm/윈저/정품 박스/");
    specs[1] = Cp949(
        broken ? "인텔(소켓603/604)/인텔 E7520/Extended-ATX/D-SUB/DDR2/메모리 슬롯 6개/S-ATA/"
               : "AMD(소켓AM2)/nForce 570 Ultra/일반-ATX/그래픽 미내장/DDR2/메모리 슬롯 4개/");
    specs[2] = Cp949(
        broken ? "라데온9600/AGP 8x/128MB/DDR/128비트/코어 325MHz/D-SUB+TV-OUT/방열판/"
               : "지포스7600GT/PCI-Express x16/256MB/GDDR3/128비트/코어 560MHz/DVI+D-SUB+TV-OUT/");
    specs[3] = Cp949(broken ? "DDR2/노트북용/1GB/PC2-5300/SO-DIMM/방열판 없음/평생 보증/"
                            : "DDR2/PC용/1GB/PC2-5300/DIMM/방열판 없음/평생 보증/");
    specs[4] = Cp949(
        broken ? "PC케이스(BTX)/미니타워/파워 포함/CFX/스틸/블랙/정격 300W/전면 USB 2.0/"
               : "PC케이스(ATX)/미들타워/파워 포함/표준-ATX/스틸/블랙/정격 400W/전면 USB 2.0/");
    specs[5] =
        Cp949(broken ? "ATX파워/120mm/액티브PFC/정격 380W/효율 80% 이상/PCI-E 6핀 1개/"
                     : "Micro-ATX파워/90mm/패시브PFC/정격 300W/효율 80% 이상/PCI-E 6핀 1개/");
    specs[9] = Cp949("사운드카드(내장형)/PCI/일반/8ch/X-Fi 칩셋/24비트 96kHz/");
    specs[13] =
        Cp949(broken ? "30인치/와이드/2560x1600/응답속도 11ms/DVI/16:10/블랙/무결점 정책/"
                     : "22인치/와이드/1680x1050/응답속도 2ms/D-SUB+DVI/16:10/블랙/무결점 정책/");
    // Entry texts as the list parser makes them: the fixed columns, then the name.
    for (std::string& entry : entries)
      entry = Cp949("[07년_05월] [ 12] [  168,000] 메이커 제품 이름 (모델 번호) 정품");
    entries[1] = Cp949(broken ? "[05년_02월] [  3] [  566,000] 타이안 S2662 썬더 i7520 (인텔 E7520)"
                              : "[06년_06월] [ 58] [  108,000] ASUS M2N-E (nForce 570 Ultra)");
    if (broken)
      entries[0] =
          Cp949("[06년_12월] [  3] [1,090,000] AMD 애슬론64 FX-72 쿼드FX 세트 (윈저) 정품");
    for (int c = 0; c < kCategoryCount; ++c) picked[c] = CProductText{entries[c], specs[c]};
  }
};

// Argument 0: one note (of two on one pair); 1: conflicts on every pair the rules read.
void BM_CheckCompatibility(benchmark::State& state) {
  CPicks picks(state.range(0) != 0);
  size_t findings = 0;
  for (auto _ : state) {
    auto found = CheckCompatibility(picks.picked);
    findings = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckCompatibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One memory module against the other 13 picks, read once for the row (argument as above).
void BM_FitOnlyTestOfOneProduct(benchmark::State& state) {
  CPicks picks(state.range(0) != 0);
  const CProductText module = *picks.picked[3];
  const CFitTest test(3, picks.picked);
  bool conflicts = false;
  for (auto _ : state) {
    conflicts = test.Conflicts(module);
    benchmark::DoNotOptimize(conflicts);
  }
  state.counters["conflicts"] = conflicts;
}
BENCHMARK(BM_FitOnlyTestOfOneProduct)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
