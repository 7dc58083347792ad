// A request's target ("/path?key=value&...") as the site routes it: the path with its escapes
// decoded, and the query's parameters with their escapes (and '+' for a blank) decoded.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CRequestTarget {
  std::string strPath;
  std::vector<std::pair<std::string, std::string>> params;  // in the order of the query

  // The value of the first parameter named `key`; empty when there is none.
  std::string Param(std::string_view key) const;
};

CRequestTarget ParseRequestTarget(std::string_view target);
