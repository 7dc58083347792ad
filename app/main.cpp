// pelk: dispatches the command line to the program's commands.
#include <iostream>
#include <string>
#include <vector>

#include "app/dump_commands.h"
#include "app/history_lines.h"
#include "app/price_quote_app.h"
#include "net/request_log.h"
#if PELK_WITH_QT
#include "app/run_window.h"
#endif

namespace {

// Goes to standard error after a problem, and to standard output ahead of kHelp.
const char kUsage[] =
    "usage: pelk [--site ADDRESS] [--verbose] [--history FILE | --no-history] [QT OPTIONS]\n"
    "       pelk --headless [--site ADDRESS] [--verbose] [--history FILE | --no-history] [SCRIPT]\n"
    "       pelk history [--history FILE] LINK\n"
    "       pelk dump-list [--hex] FILE\n"
    "       pelk dump-vendors [--hex] FILE\n"
    "       pelk --help | --version\n";

// Begins with an empty line because it is printed straight after kUsage.
const char kHelp[] =
    "\n"
    "Puts together the cheapest quotation for a PC built from parts, from the product lists of\n"
    "a Korean price-comparison site.\n"
    "\n"
    "  (no command)    open the window\n"
    "  --headless      run the window's commands from SCRIPT (or standard input) without a\n"
    "                  display and print what the window would show\n"
    "  history         print the stored price changes of the product at LINK (stored form\n"
    "                  /price_info.php?pcode=N, site-relative ./price_info.php?pcode=N, or\n"
    "                  the full address): \"history C DATE PRICE VENDORS\" per change, then\n"
    "                  \"lowest C PRICE DATE\"\n"
    "  dump-list       print the product records the program reads in a saved list page\n"
    "  dump-vendors    print the vendor records the program reads in a saved product page\n"
    "\n"
    "  --site ADDRESS  the price site, HOST[:PORT] or http://HOST[:PORT]/; without it the\n"
    "                  environment variable PELK_SITE, else the bundled site, started inside\n"
    "                  the program\n"
    "  --history FILE  the price history to record runs into and read from; without it the\n"
    "                  environment variable PELK_HISTORY, else\n"
    "                  $XDG_DATA_HOME/pelk/prices.sqlite3 (~/.local/share/pelk/)\n"
    "  --no-history    record nothing\n"
    "  --verbose       one line per page request on standard error, as PELK_LOG=1 does\n"
    "  --hex           print every text field as the hex of its CP949 bytes\n"
    "  -style NAME, -platform NAME, -display DISPLAY, ...\n"
    "                  Qt's own options, for the window (the window keeps its own look unless\n"
    "                  -style names another)\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 done; 1 the bundled site could not be started; 2 a usage error or a bad\n"
    "script line; with --headless, 3 a page the script asked for did not come whole (a site\n"
    "that cannot be reached included), 4 a file it asked for could not be written. When\n"
    "several apply, the highest.\n";

// Returns the exit status, so that callers can report and leave in one statement. RunWindow gets
// this function too, for problems found after Qt has started on its options.
int UsageError(const std::string& problem) {
  std::cerr << "pelk: " << problem << '\n' << kUsage;
  return 2;
}

// Qt's own options (-style, -platform, -display, ...) have one dash; ours have two.
bool IsQtOption(const std::string& arg) {
  // A lone "-" is too short to count, and "--site" fails on its second dash.
  return arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && arg != "-h";
}

// `pelk [--site ADDRESS] [--verbose] [--history FILE | --no-history] [QT OPTIONS]`: the window, on the bundled site unless
// another is named. Qt's options go to Qt with the word after them, which Qt takes when it is
// the option's value; what Qt leaves is an unknown option.
int RunWindowCommand(char* program, const std::vector<std::string>& args) {
  // Stays empty without --site, which lets InitSite fall back to PELK_SITE or the bundled site.
  std::string site;
  std::vector<std::string> qtArgs;
  CHistorySetting history;
  for (size_t i = 0; i < args.size(); ++i) {
    // The history options get the first look at every word. For "--history FILE" the call moves i
    // onto FILE, and the loop's own step then passes it.
    CResult<bool> historyOption = ParseHistoryOption(args, i, history);
    if (!historyOption) return UsageError(historyOption.Error().reason);
    if (historyOption.Value()) continue;
    if (args[i] == "--verbose") {
      // Takes effect at once, before the site is settled below.
      SetRequestLogOn(true);
    } else if (args[i] == "--site") {
      // The test for the last word comes first, so that args[i + 1] is not read past the end.
      if (i + 1 == args.size() || args[i + 1].empty()) return UsageError("--site needs an address");
      site = args[++i];
    } else if (IsQtOption(args[i])) {
      qtArgs.push_back(args[i]);
      // No table of Qt's options is consulted here: "-style fusion" passes on both words, while in
      // "-style --verbose" the second word keeps its own meaning for this loop.
      if (i + 1 < args.size() && !args[i + 1].starts_with('-')) qtArgs.push_back(args[++i]);
    } else {
      return UsageError("unknown option " + args[i]);
    }
  }
#if PELK_WITH_QT
  // Lives in this frame until RunWindow returns, so a bundled site keeps running for as long as
  // the window needs it.
  CPriceQuoteApp app;
  // Settled before Qt starts: a bad address (status 2) or a site that does not start (status 1) is
  // reported without a window.
  if (CResult<void> started = app.InitSite(site); !started) {
    std::cerr << "pelk: " << started.Error().reason << '\n';
    return ExitStatusOf(started.Error());
  }
  // Qt wants a writable argv. These pointers lead into the strings of qtArgs, so qtArgs must not
  // be changed or resized from here on.
  std::vector<char*> qtArgv{program};
  for (std::string& arg : qtArgs) qtArgv.push_back(arg.data());
  // Counted before the closing null is added: "-style fusion" gives a count of 3 and an array of 4
  // pointers.
  const int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);
  return RunWindow(qtArgc, qtArgv.data(), app, history, UsageError);
#else
  (void)program;
  // The options have been parsed by now, so a mistake in them is reported first in this build as
  // well.
  std::cerr << "pelk was built without the window (PELK_WITH_QT=OFF); use pelk --headless\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // An empty command stands for a call without arguments and opens the window further down. Only
  // this first word is compared with the command names.
  const std::string command = args.empty() ? "" : args[0];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (command == "--version") {
    // PELK_VERSION must be a string literal: the compiler joins it to its neighbours.
    std::cout << "pelk " PELK_VERSION "\n";
    return 0;
  }
  // The negation counts as 0 or 1: one word is skipped when there is one, and an empty list is not
  // stepped past its end.
  const std::vector<std::string> rest(args.begin() + !args.empty(), args.end());
  if (command == "--headless") return RunHeadlessCommand(rest, std::cin, std::cout, std::cerr);
  if (command == "history") return RunHistoryCommand(rest, std::cout, std::cerr);
  if (command == "dump-list") return RunDumpList(rest, std::cout, std::cerr);
  if (command == "dump-vendors") return RunDumpVendors(rest, std::cout, std::cerr);
  // A first word with a dash that matched nothing above is an option of the window, so args goes
  // along whole. The other commands get rest, without their own name.
  if (command.empty() || command[0] == '-') return RunWindowCommand(argv[0], args);
  return UsageError("unknown command " + command);
}
