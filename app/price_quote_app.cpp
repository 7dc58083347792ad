/*
 * Settles what a run needs before it starts: the price site, the price history and the headless
 * command line. CPriceQuoteApp owns the bundled site and the history recorder, and hands out the
 * host and a plain pointer to the recorder. RunHeadlessCommand shows the order of use: parse the
 * arguments, open the script, call InitSite, then InitHistory, then run the script. A failure of
 * the history alone does not stop it.
 */
#include "app/price_quote_app.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string_view>

#include "app/headless_runner.h"
#include "history/history_recorder.h"
#include "net/request_log.h"
#include "net/site_address.h"
#include "platform/text/escaped_field.h"
#include "site/price_site.h"

// Defined here, where CPriceSite and CHistoryRecorder are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
CPriceQuoteApp::CPriceQuoteApp() = default;

// The site stops first. The members then go in reverse order of declaration, so the recorder ends
// after the site. With a given address there is no site to stop.
CPriceQuoteApp::~CPriceQuoteApp() {
  if (m_site) m_site->Stop();
}

CResult<void> CPriceQuoteApp::InitSite(const std::string& siteOption) {
  std::string given = siteOption, source = "--site";
  // The option wins over the variable. A PELK_SITE that is set but empty counts as not set and
  // leads to the bundled site.
  if (const char* env = std::getenv("PELK_SITE"); given.empty() && env != nullptr) {
    given = env;
    source = "PELK_SITE";
  }
  if (!given.empty()) {
    CResult<std::string> host = ParseSiteAddress(given);
    // Source tells the user whether to correct the option or the environment.
    if (!host) return CError{EErrorKind::Usage, source + ": " + host.Error().reason};
    m_siteHost = host.Value();
    return {};
  }
  m_site = std::make_unique<CPriceSite>();
  if (!m_site->Start()) {
    // Dropped so that the destructor does not stop a site that never started.
    m_site.reset();
    return CError{EErrorKind::Io, "the bundled price site could not be started"};
  }
  // Asked only after Start, because the site runs on a free port that is not fixed beforehand.
  m_siteHost = m_site->Host();
  return {};
}

CResult<void> CPriceQuoteApp::InitHistory(const CHistorySetting& setting,
                                          std::function<void()> onOff) {
  CResult<std::optional<std::string>> path = HistoryPath(setting);
  if (!path) return path.Error();
  // No path and no error means that recording is off: the call succeeds and History() stays null.
  if (path.Value())
    m_history = std::make_unique<CHistoryRecorder>(*path.Value(), CHistoryRecorder::SystemTime,
                                                   5000, std::move(onOff));
  return {};
}

// Pointers taken from History() earlier are dead after this, so whoever holds one must let go of
// it first.
void CPriceQuoteApp::EndHistory() { m_history.reset(); }

// On true, i stands on the last word taken, and the caller's loop steps on from there. On false,
// neither i nor the setting has changed.
CResult<bool> ParseHistoryOption(const std::vector<std::string>& args, size_t& i,
                                 CHistorySetting& setting) {
  if (args[i] == "--no-history") {
    setting.off = true;
    return true;
  }
  if (args[i] != "--history") return false;
  if (i + 1 == args.size() || args[i + 1].empty())
    return CError{EErrorKind::Usage, "--history needs a file"};
  setting.file = args[++i];
  return true;
}

size_t QtOptionWords(const std::vector<std::string>& args, size_t i) {
  // QGuiApplication's and QApplication's options, and those of the X11 platform.
  static constexpr std::string_view kWithValue[] = {"-platform",      "-platformpluginpath",
                                                    "-platformtheme", "-plugin",
                                                    "-qmljsdebugger", "-qwindowgeometry",
                                                    "-qwindowicon",   "-qwindowtitle",
                                                    "-session",       "-style",
                                                    "-stylesheet",    "-display",
                                                    "-geometry",      "-title",
                                                    "-name",          "-visual",
                                                    "-icon"};
  static constexpr std::string_view kWithoutValue[] = {"-reverse", "-nograb",      "-dograb",
                                                       "-sync",    "-widgetcount", "-testability"};
  const std::string_view arg = args[i];
  // Without a "=" the name is the whole word. "-style=fusion" is cut to "-style", and the
  // differing lengths show that the value is already inside, so it spans 1 word; "-style" followed
  // by "fusion" spans 2.
  const std::string_view name = arg.substr(0, arg.find('='));
  if (std::ranges::find(kWithValue, name) != std::end(kWithValue))
    return name.size() == arg.size() && i + 1 < args.size() ? 2 : 1;
  // These options take no value, so "-reverse=1" is not recognised and gives 0.
  if (name.size() == arg.size() && std::ranges::find(kWithoutValue, arg) != std::end(kWithoutValue))
    return 1;
  return 0;
}

int ExitStatusOf(const CError& error) { return error.kind == EErrorKind::Usage ? 2 : 1; }

namespace {

// An empty site leaves the choice to InitSite; an empty scriptPath means that the script comes
// from the input stream.
struct CHeadlessArgs {
  std::string site, scriptPath;
  bool verbose = false;
  CHistorySetting history;
};

CResult<CHeadlessArgs> ParseHeadlessArgs(const std::vector<std::string>& args) {
  CHeadlessArgs parsed;
  const CError usage{EErrorKind::Usage,
                     "usage: pelk --headless [--site ADDRESS] [--verbose] "
                     "[--history FILE | --no-history] [SCRIPT]"};
  for (size_t i = 0; i < args.size(); ++i) {
    CResult<bool> history = ParseHistoryOption(args, i, parsed.history);
    // Every mistake gives the same usage line; the reason from ParseHistoryOption is not passed
    // on.
    if (!history) return usage;
    if (history.Value()) continue;
    if (args[i] == "--site" && i + 1 < args.size() && !args[i + 1].empty()) {
      parsed.site = args[++i];
    } else if (args[i] == "--verbose") {
      parsed.verbose = true;
    } else if (const size_t qtWords = QtOptionWords(args, i); qtWords > 0) {
      // The loop adds the last step itself. In "-platform offscreen s.txt", i moves from 0 to 1
      // here and then to 2, so "offscreen" is not mistaken for the script.
      i += qtWords - 1;  // nothing to do without a window
    } else if (parsed.scriptPath.empty() && !args[i].empty() && args[i][0] != '-') {
      parsed.scriptPath = args[i];
    } else {
      // Reached by a second script name too, since scriptPath is taken by then.
      return usage;
    }
  }
  return parsed;
}

}  // namespace

int RunHeadlessCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  CResult<CHeadlessArgs> parsed = ParseHeadlessArgs(args);
  if (!parsed) {
    err << "pelk: " << EscapedField(parsed.Error().reason) << '\n';
    return 2;
  }
  if (parsed.Value().verbose) SetRequestLogOn(true);
  const std::string& scriptPath = parsed.Value().scriptPath;
  std::ifstream file;
  if (!scriptPath.empty()) {
    // A stream need not set errno when opening fails, so an old value is cleared first and EIO
    // stands in when none was set.
    errno = 0;
    // Opened before the site is settled, so an unreadable script does not start the bundled site
    // for nothing.
    file.open(scriptPath, std::ios::binary);
    if (!file) {
      const CError why = SystemError("cannot read " + scriptPath, errno != 0 ? errno : EIO);
      err << "pelk: " << EscapedField(why.reason) << '\n';
      return 2;
    }
  }
  CPriceQuoteApp app;
  if (CResult<void> site = app.InitSite(parsed.Value().site); !site) {
    err << "pelk: " << EscapedField(site.Error().reason) << '\n';
    return ExitStatusOf(site.Error());
  }
  // Without a place for the history the script runs all the same, without recording.
  if (CResult<void> history = app.InitHistory(parsed.Value().history); !history)
    err << "pelk: price history is off: " << EscapedField(history.Error().reason) << '\n';
  // The script borrows the recorder from app, which is destroyed only after the script has
  // returned; what was handed over is written then.
  return RunHeadlessScript(scriptPath.empty() ? in : file, app.SiteHost(), out, err, app.History());
}
