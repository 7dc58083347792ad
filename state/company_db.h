// One vendor's offer for one product, as a product page lists it.
#pragma once

#include <string>

struct CompanyDB {
  std::string strCompanyName;  // the vendor's name as the page writes it (CP949)
  std::string strCompanyAdr;   // the vendor's code on the site (cmpny_c)
  int iPrice = 0;              // the vendor's price in won
};
