#include <memory>
#include <optional>
#include <string_view>

#include "state/quote_store.h"
#include "state/search_state.h"
#include "catalogue/entry_layout.h"
#include "catalogue/product_page_layout.h"
#include "net/list_page_end.h"
#include "net/request_log.h"
#include "net/web_client.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_thread.h"
#include "res/resource.h"
#include "vendor/vendor_page_parser.h"

namespace {

bool IsList(int nList) { return nList >= 0 && nList < kCategoryCount; }

CError ClosingError() { return {EErrorKind::Aborted, "the window is closing"}; }

std::string ProductNameOf(const std::string& entryText) {
  return entryText.size() > kEntryNameOffset ? entryText.substr(kEntryNameOffset) : std::string();
}

}  // namespace

void CQuoteStore::ClearVendorLists() {
  for (int k = 0; k < m_nDBCount && k < kCategoryCount; ++k)
    std::vector<CompanyDB>().swap(m_vDB[k]);
}

// Runs on the comparison's thread. The pick tables, the progress bar and the lists themselves
// are touched on the user-interface thread only; the fetches and the parsing happen here. The
// product pages are asked for a few ahead and taken in row order, each by its link as the
// browser asks for it. A page that does not come, or does not come whole, ends the fetching:
// without it there is nothing to compare, and a part of it would compare wrongly (the vendors
// behind the cut, and their offers, would be missing). An empty page is a product without
// vendors, as an empty list page is a list without products.
CResult<void> CQuoteStore::FetchVendorLists() {
  std::unique_ptr<char[]> buffer(new char[kPageBufferSize]);
  std::vector<std::string> paths;
  bool goOn = Ui().Invoke([&] {
    NoteComparedPicks();
    m_nDBCount = 0;
    for (int c = 0; c < kCategoryCount; ++c)
      if (g_iSelIndex[c] > 0) {
        m_listCategory[paths.size()] = c;
        m_listProduct[paths.size()] = ProductNameOf(g_strEntryText[g_iSelCate[c]][g_iSelItem[c]]);
        paths.push_back(ProductPagePath(m_strProductLink[g_iSelCate[c]][g_iSelItem[c]]));
      }
    Controls().ProgressSetRange32(IDC_PROGRESS, 0, static_cast<int>(paths.size()));
  });
  if (!goOn) return ClosingError();
  std::unique_ptr<CPageBatch> batch = m_webClient.FetchPages(paths);
  for (size_t p = 0; p < paths.size(); ++p) {
    if (!Ui().Invoke([&] { Controls().ProgressSetPos(IDC_PROGRESS, static_cast<int>(p) + 1); }))
      return ClosingError();
    CResult<int> fetched = batch->Next(buffer.get());
    if (!fetched) {
      LogRequest(ERequest::ProductPage, batch->LastFetch(), 0);
      return fetched.Error();
    }
    std::vector<CompanyDB> list;
    ParseVendorPage(buffer.get(), list);
    const CFetchFacts& facts = batch->LastFetch();
    LogRequest(ERequest::ProductPage, facts, static_cast<int>(list.size()));
    const std::string_view page(buffer.get(), static_cast<size_t>(fetched.Value()));
    if (std::optional<CError> notWhole = ProductPageNotWhole(page, facts.url, facts.cut))
      return *notWhole;
    if (!Ui().Invoke([&] {
          m_vDB[m_nDBCount] = std::move(list);
          ++m_nDBCount;
        }))
      return ClosingError();
  }
  return {};
}

std::vector<CompanyDB> CQuoteStore::GetVendorList(int nList) const {
  if (!IsList(nList)) return {};
  return m_vDB[nList];
}
