// Writing a file so that it is either replaced whole or left as it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/result/result.h"

// Writes `content` into a new file beside `path` and puts it in the place of `path` only once
// every byte is on disk. When that fails the old file is untouched, the new one removed, and
// the error says why (NotFound, Permission or Io, with the system's reason).
//
// A symbolic link is followed: its target is replaced, beside itself, and the link stays. The
// new file keeps the old one's mode and, where the user may give it, its owner. A file the
// user may not write, or that nobody may write, is refused (Permission); so is anything but a
// regular file by that name (Io). Where the folder takes no new file but the file itself may be
// written, the file is overwritten in place; a write that fails there puts the old bytes back,
// but a crash in the middle of it can leave the new bytes followed by the old file's tail (there
// is nowhere beside the file to keep the old bytes).
//
// Temporary files of this naming (".NAME.tmp-PID-N") that writes killed halfway left beside
// `path` are removed first: those whose process is gone, or that are over an hour old.
CResult<void> WriteFileReplacing(const std::string& path, std::string_view content);

// The file a write of `path` lands in, as an absolute path: every symbolic link followed, in
// its folders and in its last part (also a link to a file that is not there yet). Fails when
// its folder is not there or cannot be read, or when links go round in a circle.
CResult<std::string> FinalPathOf(const std::string& path);
