/*
 * Holds the shared search tables and, beside them, a cache of the facts and conflict keys read
 * from product texts. A fact is worked out from the entry and spec text when first asked for, then
 * served by category and product index. The cache cannot see a text change, so ForgetProductFacts
 * must be called for a category whose tables are rewritten. It has no lock and relies on the same
 * single-thread rule as the tables.
 */
#include "state/search_state.h"

#include <algorithm>

CCategoryTexts g_strEntryText;
CCategoryTexts g_strProductSpec;
int g_iEntryCate[kCategoryCount][kMaxProducts + 1];
int g_iEntryItem[kCategoryCount][kMaxProducts + 1];
int g_iSelIndex[kCategoryCount];
int g_iSelCate[kCategoryCount];
int g_iSelItem[kCategoryCount];
int g_iPrice[kCategoryCount];
long long g_iTotal;
int g_iSearchFirst;
int g_iSearchEnd;
unsigned char g_bLoadMode;
unsigned char g_bOptionOn[kCategoryCount];
unsigned char g_bOptionHit[kCategoryCount];
std::string g_strOptionText[kCategoryCount];
CRowListing g_rowListing[kCategoryCount];
unsigned char g_bCheckState[kReportOptionCount];
unsigned char g_bCheckFlag[kReportOptionCount];
std::string g_strTrueCompany[kMaxReportVendors];
long long g_iTruePrice[kMaxReportVendors];
CPriceQuoteDlg* g_pDlg;
CQuoteStore* g_pStore;

namespace {
// Entries already at their start-up value are only read: a dialog made at start finds every
// table so, and writing them all again would cost the process pages it does not need yet.
template <typename T, size_t N>
void Clear(T (&table)[N]) {
  for (T& entry : table)
    if (entry != T{}) entry = T{};
}
// Chosen for two-dimensional tables as the more specialised overload; each row then goes to the
// one above.
template <typename T, size_t N, size_t M>
void Clear(T (&table)[N][M]) {
  for (auto& row : table) Clear(row);
}
}  // namespace

namespace {
// Per category, by product index, the facts and keys read so far.
struct CKnownProduct {
  bool known = false;
  CProductFacts facts;
  CConflictKey key;
};
std::vector<CKnownProduct> g_knownProducts[kCategoryCount];

const CKnownProduct& KnownProduct(int category, int item) {
  std::vector<CKnownProduct>& row = g_knownProducts[category];
  const size_t index = static_cast<size_t>(item);
  // Grows by doubling, held to kMaxProducts: asking for item 5 in a row of 4 makes it 8. `item`
  // must therefore lie in 0 .. kMaxProducts - 1. Growing may move the entries, so a reference from
  // ProductFactsOf or ConflictKeyOf must not be kept across a call for a higher item of the same
  // category.
  if (index >= row.size())
    row.resize(std::min<size_t>(std::max(index + 1, 2 * row.size()), kMaxProducts));
  CKnownProduct& product = row[index];
  if (!product.known) {
    product.facts = ProductFacts(category, ProductText(category, item));
    product.key = ConflictKeyFromFacts(category, product.facts);
    product.known = true;
  }
  return product;
}
}  // namespace

const CProductFacts& ProductFactsOf(int category, int item) {
  return KnownProduct(category, item).facts;
}

const CConflictKey& ConflictKeyOf(int category, int item) {
  return KnownProduct(category, item).key;
}

void ForgetProductFacts(int category) {
  // Only the marks go; the entries stay allocated and are overwritten at the next read.
  for (CKnownProduct& product : g_knownProducts[category]) product.known = false;
}

CProductText ProductText(int nCategory, int nItem) {
  return {g_strEntryText[nCategory][nItem], g_strProductSpec[nCategory][nItem]};
}

CPickedSpecs PickedSpecs() {
  CPickedSpecs specs{};
  for (int c = 0; c < kCategoryCount; ++c)
    if (g_iSelIndex[c] > 0) specs[c] = ProductText(g_iSelCate[c], g_iSelItem[c]);
  return specs;
}

void ResetSearchState() {
  g_strEntryText.Clear();
  g_strProductSpec.Clear();
  Clear(g_iEntryCate);
  Clear(g_iEntryItem);
  Clear(g_iSelIndex);
  Clear(g_iSelCate);
  Clear(g_iSelItem);
  Clear(g_iPrice);
  g_iTotal = 0;
  g_iSearchFirst = 0;
  g_iSearchEnd = 0;
  g_bLoadMode = 0;
  Clear(g_bOptionOn);
  Clear(g_bOptionHit);
  Clear(g_strOptionText);
  // CRowListing has no comparison operator, so Clear cannot take this table and each row is
  // assigned afresh.
  for (CRowListing& listing : g_rowListing) listing = CRowListing{};
  for (int c = 0; c < kCategoryCount; ++c) ForgetProductFacts(c);
  Clear(g_bCheckState);
  Clear(g_bCheckFlag);
  Clear(g_strTrueCompany);
  Clear(g_iTruePrice);
  // Only the pointers are dropped, nothing is deleted; a dialog or store set before this call has
  // to be set again.
  g_pDlg = nullptr;
  g_pStore = nullptr;
}
