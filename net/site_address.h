// The price site's address as a person writes it after --site or in PELK_SITE: "HOST[:PORT]",
// or "http://HOST[:PORT]" with or without a trailing slash. HOST is a name, an IPv4 address or
// a bracketed IPv6 address; PORT a number from 1 to 65535.
#pragma once

#include <string>
#include <string_view>

#include "platform/result/result.h"

// "HOST" or "HOST:PORT": what the web client connects to, and what the browser's addresses
// start with after "http://". Fails (Usage) with a reason that names the text: another scheme,
// a path, a user name, or a port that is not one.
CResult<std::string> ParseSiteAddress(std::string_view text);
