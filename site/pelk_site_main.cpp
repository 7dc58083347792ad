// pelk-site: the bundled price site on its own, until interrupted.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "site/price_site.h"

namespace {

const char kUsage[] =
    "usage: pelk-site [--port N] [--bind ADDR] [--seed N] [--epoch N] [--latency-ms N]\n"
    "                 [--fault NAME]\n"
    "       pelk-site --help | --version\n";

// The default port is written here as text and set in ParseArguments, so both must change
// together.
const char kHelp[] =
    "\n"
    "Serves the price site bundled with pelk, until interrupted; its index page links to the\n"
    "product lists of every part category.\n"
    "\n"
    "  --port N        port to listen on (default 8949; 0 picks a free one)\n"
    "  --bind ADDR     address to listen on (default 127.0.0.1)\n"
    "  --seed N        catalogue seed (default 1)\n"
    "  --epoch N       price epoch, 0 or more (default 0)\n"
    "  --latency-ms N  delay before every answer (default 0)\n"
    "  --fault NAME    serve with a fault: cut-short, oversized, many-products,\n"
    "                  close-mid-body, redirect, no-answer, after-end or nul-byte\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n";

// from_chars stops at the first character that is not a digit, so ptr == end refuses "80x"; empty
// text, a leading blank or a plus sign fail through ec. When parsing fails, `value` keeps what the
// caller put there; a number outside low..high is stored all the same, though the result is false.
bool ReadNumber(const char* text, long long low, long long high, long long& value) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Fills `options` from the arguments; false (with a message) on a bad one.
bool ParseArguments(int argc, char** argv, CSiteOptions& options, ESiteFault& fault) {
  options.port = 8949;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Help and version end the program where they stand, so a bad argument before them is reported
    // first.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      std::exit(0);
    }
    if (arg == "--version") {
      std::puts("pelk-site " PELK_VERSION);
      std::exit(0);
    }
    // Every option handled from here on takes a value, so its presence is checked once for them
    // all.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "pelk-site: %s needs a value\n%s", arg.c_str(), kUsage);
      return false;
    }
    const char* value = argv[++i];
    long long number = 0;
    bool ok = true;
    if (arg == "--bind") {
      options.bind = value;
    } else if (arg == "--port") {
      // Stored before `ok` is looked at; a refused number goes no further, as main then ends
      // without using the options.
      ok = ReadNumber(value, 0, 65535, number);
      options.port = static_cast<int>(number);
    } else if (arg == "--seed") {
      // The upper bound is 2^32 - 1, so the cast to a 32-bit unsigned loses nothing.
      ok = ReadNumber(value, 0, 4294967295LL, number);
      options.seed = static_cast<unsigned>(number);
    } else if (arg == "--epoch") {
      ok = ReadNumber(value, 0, 100000, number);
      options.epoch = static_cast<int>(number);
    } else if (arg == "--latency-ms") {
      ok = ReadNumber(value, 0, 600000, number);
      options.latencyMs = static_cast<int>(number);
    } else if (arg == "--fault") {
      std::optional<ESiteFault> named = SiteFaultNamed(value);
      if (!named) {
        std::fprintf(stderr, "pelk-site: unknown fault %s; the faults: %s\n", value,
                     SiteFaultNames().c_str());
        return false;
      }
      fault = *named;
    } else {
      std::fprintf(stderr, "pelk-site: unknown option %s\n%s", arg.c_str(), kUsage);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "pelk-site: bad value for %s: %s\n", arg.c_str(), value);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CSiteOptions options;
  ESiteFault fault = ESiteFault::kNone;
  // Exit status 2 means bad arguments, 1 a site that could not listen.
  if (!ParseArguments(argc, argv, options, fault)) return 2;

  // The server's threads inherit this mask, so the signals reach sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Has to come before Start: left unblocked, SIGINT or SIGTERM would end the process by default
  // and Stop would not run.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  CPriceSite site(options);
  site.SetFault(fault);
  if (!site.Start()) {
    std::fprintf(stderr, "pelk-site: cannot listen on %s port %d\n", options.bind.c_str(),
                 options.port);
    return 1;
  }
  // Prints Port() rather than options.port, since with --port 0 the number is known only once the
  // site listens.
  std::printf("pelk-site: serving http://%s:%d/ (seed %u, epoch %d)\n", options.bind.c_str(),
              site.Port(), options.seed, options.epoch);
  if (fault != ESiteFault::kNone)
    std::printf("pelk-site: fault %s\n", std::string(SiteFaultName(fault)).c_str());
  // Into a pipe or a file stdout is fully buffered, so without the flush a reader waiting for the
  // address would get nothing while sigwait blocks.
  std::fflush(stdout);
  int signal = 0;
  sigwait(&signals, &signal);
  site.Stop();
  return 0;
}
