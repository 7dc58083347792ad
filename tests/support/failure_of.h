// The kind of a failed result, or nothing for a success: a test says
// EXPECT_EQ(FailureOf(result), EErrorKind::NotFound) and sees both sides when it fails.
#pragma once

#include <optional>

#include "platform/result/result.h"

template <class T>
std::optional<EErrorKind> FailureOf(const CResult<T>& result) {
  if (result) return std::nullopt;
  return result.Error().kind;
}
