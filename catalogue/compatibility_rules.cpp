#include "catalogue/compatibility_rules.h"

#include <algorithm>

#include "catalogue/filter_matching.h"
#include "platform/text/cp949.h"

namespace {

struct CRuleUtf8 {
  ERuleKind kind;
  ERuleTest test;
  int firstCategory;
  std::vector<const char*> firstValues;
  int secondCategory;
  std::vector<const char*> secondValues;
  const char* text;
};

// CPU and mainboard share their socket values; "기타" names no socket, so it decides nothing.
const std::vector<const char*> kSockets = {
    "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)",  "AMD(소켓A)",    "AMD(소켓F)",
    "AMD(소켓940)", "인텔(소켓775)", "인텔(소켓478)", "인텔(소켓771)", "인텔(소켓603/604)"};
// The sockets of desktop boards, which are not made for server memory.
const std::vector<const char*> kDesktopSockets = {
    "AMD(소켓AM2)", "AMD(소켓939)", "AMD(소켓754)", "AMD(소켓A)", "인텔(소켓775)", "인텔(소켓478)"};

const std::vector<CRuleUtf8> kRulesUtf8 = {
    {ERuleKind::Conflict, ERuleTest::Correspond,
     0, kSockets,
     1, kSockets,
     "소켓이 맞지 않습니다"},
    {ERuleKind::Conflict, ERuleTest::Exclude,
     1, kSockets,
     3, {"노트북용", "프린터용", "라우터용"},
     "메인보드에 꽂을 수 없는 메모리입니다"},
    {ERuleKind::Note, ERuleTest::Exclude,
     1, kDesktopSockets,
     3, {"서버용"},
     "서버용 메모리는 서버 보드용입니다"},
    {ERuleKind::Conflict, ERuleTest::Correspond,
     4, {"표준-ATX", "Micro-ATX", "TFX", "CFX"},
     5, {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워"},
     "파워 규격이 맞지 않습니다"},
    // Power supplies that go into a case; a UPS or an inverter stands outside it.
    {ERuleKind::Note, ERuleTest::Exclude,
     4, {"파워 포함"},
     5, {"ATX파워", "Micro-ATX파워", "TFX파워", "CFX파워", "서버용파워", "AT파워", "리던던트"},
     "케이스에 이미 파워가 있습니다"},
};

std::vector<std::string> ToCp949(const std::vector<const char*>& utf8) {
  std::vector<std::string> out;
  for (const char* text : utf8) out.push_back(K(text));
  return out;
}

// Positions in `values` of the values the spec text carries, in order.
std::vector<size_t> CarriedValues(const std::vector<std::string>& values,
                                  std::string_view specText) {
  CFilterFields fields = FilterFields(specText);
  std::vector<size_t> carried;
  for (size_t i = 0; i < values.size(); ++i)
    if (FieldsCarry(fields, RemoveBlanks(values[i]))) carried.push_back(i);
  return carried;
}

bool ShareAValue(const std::vector<size_t>& first, const std::vector<size_t>& second) {
  return std::any_of(first.begin(), first.end(), [&](size_t i) {
    return std::find(second.begin(), second.end(), i) != second.end();
  });
}

}  // namespace

const std::vector<CCompatibilityRule>& CompatibilityRules() {
  static const std::vector<CCompatibilityRule> rules = [] {
    std::vector<CCompatibilityRule> built;
    for (const CRuleUtf8& rule : kRulesUtf8)
      built.push_back({rule.kind, rule.test, rule.firstCategory, ToCp949(rule.firstValues),
                       rule.secondCategory, ToCp949(rule.secondValues), K(rule.text)});
    return built;
  }();
  return rules;
}

std::optional<CRuleBreach> FindRuleBreach(const CCompatibilityRule& rule,
                                          std::string_view firstSpec,
                                          std::string_view secondSpec) {
  std::vector<size_t> first = CarriedValues(rule.firstValues, firstSpec);
  std::vector<size_t> second = CarriedValues(rule.secondValues, secondSpec);
  if (first.empty() || second.empty()) return std::nullopt;
  if (rule.test == ERuleTest::Correspond && ShareAValue(first, second)) return std::nullopt;
  return CRuleBreach{rule.firstValues[first[0]], rule.secondValues[second[0]]};
}

std::string BreachText(const CCompatibilityRule& rule, const CRuleBreach& breach) {
  return rule.text + ": " + breach.firstValue + " / " + breach.secondValue;
}
