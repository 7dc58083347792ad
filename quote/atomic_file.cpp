#include "quote/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A name beside `path` that no other writer uses: process id and a counter.
std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(getpid()), counter++);
  return dir + "." + base + suffix;
}

int CreateTemp(const std::string& path, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TempNameFor(path);
    int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes every byte of `content` into the file `fd` and on to the disk; closes it in any case.
CResult<void> WriteAndClose(int fd, std::string_view content, const std::string& name) {
  int error = 0;
  if (!WriteAll(fd, content) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return SystemError("cannot write " + name, error);
  return {};
}

// The rename itself reaches the disk only with its directory.
void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

CResult<void> WriteFileReplacing(const std::string& path, std::string_view content) {
  std::string tempName;
  int fd = CreateTemp(path, tempName);
  if (fd < 0) return SystemError("cannot create a new file beside " + path, errno);
  CResult<void> written = WriteAndClose(fd, content, tempName);
  if (written && std::rename(tempName.c_str(), path.c_str()) == 0) {
    SyncDirectory(DirectoryOf(path));
    return {};
  }
  if (written) written = SystemError("cannot put " + tempName + " in the place of " + path, errno);
  unlink(tempName.c_str());
  return written;
}
