// pelk: dispatches the command line to the program's commands.
#include <iostream>
#include <string>
#include <vector>

#include "app/dump_commands.h"
#include "app/price_quote_app.h"

namespace {

int Usage() {
  std::cerr << "usage: pelk --headless [--site HOST[:PORT]] [SCRIPT]\n"
               "       pelk dump-list [--hex] FILE\n"
               "       pelk dump-vendors [--hex] FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();  // the window goes here: `pelk [--site HOST[:PORT]]`
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "--headless") return RunHeadlessCommand(rest, std::cin, std::cout, std::cerr);
  if (args[0] == "dump-list") return RunDumpList(rest, std::cout, std::cerr);
  if (args[0] == "dump-vendors") return RunDumpVendors(rest, std::cout, std::cerr);
  return Usage();
}
