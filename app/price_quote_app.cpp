#include "app/price_quote_app.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/headless_runner.h"
#include "site/price_site.h"

CPriceQuoteApp::CPriceQuoteApp() = default;

CPriceQuoteApp::~CPriceQuoteApp() {
  if (m_pSite) m_pSite->Stop();
}

bool CPriceQuoteApp::InitSite(const std::string& siteOption, std::string& error) {
  if (!siteOption.empty()) {
    m_strSiteHost = siteOption;
    return true;
  }
  if (const char* env = std::getenv("PELK_SITE"); env != nullptr && *env != '\0') {
    m_strSiteHost = env;
    return true;
  }
  m_pSite = std::make_unique<CPriceSite>();
  if (!m_pSite->Start()) {
    error = "the bundled price site could not be started";
    m_pSite.reset();
    return false;
  }
  m_strSiteHost = m_pSite->Host();
  return true;
}

int RunHeadlessCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  std::string site, scriptPath;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--site" && i + 1 < args.size() && !args[i + 1].empty()) {
      site = args[++i];
    } else if (scriptPath.empty() && !args[i].empty() && args[i][0] != '-') {
      scriptPath = args[i];
    } else {
      err << "usage: pelk --headless [--site HOST[:PORT]] [SCRIPT]\n";
      return 2;
    }
  }
  std::ifstream file;
  if (!scriptPath.empty()) {
    file.open(scriptPath, std::ios::binary);
    if (!file) {
      err << "cannot read " << scriptPath << '\n';
      return 2;
    }
  }
  CPriceQuoteApp app;
  std::string error;
  if (!app.InitSite(site, error)) {
    err << error << '\n';
    return 1;
  }
  return RunHeadlessScript(scriptPath.empty() ? in : file, app.SiteHost(), out, err);
}
