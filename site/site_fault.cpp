/*
 * Translates faults to and from their command-line names through one table, which both lookups and
 * the joined list of names scan from its start.
 */
#include "site/site_fault.h"

#include <utility>

namespace {

// kNone has no entry: SiteFaultName falls through to "none" for it, and SiteFaultNamed finds
// nothing for the text "none".
constexpr std::pair<ESiteFault, std::string_view> kFaultNames[] = {
    {ESiteFault::kCutShort, "cut-short"},         {ESiteFault::kOversized, "oversized"},
    {ESiteFault::kManyProducts, "many-products"}, {ESiteFault::kCloseMidBody, "close-mid-body"},
    {ESiteFault::kRedirect, "redirect"},          {ESiteFault::kNoAnswer, "no-answer"},
    {ESiteFault::kAfterEnd, "after-end"},         {ESiteFault::kNulByte, "nul-byte"},
};

}  // namespace

std::string_view SiteFaultName(ESiteFault fault) {
  for (const auto& [named, name] : kFaultNames)
    if (named == fault) return name;
  return "none";
}

std::optional<ESiteFault> SiteFaultNamed(std::string_view name) {
  for (const auto& [fault, named] : kFaultNames)
    if (named == name) return fault;
  return std::nullopt;
}

std::string SiteFaultNames() {
  std::string names;
  for (const auto& [fault, name] : kFaultNames) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}
