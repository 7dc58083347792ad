// The faults the bundled site can be switched into, one at a time: for tests, and for anyone
// who wants to see how the program takes a site that misbehaves (`pelk-site --fault NAME`).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class ESiteFault {
  kNone,
  kCutShort,      // every page is sent complete but ends halfway, in the middle of a row
  kOversized,     // pages grow past 999,999 bytes: list pages' products continue past that
                  // point, product pages' vendor tables stand behind it
  kManyProducts,  // list pages hold 2,100 products
  kCloseMidBody,  // the connection is closed after half of the announced body
  kRedirect,      // every request is redirected (302) to the same page under "/moved"
  kNoAnswer,      // requests are read and never answered, until the fault is lifted or Stop
  kAfterEnd,      // every page is whole, with a comment and a script after its </html>
  kNulByte,       // every page holds a NUL byte at the start of a line past its middle
};

// The number of products on a list page under kManyProducts.
constexpr int kSiteManyProducts = 2100;

// The fault's name on the command line ("cut-short", ...); "none" for kNone.
std::string_view SiteFaultName(ESiteFault fault);

// The fault of that name, kNone excepted; nothing for any other name.
std::optional<ESiteFault> SiteFaultNamed(std::string_view name);

// Every fault's name, kNone excepted, separated by ", ".
std::string SiteFaultNames();
