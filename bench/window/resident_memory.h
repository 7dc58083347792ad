// The process's resident memory, as the kernel counts it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A field of a /proc/PID/status file ("VmRSS:", "VmHWM:") in KiB; 0 when it cannot be read.
inline long StatusKiBIn(const char* statusPath, const char* field = "VmRSS:") {
  std::FILE* status = std::fopen(statusPath, "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0) kib = std::strtol(line + length, nullptr, 10);
  std::fclose(status);
  return kib;
}
inline long ResidentKiBIn(const char* statusPath) { return StatusKiBIn(statusPath); }

// VmRSS of this process in KiB.
inline long ResidentKiB() { return ResidentKiBIn("/proc/self/status"); }

// "rss NAME KIB" on standard output.
inline void PrintResidentMemory(const char* name) {
  std::printf("rss %s %ld\n", name, ResidentKiB());
  std::fflush(stdout);
}

// "peak NAME KIB" on standard output: the most this process has held resident so far (VmHWM).
inline void PrintPeakMemory(const char* name) {
  std::printf("peak %s %ld\n", name, StatusKiBIn("/proc/self/status", "VmHWM:"));
  std::fflush(stdout);
}
