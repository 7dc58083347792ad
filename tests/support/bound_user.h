// Runs a check as a user whom file modes bind, also when the tests run as root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

constexpr unsigned kNobody = 65534;  // a user and group without privileges

// Runs `body` as a user whom file modes bind: in a child process as "nobody" when the tests run
// as root, whom no mode stops, else right here. True when `body` returned true.
inline bool AsBoundUser(const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  const pid_t pid = fork();
  if (pid == 0) {
    const bool ok =
        setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && body();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}
