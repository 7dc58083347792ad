// Writing a file so that it is either replaced whole or left as it was.
#pragma once

#include <string>
#include <string_view>

// Writes `content` into a new file beside `path` and puts it in the place of `path` only once
// every byte is on disk. Returns false when that fails; the old file is then untouched and the
// new one removed.
bool WriteFileReplacing(const std::string& path, std::string_view content);
