/*
 * Keeps the picks as a framed text file. Writing puts the saved-list text between a first and a
 * last marker line and replaces the file; reading checks size, markers and line count, then hands
 * back only the lines between. A missing file is a normal, empty result, while a file that does
 * not fit the frame is an error.
 */
#include "quote/kept_picks.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "catalogue/categories.h"
#include "quote/atomic_file.h"
#include "quote/saved_list.h"

namespace {

constexpr std::string_view kFirstLine = "Pelk picks 1";
constexpr std::string_view kLastLine = "end";
constexpr std::uintmax_t kMaxBytes = 64 * 1024;  // far more than 14 saved lines take

CError Damaged(const std::string& path, const std::string& why) {
  return CError{EErrorKind::Io, path + " is not a file of kept picks: " + why};
}

// The lines of `text`, each without its CR LF (or lone LF).
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no line end left, npos + 1 would wrap to 0 and remove nothing, and the loop would not
    // end; the whole rest is taken instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

CResult<std::string> KeptPicksPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME counts as unset, since it would tie the file's place to the working
  // directory.
  std::string folder = state && state[0] == '/' ? state : "";
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
      return CError{EErrorKind::NotFound, "no home folder (HOME) to keep the picks in"};
    folder = std::string(home) + "/.local/state";
  }
  return folder + "/pelk/picks.pelk";
}

CResult<void> WriteKeptPicks(const std::string& path) {
  std::error_code error;
  if (const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      !folder.empty())
    std::filesystem::create_directories(folder, error);
  if (error) return SystemError("cannot make the folder of " + path, error.value());
  std::string text(kFirstLine);
  text += "\r\n" + SavedListText();
  text += std::string(kLastLine) + "\r\n";
  return WriteFileReplacing(path, text);
}

CResult<std::optional<std::vector<std::string>>> ReadKeptPicks(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before `error`, because status() may set that for a missing file too, and here this is
  // no failure.
  if (status.type() == std::filesystem::file_type::not_found)
    return std::optional<std::vector<std::string>>();
  if (error) return SystemError("cannot read " + path, error.value());
  if (status.type() != std::filesystem::file_type::regular)
    return Damaged(path, "not a regular file");
  // On failure file_size returns the largest uintmax_t, so a file of unknown size is refused as
  // well.
  if (std::filesystem::file_size(path, error) > kMaxBytes || error)
    return Damaged(path, "too long");
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) return SystemError("cannot read " + path, errno);
  std::vector<std::string> lines = Lines(bytes);
  if (lines.empty() || lines.front() != kFirstLine)
    return Damaged(path, "its first line is not its own");
  // One line per category plus the two markers.
  if (lines.size() != kCategoryCount + 2 || lines.back() != kLastLine)
    return Damaged(path, "cut short or with lines of its own");
  return std::optional<std::vector<std::string>>(
      std::vector<std::string>(lines.begin() + 1, lines.end() - 1));
}
