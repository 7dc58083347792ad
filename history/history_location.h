// Where the price history lives: `--history FILE`, else the environment variable PELK_HISTORY,
// else $XDG_DATA_HOME/pelk/prices.sqlite3 ($HOME/.local/share when XDG_DATA_HOME is unset,
// empty or not an absolute path). `--no-history` turns recording off.
#pragma once

#include <optional>
#include <string>

#include "platform/result/result.h"

struct CHistorySetting {
  std::optional<std::string> file;  // --history FILE
  bool off = false;                 // --no-history
};

// The file to record into; nothing when recording is off. Fails (NotFound) when there is no
// home folder to put the default file in.
CResult<std::optional<std::string>> HistoryPath(const CHistorySetting& setting);
