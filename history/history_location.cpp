/*
 * Tries the possible places in turn and returns the first that gives a path; nothing is created or
 * opened here.
 */
#include "history/history_location.h"

#include <cstdlib>

namespace {

// An unset variable reads as empty, so callers treat both alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

CResult<std::optional<std::string>> HistoryPath(const CHistorySetting& setting) {
  // Tested first, so off wins over a file named beside it.
  if (setting.off) return std::optional<std::string>();
  if (setting.file) return setting.file;
  if (std::string file = Environment("PELK_HISTORY"); !file.empty())
    return std::optional<std::string>(file);
  std::string data = Environment("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') {
    const std::string home = Environment("HOME");
    if (home.empty())
      return CError{EErrorKind::NotFound, "no home folder (HOME) for the price history"};
    data = home + "/.local/share";
  }
  return std::optional<std::string>(data + "/pelk/prices.sqlite3");
}
