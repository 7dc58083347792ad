/*
 * Builds product and vendor page addresses from the site base and stored data, and has the store's
 * controls open them. Both routes end in OpenSiteAddress, which silently drops an address that
 * IsUnderSiteBase refuses. The click on a vendor row first turns the row's name back into a vendor
 * code, then joins the vendor route.
 */
#include "vendor/browser_links.h"

#include <string_view>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "catalogue/product_page_layout.h"
#include "platform/controls/controls.h"
#include "platform/text/hex_encoding.h"
#include "res/resource.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

void OpenSiteAddress(CQuoteStore& store, const std::string& address) {
  if (IsUnderSiteBase(address, store.GetSiteBase())) store.Controls().OpenAddress(address);
}

}  // namespace

std::string ProductPageAddress(const std::string& base, const std::string& link) {
  return base + ProductPagePath(link);
}

std::string VendorPageAddress(const std::string& base, const std::string& code) {
  return base + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=" +
         HexEncoded(code, EHexForm::kAddress,
                    [](unsigned char ch) { return !IsUnreservedInAddress(ch); });
}

bool IsUnderSiteBase(const std::string& address, const std::string& base) {
  if (!StartsWith(base, "http://") && !StartsWith(base, "https://")) return false;
  // The search starts past the scheme's own slashes, so the base must end with its host or port;
  // even one trailing slash makes every address fail.
  if (base.find_first_of("/?#@\\", base.find("//") + 2) != std::string::npos) return false;
  if (!StartsWith(address, base)) return false;
  if (address.size() == base.size()) return true;
  // A matching prefix is not enough: with a base ending in "site.com", an address going on as
  // "site.com.other" has '.' here and is refused.
  char next = address[base.size()];
  if (next != '/' && next != '?' && next != '#') return false;
  for (unsigned char ch : address)
    if (IsUnsafeInAddress(ch)) return false;
  return true;
}

void CQuoteStore::OpenProductPage(int nCategory) {
  // The range test must come first, as nCategory indexes the selection arrays.
  if (nCategory < 0 || nCategory >= kCategoryCount || g_iSelIndex[nCategory] <= 0) return;
  const std::string& strComInfo = m_strProductLink[g_iSelCate[nCategory]][g_iSelItem[nCategory]];
  OpenSiteAddress(*this, ProductPageAddress(GetSiteBase(), strComInfo));
}

void OpenVendorPage(CQuoteStore& store, const std::string& code) {
  OpenSiteAddress(store, VendorPageAddress(store.GetSiteBase(), code));
}

void OpenSelectedVendorPage(CQuoteStore& store) {
  CControls& controls = store.Controls();
  int row = controls.ListGetFirstSelected(IDC_VENDOR_LIST);
  if (row < 0) return;
  std::string strItem = controls.ListGetItemText(IDC_VENDOR_LIST, row, 0);
  // Vendor list 0 is read only when GetDBCount is at least 1.
  if (strItem.empty() || store.GetDBCount() < 1) return;
  for (const CompanyDB& entry : store.GetVendorList(0)) {
    if (entry.strCompanyName == strItem) {
      OpenVendorPage(store, entry.strCompanyAdr);
      return;
    }
  }
}
