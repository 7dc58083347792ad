// One vendor's offer for one product, as a product page lists it.
#pragma once

#include <string>

// The most won a page's price reads as: more digits read as this. Fourteen such prices and
// their delivery fees still add up exactly in 64 bits, with room to spare.
constexpr long long kMaxPrice = 999'999'999'999'999;

struct CompanyDB {
  std::string strCompanyName;  // the vendor's name as the page writes it (CP949)
  std::string strCompanyAdr;   // the vendor's code on the site (cmpny_c)
  long long iPrice = 0;        // the vendor's price in won, 0 .. kMaxPrice
};
