// The process's resident memory, as the kernel counts it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// VmRSS in KiB from a /proc/PID/status file; 0 when it cannot be read.
inline long ResidentKiBIn(const char* statusPath) {
  std::FILE* status = std::fopen(statusPath, "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kib;
}

// VmRSS of this process in KiB.
inline long ResidentKiB() { return ResidentKiBIn("/proc/self/status"); }

// "rss NAME KIB" on standard output.
inline void PrintResidentMemory(const char* name) {
  std::printf("rss %s %ld\n", name, ResidentKiB());
  std::fflush(stdout);
}
