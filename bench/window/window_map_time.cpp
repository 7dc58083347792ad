// Starts a program on an X display and prints how long it took from exec to the first top-level
// window mapped, and the program's resident memory at that moment; then ends the program.
//   window_map_time COMMAND [ARG ...]   prints "ms MILLISECONDS rss KIB"
// DISPLAY must name a display without a window manager (Xvfb), so that the program's own
// window is a child of the root window.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/window/resident_memory.h"

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long ResidentKiBOf(pid_t pid) {
  return ResidentKiBIn(("/proc/" + std::to_string(pid) + "/status").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_map_time COMMAND [ARG ...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "window_map_time: no X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1;
  while (mapped < 0) {
    if (XPending(display) == 0) {
      pollfd x{ConnectionNumber(display), POLLIN, 0};
      poll(&x, 1, 100);
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        std::fprintf(stderr, "window_map_time: %s ended before it showed a window\n", argv[1]);
        return 1;
      }
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) mapped = NowMs();
  }
  const long rss = ResidentKiBOf(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::printf("ms %.2f rss %ld\n", mapped - start, rss);
  XCloseDisplay(display);
  return 0;
}
