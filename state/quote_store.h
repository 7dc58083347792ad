// The search-result store: the web client, the vendor lists of the picked products and the
// product links, with the operations on picks, totals, the saved list, the report and the
// vendor pages. Its operations live beside the subsystem they belong to:
//   state/quote_store.cpp      construction, run state, site settings, whether anything is
//                              picked, the report's copy of the vendor totals
//   app/quote_store_run.cpp    starting a search run
//   vendor/vendor_lists.cpp    the vendor lists of the picked products
//   vendor/browser_links.cpp   OpenProductPage and the site addresses
//   vendor/split_view.cpp      "나눠 사기": the plan of the vendor lists and its delivery terms
//   quote/totals.cpp           picks and the total
//   quote/saved_list.cpp       save.pelk and the price-change check
//   quote/quotation_report.cpp the quotation report
//   quote/report_options.cpp   the check-box options
// A list page is parsed into m_strProductLink's rows by ParseProductList
// (net/product_list_parser.h), which the search worker calls.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/categories.h"
#include "catalogue/category_texts.h"
#include "platform/result/result.h"
#include "state/company_db.h"
#include "state/split_plan.h"

class CControls;
class CPriceQuoteDlg;
class CRunThread;
class CSearchRunHost;
class CUiThread;
class CWebClient;

class CQuoteStore {
 public:
  // `webClient` is the one web client every page is fetched through; it outlives the store.
  explicit CQuoteStore(CWebClient& webClient);
  ~CQuoteStore();
  CQuoteStore(const CQuoteStore&) = delete;
  CQuoteStore& operator=(const CQuoteStore&) = delete;

  // --- start-up and run state
  void SetDialog(CPriceQuoteDlg* dlg);  // g_pDlg := dlg
  // The controls and UI thread the store's operations use.
  void AttachControls(CControls& controls, CUiThread& ui);
  // The thread that search runs go on (the dialog's).
  void AttachRun(CRunThread& run) { m_run = &run; }
  void SetLoadMode(unsigned char loadMode);
  // g_iSearchFirst := first; the run's inputs are read now (the dialog's choices as they
  // stand), then SearchWorker for `host` (the dialog) on the run thread. False, with nothing
  // changed, while a run or comparison is under way.
  bool StartSearch(CSearchRunHost* host, int first);
  // The site: host ("name[:port]") that the worker connects to; the browser's base address is
  // "http://" + host.
  void SetSiteHost(const std::string& host);
  const std::string& GetSiteHost() const { return m_siteHost; }
  std::string GetSiteBase() const { return "http://" + m_siteHost; }

  // --- vendor lists (run on the thread of the vendor comparison; control steps go through
  //     the UI thread)
  void ClearVendorLists();
  // Fails at the first product page that could not be fetched, or came but not whole
  // (NotWhole: net/list_page_end.h), and (Aborted) once the window is closing; the lists then
  // hold the pages before it. An empty page gives an empty list.
  CResult<void> FetchVendorLists();
  std::vector<CompanyDB> GetVendorList(int nList) const;
  int GetDBCount() const { return m_nDBCount; }

  // --- the picks the last vendor comparison was made for (UI thread)
  // The product picked in each row: its link and entry text (its price with it), both empty
  // where the row has no pick.
  struct CPickedProduct {
    std::string link, entry;
    bool operator==(const CPickedProduct&) const = default;
  };
  std::array<CPickedProduct, kCategoryCount> PickedProducts();
  // A comparison reads the picks' vendor lists now: what it finds belongs to these picks.
  void NoteComparedPicks();
  // Whether the picks have changed (a pick, a find, a search, a load, an undo, 자동 견적) since
  // the last comparison read them: its vendor list and plan then belong to other picks, and no
  // output shows them until the next comparison ("다시 출력하세요"). Once changed it stays so,
  // also when the picks come back to what they were. False before any comparison.
  bool IsComparisonStale();
  // The plan as the outputs may show it: none while the comparison is stale.
  const CSplitPlan* CurrentSplitPlan() { return IsComparisonStale() ? nullptr : &m_splitPlan; }

  // --- "나눠 사기" (UI thread): the cheapest purchase of the picks across shops, made from the
  //     vendor lists of the last comparison that read them all, with the delivery terms.
  const CSplitPlan& GetSplitPlan() const { return m_splitPlan; }
  // Keeps a plan made from the vendor lists, naming its parts' rows and products.
  void SetSplitPlan(CSplitPlan plan);
  void ForgetSplitPlan() { m_splitPlan = {}; }
  const CDeliveryTerms& GetDeliveryTerms() const { return m_deliveryTerms; }
  // Takes the terms (each amount held to 0 .. CDeliveryTerms::kMaxAmount) and, when there is
  // a plan, plans again from the vendor lists it was made of.
  void SetDeliveryTerms(const CDeliveryTerms& terms);

  // --- browser (UI thread). Opens nothing for a category without a pick.
  void OpenProductPage(int nCategory);

  // --- picks and total (UI thread)
  void PickProduct(int nCategory, int nComboIndex);
  void UpdateTotal(int nCategory, int nCount);
  void ResetTotal();
  // Whether the total display shows a sum (not "입력 없음", nor nothing yet).
  bool IsTotalShown() const { return m_totalShown; }
  bool IsNothingPicked() const;
  int PickCount() const;  // the categories with a pick
  // The category has no pick any more (a run starts over it): its part price leaves the
  // total, and a total on show is brought up to date.
  void ClearPick(int nCategory);

  // --- saved list (UI thread). Save keeps the old file when the new one cannot be written,
  //     and says why.
  CResult<void> SaveList();
  static const char* SavedListFile();          // "save.pelk", in the current folder
  static const char* PreviousSavedListFile();  // "save.pelk~": the list before the last save
  // How many saved products save.pelk holds (0 when there is none to read).
  int SavedListPickCount();
  // Copies save.pelk, when there is one, to save.pelk~ (replacing it), before a save replaces
  // it. Success when there is none to keep; fails, and says why, when the copy cannot be made.
  CResult<void> KeepPreviousSavedList();
  // Reads save.pelk's lines, one per row, without their line ends (any thread: touches no table);
  // missing and damaged lines read as empty, and so does whatever stands past its first
  // 64 KiB (a saved list is about 1.5 KB). Fails when there is no file to read: none, or one
  // that is no regular file (a folder, a pipe, a device), which is never waited for; and
  // (Aborted) as soon as `isStopping` says so while it reads.
  CResult<void> ReadSavedList(std::string (&lines)[kCategoryCount],
                              const std::function<bool()>& isStopping = {});
  // Marks product nItem of the category (at combo position nItem + 1) and picks it when its
  // name is the saved one; `lines` as ReadSavedList gave them.
  void CheckSavedPrice(int nCategory, int nItem, const std::string (&lines)[kCategoryCount]);

  // --- quotation report (UI thread)
  // Writes the report of the picks; with nothing picked there is nothing to write (and no
  // failure). A report that cannot be written leaves the old file and says why.
  CResult<void> WriteQuotation();
  // The report's text onto the clipboard, also with nothing picked.
  void CopyQuotation();
  std::string GetReportDate();
  // Arrays of kMaxReportVendors entries, or ended earlier by an empty name.
  void SetReportVendors(const std::string* pNames, const long long* pTotals);

  // --- options
  void SetReportOption(int nIndex, unsigned char bValue);

  CControls& Controls() const { return *m_controls; }
  CUiThread& Ui() const { return *m_ui; }

  int m_nDBCount = 0;
  std::vector<CompanyDB> m_vDB[kCategoryCount];
  // The row and the product name (CP949) of each vendor list, as they were when it was read.
  int m_listCategory[kCategoryCount] = {};
  std::string m_listProduct[kCategoryCount];
  CWebClient& m_webClient;
  CCategoryTexts m_strProductLink;

 private:
  CControls* m_controls = nullptr;
  CUiThread* m_ui = nullptr;
  CRunThread* m_run = nullptr;
  std::string m_siteHost;
  CSplitPlan m_splitPlan;
  CDeliveryTerms m_deliveryTerms;
  std::optional<std::array<CPickedProduct, kCategoryCount>> m_comparedPicks;
  bool m_comparisonStale = false;
  bool m_totalShown = false;  // the total display shows a sum, not "입력 없음"
};
