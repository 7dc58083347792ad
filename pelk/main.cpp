// pelk: dispatches the command line to the program's commands.
#include <algorithm>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/dump_commands.h"
#include "app/history_lines.h"
#include "app/price_quote_app.h"
#include "app/watch_command.h"
#include "net/request_log.h"
#include "platform/text/escaped_field.h"
#if PELK_WITH_QT
#include "notify/desktop_notification.h"
#include "window/run_window.h"
#endif

namespace {

// UsageError prints this on standard error after its message; --help prints it on standard output
// with kHelp after it. A command or option added to the program needs its line here and its
// paragraph in kHelp, since neither text is built from kCommands.
const char kUsage[] =
    "usage: pelk [--site ADDRESS] [--verbose] [--history FILE | --no-history] [QT OPTIONS]\n"
    "       pelk --headless [--site ADDRESS] [--verbose] [--history FILE | --no-history] [SCRIPT]\n"
    "       pelk history [--history FILE] LINK\n"
    "       pelk watch [--site ADDRESS] [--history FILE | --no-history] [--below N] [--drop N]\n"
    "                  [--notify] [LIST]\n"
    "       pelk dump-list [--hex] FILE\n"
    "       pelk dump-vendors [--hex] FILE\n"
    "       pelk --help | --version\n";

// The leading newline sets a blank line between this text and kUsage, which is printed right
// before it.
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
    "  watch           \"가격 알림\": today's prices of the saved list LIST (default save.pelk)\n"
    "                  against its saved ones: \"watch C SAVED NOW NAME\" per product (\"gone C\n"
    "                  NAME\" for one no longer listed), \"total SAVED NOW\", and \"lowest C\n"
    "                  PRICE DATE\" where the history knows a lower price; the list is never\n"
    "                  written. --below N: the target is a total of at most N won; --drop N:\n"
    "                  a total N won below the saved one; --notify: a desktop notification\n"
    "                  when the target is met. Exit status 0 target met (or none given), 1 not\n"
    "                  met, 2 usage, 3 a page did not come whole, 4 the list cannot be read\n"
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
    "Options, Qt's included, and --headless go in any order, before or after the command.\n"
    "\n"
    "Script commands (--headless), one a line; C is a row, numbered from 0 (CPU) down the\n"
    "window; \"#\" starts a comment:\n"
    "  search C, search-all        a row's search button, search every row\n"
    "  find K KEYWORD              find KEYWORD (the rest of the line) in find category K\n"
    "  filter C K, sort S          entry K of row C's filter, entry S of the sort order\n"
    "  pick C P                    product P of row C (0: no pick)\n"
    "  auto-pick [C ...]           the cheapest products that fit every pick: what a\n"
    "                              working PC still needs, or exactly the rows named\n"
    "  minimum C N, budget N       the least row C's product carries (cores, MB, GB,\n"
    "                              inches, W; 0 clears); the most the build may cost\n"
    "  undo                        the picks as they were before the last command that\n"
    "                              changed them\n"
    "  fit-only on|off             later searches list only products that fit the picks\n"
    "  output                      the vendors that sell every picked part\n"
    "  auto-vendor, vendor-option  the check boxes: output after every pick and run; the\n"
    "                              vendor table in the report\n"
    "  delivery-fee N [FROM]       a shop's delivery fee, and the subtotal it is free from\n"
    "  split-option, click-split R the report's table of buying across shops; open the\n"
    "                              page of row R of that plan\n"
    "  click-vendor R, info C      open vendor row R's page, row C's product page\n"
    "  date YYYY-MM-DD             the report's date\n"
    "  save-list, load             save the picks to save.pelk, load them again\n"
    "  report, copy-report         write the quotation report; print it\n"
    "  export markdown|csv FILE    write the quotation as UTF-8 Markdown or CSV\n"
    "  history C                   the price history of row C's pick\n"
    "  show                        print the rows, picks, total, vendors and findings\n"
    "\n"
    "Exit status: 0 done; 1 the bundled site could not be started; 2 a usage error or a bad\n"
    "script line; with --headless, 3 a page the script asked for did not come whole (a site\n"
    "that cannot be reached included), 4 a file it asked for could not be written. When\n"
    "several apply, the highest.\n";

// Brings RunWatchCommand, which takes a notifier as its fourth argument, to the three-parameter
// form that CCommand::run needs. The build decides which notifier it gets.
int WatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
#if PELK_WITH_QT
  return RunWatchCommand(args, out, err, ShowDesktopNotification);
#else
  return RunWatchCommand(args, out, err, {});  // says that there is no notification service
#endif
}

// The commands that the first word of the command line names; the window without one.
struct CCommand {
  // Compared whole and case by case with the first plain word, so neither a prefix nor another
  // spelling selects the command.
  const char* word;
  // Gets the command line without the command word, but with the options that stood before it;
  // what it returns becomes the exit status.
  int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
};
// main searches this table from the top and runs the first match, so each word should stand here
// once.
constexpr CCommand kCommands[] = {
    {"history", RunHistoryCommand},
    {"watch", WatchCommand},
    {"dump-list", RunDumpList},
    {"dump-vendors", RunDumpVendors},
};

// Returns the exit status of a usage error, so that a caller can report and leave in one
// statement. The signature also has to suit RunWindow, which is handed this function.
int UsageError(const std::string& problem) {
  std::cerr << "pelk: " << EscapedField(problem) << '\n' << kUsage;
  return 2;
}

// The words an option of Pelk's or Qt's at args[i] spans (its value included), 0 for a word
// that is none.
size_t OptionWords(const std::vector<std::string>& args, size_t i) {
  // The options of `watch` and `history` are listed too, because the command is not known yet: in
  // `--below 5 watch`, the 5 must not pass for the command. A valued option that is the last word
  // has no value to span and falls through to the tests below.
  for (const char* valued : {"--site", "--history", "--below", "--drop"})
    if (args[i] == valued && i + 1 < args.size()) return 2;
  // Asked before the plain dash test, which would count one word and leave the option's value to
  // be taken for a command.
  if (const size_t qtWords = QtOptionWords(args, i); qtWords > 0) return qtWords;
  // A lone "-" counts as an option here, and an empty word as a plain one.
  return args[i].starts_with('-') ? 1 : 0;
}

// The first word that is neither an option nor an option's value.
std::optional<size_t> FirstPlainWord(const std::vector<std::string>& args) {
  // The step is never 0, since the body returns on such a word; without that the loop would not
  // end. For `--site a:80 watch list`, i goes from 0 to 2, where `watch` spans 0 words, and 2 is
  // returned.
  for (size_t i = 0; i < args.size(); i += OptionWords(args, i))
    if (OptionWords(args, i) == 0) return i;
  return std::nullopt;
}

// Works on its own copy, so the caller's words and the indexes into them stay valid. i must be the
// index of a word: erasing at the end is undefined.
std::vector<std::string> Without(std::vector<std::string> args, size_t i) {
  args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
  return args;
}

// `pelk [--site ADDRESS] [--verbose] [--history FILE | --no-history] [QT OPTIONS]`: the window,
// on the bundled site unless another is named. Qt's options go to Qt with their values, and so
// does any other word of one dash, which Qt takes when it knows it; what Qt leaves is an
// unknown option.
int RunWindowCommand(char* program, const std::vector<std::string>& args) {
  std::string site;
  std::vector<std::string> qtArgs;
  CHistorySetting history;
  for (size_t i = 0; i < args.size(); ++i) {
    // True means that the word was a history option and is dealt with; false leaves it to the
    // tests below.
    CResult<bool> historyOption = ParseHistoryOption(args, i, history);
    if (!historyOption) return UsageError(historyOption.Error().reason);
    if (historyOption.Value()) continue;
    if (args[i] == "--verbose") {
      SetRequestLogOn(true);
    } else if (args[i] == "--site") {
      // The bounds test comes first, as args[i + 1] may be read only when it exists. When --site
      // is given twice, the later address replaces the earlier one.
      if (i + 1 == args.size() || args[i + 1].empty()) return UsageError("--site needs an address");
      site = args[++i];
    } else if (const size_t qtWords = QtOptionWords(args, i); qtWords > 0) {
      for (size_t k = 0; k < qtWords; ++k) qtArgs.push_back(args[i + k]);
      // The loop adds one more itself: for an option of two words at i = 2, both are copied, i
      // becomes 3 and the loop goes on at 4.
      i += qtWords - 1;
    } else if (args[i].size() > 1 && args[i][0] == '-' && args[i][1] != '-') {
      // The size test keeps args[i][1] inside the word and sends a lone "-" to the usage error
      // below.
      qtArgs.push_back(args[i]);
    } else {
      // A plain word that main did not take for a command ends here as well: `--verbose foo` is
      // answered with "unknown option foo".
      return UsageError("unknown option " + args[i]);
    }
  }
#if PELK_WITH_QT
  CPriceQuoteApp app;
  // The site has to be ready before the window opens; on a failure no window appears and the error
  // picks the exit status.
  if (CResult<void> started = app.InitSite(site); !started) {
    std::cerr << "pelk: " << EscapedField(started.Error().reason) << '\n';
    return ExitStatusOf(started.Error());
  }
  // The pointers lead into the strings of qtArgs, so qtArgs must neither change nor go away until
  // RunWindow has returned.
  std::vector<char*> qtArgv{program};
  for (std::string& arg : qtArgs) qtArgv.push_back(arg.data());
  // Counted before the closing null is added, as argc leaves it out: two Qt words give a count of
  // 3 and an array of 4.
  const int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);
  return RunWindow(qtArgc, qtArgv.data(), app, history, UsageError);
#else
  (void)program;
  // Reached only after the options were checked, so a wrong one is still reported by name.
  std::cerr << "pelk was built without the window (PELK_WITH_QT=OFF); use pelk --headless\n";
  return 2;
#endif
}

}  // namespace

// Options go in any order: --help or --version anywhere wins; --headless anywhere runs a
// script; else the first plain word names the command, and the other words are its own.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Looks at every word before any option is parsed, so even `--site --help` shows the help. When
  // both are given, the first one decides.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    }
    if (arg == "--version") {
      // PELK_VERSION must be a string literal, because it is joined to its neighbours at compile
      // time.
      std::cout << "pelk " PELK_VERSION "\n";
      return 0;
    }
  }
  // Tested before the command table, so a command word beside --headless is not run as a command
  // but passed on as an ordinary word. Only the first --headless is taken out.
  if (auto headless = std::ranges::find(args, "--headless"); headless != args.end())
    return RunHeadlessCommand(Without(args, static_cast<size_t>(headless - args.begin())), std::cin,
                              std::cout, std::cerr);
  // Only the command word is removed: `--site h watch l` gives index 2, and `watch` receives
  // `--site h l`.
  if (const std::optional<size_t> word = FirstPlainWord(args)) {
    for (const CCommand& command : kCommands)
      if (args[*word] == command.word)
        return command.run(Without(args, *word), std::cout, std::cerr);
    // A later word may be the value of a dash option that OptionWords counted as one word, so it
    // is not called a command; RunWindowCommand judges it instead.
    if (*word == 0) return UsageError("unknown command " + args[0]);
  }
  return RunWindowCommand(argv[0], args);
}
