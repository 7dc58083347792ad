// Writing a file so that it is either replaced whole or left as it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/result/result.h"

// Writes `content` into a new file beside `path` and puts it in the place of `path` only once
// every byte is on disk. When that fails the old file is untouched, the new one removed, and
// the error says why (NotFound, Permission or Io, with the system's reason).
CResult<void> WriteFileReplacing(const std::string& path, std::string_view content);
