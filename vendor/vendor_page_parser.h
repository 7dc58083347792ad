// The product page parser: the vendors that sell a product, with their codes and prices.
#pragma once

#include <vector>

#include "state/company_db.h"

// Appends the vendors of the NUL-terminated product page to `list`, in page order.
void ParseVendorPage(const char* page, std::vector<CompanyDB>& list);
