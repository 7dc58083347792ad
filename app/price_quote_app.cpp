#include "app/price_quote_app.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/headless_runner.h"
#include "history/history_recorder.h"
#include "net/request_log.h"
#include "net/site_address.h"
#include "site/price_site.h"

CPriceQuoteApp::CPriceQuoteApp() = default;

CPriceQuoteApp::~CPriceQuoteApp() {
  if (m_site) m_site->Stop();
}

CResult<void> CPriceQuoteApp::InitSite(const std::string& siteOption) {
  std::string given = siteOption, source = "--site";
  if (const char* env = std::getenv("PELK_SITE"); given.empty() && env != nullptr) {
    given = env;
    source = "PELK_SITE";
  }
  if (!given.empty()) {
    CResult<std::string> host = ParseSiteAddress(given);
    if (!host) return CError{EErrorKind::Usage, source + ": " + host.Error().reason};
    m_siteHost = host.Value();
    return {};
  }
  m_site = std::make_unique<CPriceSite>();
  if (!m_site->Start()) {
    m_site.reset();
    return CError{EErrorKind::Io, "the bundled price site could not be started"};
  }
  m_siteHost = m_site->Host();
  return {};
}

CResult<void> CPriceQuoteApp::InitHistory(const CHistorySetting& setting,
                                          std::function<void()> onOff) {
  CResult<std::optional<std::string>> path = HistoryPath(setting);
  if (!path) return path.Error();
  if (path.Value())
    m_history = std::make_unique<CHistoryRecorder>(*path.Value(), CHistoryRecorder::SystemTime,
                                                    5000, std::move(onOff));
  return {};
}

void CPriceQuoteApp::EndHistory() { m_history.reset(); }

CResult<bool> ParseHistoryOption(const std::vector<std::string>& args, size_t& i,
                                 CHistorySetting& setting) {
  if (args[i] == "--no-history") {
    setting.bOff = true;
    return true;
  }
  if (args[i] != "--history") return false;
  if (i + 1 == args.size() || args[i + 1].empty())
    return CError{EErrorKind::Usage, "--history needs a file"};
  setting.file = args[++i];
  return true;
}

int ExitStatusOf(const CError& error) { return error.kind == EErrorKind::Usage ? 2 : 1; }

namespace {

struct CHeadlessArgs {
  std::string site, scriptPath;
  bool bVerbose = false;
  CHistorySetting history;
};

CResult<CHeadlessArgs> ParseHeadlessArgs(const std::vector<std::string>& args) {
  CHeadlessArgs parsed;
  const CError usage{EErrorKind::Usage, "usage: pelk --headless [--site ADDRESS] [--verbose] "
                                        "[--history FILE | --no-history] [SCRIPT]"};
  for (size_t i = 0; i < args.size(); ++i) {
    CResult<bool> history = ParseHistoryOption(args, i, parsed.history);
    if (!history) return usage;
    if (history.Value()) continue;
    if (args[i] == "--site" && i + 1 < args.size() && !args[i + 1].empty()) {
      parsed.site = args[++i];
    } else if (args[i] == "--verbose") {
      parsed.bVerbose = true;
    } else if (parsed.scriptPath.empty() && !args[i].empty() && args[i][0] != '-') {
      parsed.scriptPath = args[i];
    } else {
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
    err << "pelk: " << parsed.Error().reason << '\n';
    return 2;
  }
  if (parsed.Value().bVerbose) SetRequestLogOn(true);
  const std::string& scriptPath = parsed.Value().scriptPath;
  std::ifstream file;
  if (!scriptPath.empty()) {
    errno = 0;
    file.open(scriptPath, std::ios::binary);
    if (!file) {
      const CError why = SystemError("cannot read " + scriptPath, errno != 0 ? errno : EIO);
      err << "pelk: " << why.reason << '\n';
      return 2;
    }
  }
  CPriceQuoteApp app;
  if (CResult<void> site = app.InitSite(parsed.Value().site); !site) {
    err << "pelk: " << site.Error().reason << '\n';
    return ExitStatusOf(site.Error());
  }
  // Without a place for the history the script runs all the same, without recording.
  if (CResult<void> history = app.InitHistory(parsed.Value().history); !history)
    err << "pelk: price history is off: " << history.Error().reason << '\n';
  return RunHeadlessScript(scriptPath.empty() ? in : file, app.SiteHost(), out, err, app.History());
}
