/*
 * Splits a target at its first '?' and cuts the query at '&' and '=' before decoding the pieces,
 * so an escaped separator stays part of its name or value.
 */
#include "site/request_target.h"

#include "platform/text/hex_encoding.h"

std::string CRequestTarget::Param(std::string_view key) const {
  for (const auto& [name, value] : params)
    if (name == key) return value;
  return {};
}

CRequestTarget ParseRequestTarget(std::string_view target) {
  CRequestTarget parsed;
  size_t question = target.find('?');
  parsed.strPath = PercentDecoded(target.substr(0, question));
  if (question == std::string_view::npos) return parsed;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Passes over the gap in "a=1&&b=2". A pair without '=' is kept, with an empty value.
    if (pair.empty()) continue;
    size_t equals = pair.find('=');
    std::string_view name = pair.substr(0, equals);
    std::string_view value =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    parsed.params.emplace_back(PercentDecoded(name, true), PercentDecoded(value, true));
  }
  return parsed;
}
