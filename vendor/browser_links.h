// Addresses of the site's pages that the browser opens: a product's page and a vendor's
// information page. Only addresses under the site base are ever handed to the browser, and
// bytes of site data that could change what is opened are percent-encoded.
#pragma once

#include <string>

class CQuoteStore;

// base + ProductPagePath(link) (catalogue/product_page_layout.h).
std::string ProductPageAddress(const std::string& base, const std::string& link);

// base + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" + code, with every byte of the code
// but letters, digits and - . _ ~ percent-encoded.
std::string VendorPageAddress(const std::string& base, const std::string& code);

// An http or https address that is `base` itself or lies under it (a path, query or fragment
// follows it directly).
bool IsUnderSiteBase(const std::string& address, const std::string& base);

// Opens the information page of the vendor with this code (under the site base only).
void OpenVendorPage(CQuoteStore& store, const std::string& code);

// The click on list view 1001: opens the information page of the selected row's vendor, once,
// with the code of its first entry in vendor list 0. No selected row, an empty name or a
// vendor not in list 0 opens nothing. User-interface thread.
void OpenSelectedVendorPage(CQuoteStore& store);
