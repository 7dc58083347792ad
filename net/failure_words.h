// Why the site could not be reached, in a sentence for the user: libcurl's error (the code a
// fetch's CError carries) by what it means to someone at the window, not by libcurl's words.
#pragma once

#include <string>

#include "platform/result/result.h"

// A Korean sentence (CP949) for a failed connection or fetch.
std::string ConnectionFailureText(const CError& why);
