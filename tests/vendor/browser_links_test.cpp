/*
 * Checks how product and vendor page addresses are built on a site base, which addresses count as
 * under that base, and which ones a store opens. The first two tests call the address functions
 * directly. The fixture's tests run a CQuoteStore on headless controls whose onOpenAddress hook
 * appends to m_opened, so a test compares the whole list. The search selection is global, so SetUp
 * resets it first.
 */
#include "vendor/browser_links.h"

#include <gtest/gtest.h>

#include "state/quote_store.h"
#include "net/web_client.h"
#include "state/search_state.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "res/resource.h"

TEST(BrowserLinks, AddressesCarryNoUnsafeBytes) {
  const std::string base = "http://shop.example:8080";
  EXPECT_EQ(ProductPageAddress(base, "/product.php?pcode=12&x=1"),
            base + "/product.php?pcode=12&x=1");
  EXPECT_EQ(ProductPageAddress(base, "/a b\"c'<\x01\xB0\xA1"), base + "/a%20b%22c%27%3C%01%B0%A1");
  EXPECT_EQ(ProductPageAddress(base, ""), base);
  EXPECT_EQ(VendorPageAddress(base, "ab_12"),
            base + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=ab_12");
  // The code is a single query value, so &, =, # and / are escaped here, while a product link
  // keeps them as its structure. A raw & would start a second cmd parameter.
  EXPECT_EQ(VendorPageAddress(base, "x&cmd=y#z /"),
            base + "/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=x%26cmd%3Dy%23z%20%2F");
}

TEST(BrowserLinks, OnlyAddressesUnderTheSiteBaseOpen) {
  // The base has no trailing slash, so a matching prefix is not enough: the byte after it must not
  // extend the host, as "." or "@" would.
  const std::string base = "http://shop.example";
  struct {
    std::string address;
    bool open;
  } cases[] = {
      {base, true},
      {base + "/p?x=1", true},
      {base + "?q", true},
      {base + ".evil.example/", false},  // another host
      {base + "@evil.example/", false},  // user name trick
      {base + ":9/", false},             // another port
      {base + "/a b", false},
      {"https://shop.example/", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUnderSiteBase(c.address, base), c.open) << c.address;
  EXPECT_FALSE(IsUnderSiteBase("javascript:x", "javascript:x"));
  EXPECT_TRUE(IsUnderSiteBase("https://a.example/x", "https://a.example"));
}

class BrowserLinksStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSearchState();
    m_store.AttachControls(m_controls, m_ui);
    m_store.SetSiteHost("shop.example");
    m_controls.onOpenAddress = [this](const std::string& a) { m_opened.push_back(a); };
  }

  void ShowVendorRow(const std::string& name) {
    int row = m_controls.ListGetItemCount(IDC_VENDOR_LIST);
    m_controls.ListInsertItem(IDC_VENDOR_LIST, row, name);
  }

  CHeadlessControls m_controls;
  CHeadlessUiThread m_ui;
  CWebClient m_webClient;
  CQuoteStore m_store{m_webClient};
  std::vector<std::string> m_opened;
};

TEST_F(BrowserLinksStore, InfoButtonOpensThePickedProductOnly) {
  m_store.m_strProductLink[kCpu][0] = "/stale";
  m_store.m_strProductLink[kCase][7] = "/product.php?pcode=47";
  m_store.OpenProductPage(kCase);  // no pick yet
  EXPECT_TRUE(m_opened.empty());
  // Three different numbers, so that indexing the links by anything but g_iSelItem would miss slot
  // 7.
  g_iSelIndex[kCase] = 3;
  g_iSelCate[kCase] = 4;
  g_iSelItem[kCase] = 7;
  m_store.OpenProductPage(kCase);
  m_store.OpenProductPage(kCategoryCount);  // no such row
  // Joined to the base, this link would name the host shop.example.evil.example, so nothing more
  // may open.
  m_store.m_strProductLink[kCase][7] = ".evil.example/";
  m_store.OpenProductPage(kCase);
  EXPECT_EQ(m_opened, std::vector<std::string>{"http://shop.example/product.php?pcode=47"});
}

TEST_F(BrowserLinksStore, VendorRowOpensItsPageOnce) {
  OpenSelectedVendorPage(m_store);  // empty list view
  m_store.m_nDBCount = 2;
  // Row 1 shows A while element 1 here is B, so the row must be matched by name. A's first and
  // lowest offer gives a1; a9 in the second list must not open as well.
  m_store.m_vDB[0] = {{"A", "a1", 5}, {"B", "b1", 6}, {"A", "a2", 7}};
  m_store.m_vDB[1] = {{"A", "a9", 5}, {"B", "b9", 6}};
  ShowVendorRow("B");
  ShowVendorRow("A");
  OpenSelectedVendorPage(m_store);  // no row selected
  EXPECT_TRUE(m_opened.empty());
  m_controls.SelectListRow(IDC_VENDOR_LIST, 1);
  OpenSelectedVendorPage(m_store);
  EXPECT_EQ(m_opened, std::vector<std::string>{
                          "http://shop.example/cmpny_info/cmpny_info.php?cmd=intro&cmpny_c=a1"});
}
