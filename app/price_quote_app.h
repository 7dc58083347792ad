// The application object: the start-up settings that every front end shares. Its one setting
// is the price site: `--site ADDRESS`, else the environment variable PELK_SITE, else the
// bundled site, started inside this process on a free loopback port for as long as the
// object lives. An address is HOST[:PORT] or http://HOST[:PORT] with or without a trailing
// slash (net/site_address.h).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "history/history_location.h"
#include "platform/result/result.h"

class CHistoryRecorder;
class CPriceSite;

class CPriceQuoteApp {
 public:
  CPriceQuoteApp();
  ~CPriceQuoteApp();  // stops the bundled site
  CPriceQuoteApp(const CPriceQuoteApp&) = delete;
  CPriceQuoteApp& operator=(const CPriceQuoteApp&) = delete;

  // Settles the site host from `siteOption` (the --site value, "" when not given), else from
  // PELK_SITE, else by starting the bundled site. Fails (Usage) when the address given is not
  // one, naming it and where it came from, or (Io) when the bundled site cannot be started.
  CResult<void> InitSite(const std::string& siteOption);
  const std::string& SiteHost() const { return m_siteHost; }

  // Starts recording runs into the price history that `setting` names (history/
  // history_location.h), unless it is off. `onOff` runs on the recording thread when recording
  // turns off. Fails, with recording off, when there is no place for the file.
  CResult<void> InitHistory(const CHistorySetting& setting, std::function<void()> onOff = {});
  CHistoryRecorder* History() const { return m_history.get(); }
  // Writes what was handed over and stops recording.
  void EndHistory();

 private:
  std::unique_ptr<CHistoryRecorder> m_history;  // ends last: it writes what was handed over
  std::unique_ptr<CPriceSite> m_site;
  std::string m_siteHost;
};

// How many words Qt's own option at args[i] spans (-style NAME, -platform NAME, -reverse, ...):
// 2 for one that takes the next word as its value (unless written -option=VALUE, or last), 1
// for one that takes none, 0 when args[i] is not one of Qt's options.
size_t QtOptionWords(const std::vector<std::string>& args, size_t i);

// The exit status of a command that failed to start: 2 for a usage error, else 1.
int ExitStatusOf(const CError& error);

// Takes `--history FILE` and `--no-history` out of `args` at position i (advancing i); false
// when args[i] is neither. Fails (Usage) for --history without a file.
CResult<bool> ParseHistoryOption(const std::vector<std::string>& args, size_t& i,
                                 CHistorySetting& setting);

// `pelk --headless [--site ADDRESS] [--verbose] [--history FILE | --no-history] [SCRIPT]`:
// `args` are the arguments beside --headless, in any order; Qt's options among them are taken
// and have nothing to do. The script is the file SCRIPT, or `in` without one. Returns the exit
// status: 0; 2 for bad usage (a site address that is not one included), an unreadable script or an
// unknown or malformed script line; 3 when a page could not be fetched (RunHeadlessScript); 1
// when the bundled site cannot be started.
int RunHeadlessCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);
