// The request log: one line per page request on standard error, switched on by PELK_LOG=1 in
// the environment or by --verbose. Its lines tell a site that cannot be reached from one that
// answers with pages the program no longer reads: the address, the HTTP status or the reason
// of the failure, the bytes, the time taken and the records the page gave.
#pragma once

#include <iosfwd>
#include <string>

struct CFetchFacts;

enum class ERequest {
  Connect,      // reaching the site before a search run
  ListPage,     // a category's product list; records are products
  ProductPage,  // a picked product's page; records are vendors
};

// PELK_LOG=1 (read once, on the first call), or switched by --verbose (and tests).
bool IsRequestLogOn();
void SetRequestLogOn(bool on);
// Where the lines go: standard error, unless a test points them elsewhere (nullptr: back).
void SetRequestLogStream(std::ostream* out);

// The line of one request, with its line end. A list page that arrived with bytes but gave no
// record gets a second line: a warning that the site's page layout may have changed.
std::string RequestLogText(ERequest request, const CFetchFacts& fetch, int records);

// Writes RequestLogText when the log is on. Any thread.
void LogRequest(ERequest request, const CFetchFacts& fetch, int records);
