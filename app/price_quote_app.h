// The application object: the start-up settings that every front end shares. Its one setting
// is the price site: `--site ADDRESS`, else the environment variable PELK_SITE, else the
// bundled site, started inside this process on a free loopback port for as long as the
// object lives. An address is HOST[:PORT] or http://HOST[:PORT] with or without a trailing
// slash (net/site_address.h).
#pragma once

#include <memory>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/result/result.h"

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

 private:
  std::unique_ptr<CPriceSite> m_site;
  std::string m_siteHost;
};

// The exit status of a command that failed to start: 2 for a usage error, else 1.
int ExitStatusOf(const CError& error);

// `pelk --headless [--site ADDRESS] [--verbose] [SCRIPT]`: `args` are the arguments after
// --headless. The script is the file SCRIPT, or `in` without one. Returns the exit status: 0;
// 2 for bad usage (a site address that is not one included), an unreadable script or an
// unknown or malformed script line; 3 when a page could not be fetched (RunHeadlessScript); 1
// when the bundled site cannot be started.
int RunHeadlessCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);
