#include "quote/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

constexpr int kMaxLinks = 40;  // symbolic links followed from one name, as the system does

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file that `path` names once every symbolic link in its last part is followed (also a
// link to a file that does not exist yet). Errors on the way are left to the write to report.
CResult<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<size_t>(status.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return SystemError("cannot follow " + path, errno);
    target.resize(static_cast<size_t>(length));
    path = target.starts_with('/') ? target : DirectoryOf(path) + "/" + target;
  }
  return SystemError("cannot follow " + path, ELOOP);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

constexpr std::time_t kStaleTempSeconds = 60 * 60;  // no write of ours lasts that long

// Whether `name` is one TempNameFor gives for the file `base`, and the process id in it.
bool IsTempNameOf(const std::string& name, const std::string& base, long& pid) {
  const std::string prefix = "." + base + ".tmp-";
  if (!name.starts_with(prefix)) return false;
  const char* p = name.c_str() + prefix.size();
  char* end = nullptr;
  if (*p < '0' || *p > '9') return false;
  pid = std::strtol(p, &end, 10);
  if (*end != '-' || end[1] < '0' || end[1] > '9') return false;
  for (p = end + 1; *p != 0; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

// A temporary file left by a write that never ended: its process is gone, or it is older than
// any write of ours takes (its process id has come to another process since).
bool IsLeftover(const std::string& path, long pid) {
  if (pid == static_cast<long>(getpid())) return false;  // a write of this process, under way
  if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return true;
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         std::time(nullptr) - status.st_mtime > kStaleTempSeconds;
}

// Removes the temporary files that writes of `path` killed halfway left beside it.
void RemoveLeftoverTemps(const std::string& path) {
  size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    long pid = 0;
    if (IsTempNameOf(name, base, pid) && IsLeftover(entry.path().string(), pid))
      unlink(entry.path().c_str());
  }
}

int CreateTemp(const std::string& path, std::string& tempName, mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TempNameFor(path);
    int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view content, off_t offset) {
  while (!content.empty()) {
    ssize_t written = pwrite(fd, content.data(), content.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
    offset += written;
  }
  return true;
}

// Writes every byte of `content` into the file `fd` and on to the disk; closes it in any case.
CResult<void> WriteAndClose(int fd, std::string_view content, const std::string& name) {
  int error = 0;
  if (!WriteAll(fd, content, 0) || fsync(fd) != 0) error = errno;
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

// Whether the user may change the file. One that nobody may write is kept also from a user
// whom the system lets write anything (root): its mode says it is not to be changed.
bool MayWrite(const std::string& path, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file takes the old one's owner (where the user may give it) and its mode.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither can be given: the file stays the writer's, as any new file of theirs would.
  }
  (void)fchmod(fd, old.st_mode & 07777);
}

// Where no new file can be made beside it: the file itself is overwritten. The room for the new
// bytes is taken first and the old bytes they overwrite are kept, so that a write that fails
// halfway puts the old contents back.
CResult<void> WriteInPlace(const std::string& path, std::string_view content,
                           const struct stat& old) {
  const std::string what = "cannot write " + path;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return SystemError(what, errno);
  const off_t oldSize = old.st_size;
  const off_t newSize = static_cast<off_t>(content.size());
  std::string kept(static_cast<size_t>(std::min(oldSize, newSize)), '\0');
  int error = 0;
  const ssize_t got = pread(fd, kept.data(), kept.size(), 0);
  if (got != static_cast<ssize_t>(kept.size())) {
    error = got < 0 ? errno : EIO;
  } else if (newSize > oldSize) {
    error = posix_fallocate(fd, oldSize, newSize - oldSize);
    if (error == EOPNOTSUPP || error == EINVAL) error = 0;  // no room to take: write all the same
  }
  if (error == 0 && (!WriteAll(fd, content, 0) || ftruncate(fd, newSize) != 0 || fsync(fd) != 0)) {
    error = errno;
    (void)WriteAll(fd, kept, 0);
  }
  if (error != 0) {
    if (ftruncate(fd, oldSize) != 0) {
      // The old bytes are back, but the new length stays; the error below says so all the same.
    }
    (void)fsync(fd);
  }
  close(fd);
  if (error != 0) return SystemError(what, error);
  return {};
}

}  // namespace

CResult<std::string> FinalPathOf(const std::string& path) {
  CResult<std::string> followed = FollowLinks(path);
  if (!followed) return followed.Error();
  const std::string base = BaseNameOf(followed.Value());
  // A name that can only be a folder ("dir/", "..") is resolved whole: the write says so.
  const bool folderName = base.empty() || base == "." || base == "..";
  const std::string folder = folderName ? followed.Value() : DirectoryOf(followed.Value());
  char* resolved = realpath(folder.c_str(), nullptr);
  if (!resolved) return SystemError("cannot write " + path, errno);
  std::string final = resolved;
  std::free(resolved);
  if (folderName) return final;
  return (final == "/" ? "" : final) + "/" + base;
}

CResult<void> WriteFileReplacing(const std::string& path, std::string_view content) {
  CResult<std::string> followed = FollowLinks(path);
  if (!followed) return followed.Error();
  const std::string& target = followed.Value();
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  const bool replacing = exists && S_ISREG(old.st_mode);
  // Only a file is replaced, never a folder, a device or a pipe that a link leads to.
  if (exists && S_ISDIR(old.st_mode)) return SystemError("cannot write " + path, EISDIR);
  if (exists && !replacing)
    return CError{EErrorKind::Io, "cannot write " + path + ": not a regular file", EINVAL};
  if (replacing && !MayWrite(target, old)) return SystemError("cannot write " + path, EACCES);

  RemoveLeftoverTemps(target);
  std::string tempName;
  int fd = CreateTemp(target, tempName, replacing ? 0600 : 0666);
  if (fd < 0) {
    const int error = errno;
    if (replacing && (error == EACCES || error == EPERM)) return WriteInPlace(target, content, old);
    return SystemError("cannot create a new file beside " + path, error);
  }
  if (replacing) TakeOwnerAndMode(fd, old);
  CResult<void> written = WriteAndClose(fd, content, tempName);
  if (written && std::rename(tempName.c_str(), target.c_str()) == 0) {
    SyncDirectory(DirectoryOf(target));
    return {};
  }
  if (written) written = SystemError("cannot put " + tempName + " in the place of " + path, errno);
  unlink(tempName.c_str());
  return written;
}
