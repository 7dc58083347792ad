/*
 * Works in two stages: the picked specs become facts per row, and every judgement after that reads
 * only those facts. Lacks alone decides whether a row is missing; CheckBuild asks it row by row,
 * adds the wording and looks for parts bought twice. Rows are addressed by category index: 1 is
 * the board, 4 the case, 5 the supply, 6 and 13 the monitors, 11 the keyboard. Nothing is kept
 * between calls.
 */
#include "quote/build_check.h"

#include <algorithm>

#include "platform/text/cp949.h"

namespace {

// What each row's lack is called, in category order; "" where the row is never lacking on its
// own (the sound rows) or shares its line (the LCD with the CRT).
constexpr const char* kLackTexts[kCategoryCount] = {
    "CPU가 없습니다",
    "메인보드가 없습니다",
    "그래픽 출력이 없습니다",
    "메모리가 없습니다",
    "케이스가 없습니다",
    "파워가 없습니다",
    "모니터가 없습니다",
    "하드디스크가 없습니다",
    "시디룸이 없습니다",
    "",
    "",
    "키보드가 없습니다",
    "마우스가 없습니다",
    "",
};

bool Has(const CBuildFacts& build, int c) { return build[c].has_value(); }

// Whether the board's own output serves every monitor of the build.
bool BoardShows(const CBuildFacts& build) {
  if (!Has(build, 1)) return false;
  const EBoardOutput output = build[1]->output;
  if (!Has(build, 6) && !Has(build, 13)) return BoardOutputServes(output, nullptr);
  // One picked monitor that the board cannot serve is enough to call for a card, even if the other
  // is served.
  for (int monitor : {6, 13})
    if (Has(build, monitor) && !BoardOutputServes(output, &*build[monitor])) return false;
  return true;
}

std::string LackText(const CBuildFacts& build, int c) {
  std::string text = Cp949(kLackTexts[c]);
  // Relies on Lacks having found the row missing: only None is tested here, and any other output
  // is taken to mean a monitor with DVI input alone.
  if (c == 2 && Has(build, 1))
    text += Cp949(build[1]->output == EBoardOutput::None ? " (보드에 그래픽 미내장)"
                                                         : " (모니터에 DVI 입력만 있음)");
  if (c == 5 && Has(build, 4)) text += Cp949(" (케이스에 파워 미포함)");
  return text;
}

}  // namespace

CBuildFacts BuildFactsOf(const CPickedSpecs& specs) {
  CBuildFacts build;
  for (int c = 0; c < kCategoryCount; ++c)
    if (specs[c]) build[c] = NeedFacts(c, *specs[c]);
  return build;
}

bool Lacks(const CBuildFacts& build, int c) {
  if (Has(build, c)) return false;
  switch (BuildNeed(c).need) {
    case ENeed::Always: return true;
    // Has comes first because an empty optional must not be dereferenced; without a board the part
    // counts as lacking.
    case ENeed::UnlessBoardCarriesCpu: return !(Has(build, 1) && build[1]->carriesCpu);
    case ENeed::UnlessCaseBringsPower: return !(Has(build, 4) && build[4]->bringsPower);
    case ENeed::UnlessBoardShows: return !BoardShows(build);
    // Either monitor meets this need, so a row under it is lacking only when 6 and 13 are both
    // empty.
    case ENeed::OneMonitor: return !Has(build, 6) && !Has(build, 13);
    case ENeed::UnlessKeyboardSet: return !(Has(build, 11) && build[11]->keyboardSet);
    case ENeed::Never: return false;
  }
  return false;
}

std::vector<CBuildFinding> CheckBuild(const CBuildFacts& build) {
  std::vector<CBuildFinding> findings;
  // Without this early return an empty build would be reported as lacking every part that is
  // always needed.
  if (std::none_of(build.begin(), build.end(), [](const auto& part) { return part.has_value(); }))
    return findings;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (c == 13) continue;  // the monitors' one line stands at the CRT's row
    if (Lacks(build, c)) {
      findings.push_back({EBuildFindingKind::Missing,
                          c == 6 ? std::vector<int>{6, 13} : std::vector<int>{c},
                          LackText(build, c)});
    }
    // Lacks is false for a picked CPU, so the cooler needs its own test on the same row.
    if (c == 0 && Has(build, 0) && build[0]->withoutCooler)
      findings.push_back({EBuildFindingKind::Missing, {0}, Cp949("CPU 쿨러를 따로 사야 합니다")});
    if (c == 5 && Has(build, 5) && Has(build, 4) && build[4]->bringsPower)
      findings.push_back(
          {EBuildFindingKind::Twice, {4, 5}, Cp949("파워가 둘입니다 (케이스에 파워 포함)")});
    if (c == 6 && Has(build, 6) && Has(build, 13))
      findings.push_back({EBuildFindingKind::Twice, {6, 13}, Cp949("모니터가 둘입니다")});
    if (c == 12 && Has(build, 12) && Has(build, 11) && build[11]->keyboardSet)
      findings.push_back(
          {EBuildFindingKind::Twice, {11, 12}, Cp949("마우스가 둘입니다 (키보드에 마우스 포함)")});
  }
  return findings;
}
