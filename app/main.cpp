// pelk: dispatches the command line to the program's commands.
#include <iostream>
#include <string>
#include <vector>

#include "app/dump_commands.h"
#include "app/price_quote_app.h"
#if PELK_WITH_QT
#include "app/run_window.h"
#endif

namespace {

int Usage() {
  std::cerr << "usage: pelk [--site HOST[:PORT]]\n"
               "       pelk --headless [--site HOST[:PORT]] [SCRIPT]\n"
               "       pelk dump-list [--hex] FILE\n"
               "       pelk dump-vendors [--hex] FILE\n";
  return 2;
}

// `pelk [--site HOST[:PORT]]`: the window, on the bundled site unless another is named.
int RunWindowCommand(int argc, char** argv, const std::vector<std::string>& args) {
  std::string site;
  if (!args.empty()) {
    if (args.size() != 2 || args[0] != "--site" || args[1].empty()) return Usage();
    site = args[1];
  }
#if PELK_WITH_QT
  CPriceQuoteApp app;
  if (CResult<void> started = app.InitSite(site); !started) {
    std::cerr << started.Error().reason << '\n';
    return 1;
  }
  return RunWindow(argc, argv, app.SiteHost());
#else
  (void)argc;
  (void)argv;
  std::cerr << "pelk was built without the window (PELK_WITH_QT=OFF); use pelk --headless\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--site") return RunWindowCommand(argc, argv, args);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "--headless") return RunHeadlessCommand(rest, std::cin, std::cout, std::cerr);
  if (args[0] == "dump-list") return RunDumpList(rest, std::cout, std::cerr);
  if (args[0] == "dump-vendors") return RunDumpVendors(rest, std::cout, std::cerr);
  return Usage();
}
