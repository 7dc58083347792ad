// The picks of the running window, kept on disk after every change, so that a crash, a kill
// or a stray key that ends the program loses none: the next start offers them back.
//
// The file, $XDG_STATE_HOME/pelk/picks.pelk (~/.local/state/pelk/picks.pelk), holds a first
// line that names it, the picks in save.pelk's form (one line a category) and a last line
// "end", CP949 with CR LF. It is replaced whole on every write, so it is whole or as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result/result.h"

// Where the picks are kept; fails when neither XDG_STATE_HOME nor HOME names a folder.
CResult<std::string> KeptPicksPath();

// Writes the picks as they stand, making the file's folder when it is not there.
CResult<void> WriteKeptPicks(const std::string& path);

// The kept lines, one a category in save.pelk's form; nothing when there is no file. A file
// of another form, cut short or too long is an error (Io) that says so, as is one that cannot
// be read.
CResult<std::optional<std::vector<std::string>>> ReadKeptPicks(const std::string& path);
