#include "net/search_worker.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/price_quote_dlg.h"
#include "app/quote_store.h"
#include "app/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/sort_orders.h"
#include "net/web_client.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_thread.h"
#include "platform/text/cp949.h"
#include "res/resource.h"
#include "vendor/vendor_comparison.h"

const std::string& FillingStatusLine() {
  static const std::string line = std::string(35, ' ') + K("☆ 검색 .... ☆");
  return line;
}

const std::string& DoneStatusLine() {
  static const std::string line = std::string(35, ' ') + K("★ 검색 완료 ★");
  return line;
}

const std::string& NotFoundStatusLine() {
  static const std::string line = std::string(32, ' ') + K("☆ 찾지 못하였습니다 ☆");
  return line;
}

std::string RemoveBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char byte : text)
    if (byte != ' ') result += byte;
  return result;
}

namespace {
char FoldCase(char byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }
}  // namespace

bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword) {
  if (blankFreeKeyword.empty()) return false;
  std::string text = RemoveBlanks(entryText);
  std::string keyword(blankFreeKeyword);
  std::transform(text.begin(), text.end(), text.begin(), FoldCase);
  std::transform(keyword.begin(), keyword.end(), keyword.begin(), FoldCase);
  return text.find(keyword) != std::string::npos;
}

bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter) {
  constexpr int kFieldsTested = 8;
  // A filter value that holds "/" itself ("인텔(소켓603/604)") is cut apart by the field split
  // like the spec text is, so it matches that many consecutive fields.
  const int span = 1 + static_cast<int>(std::count(blankFreeFilter.begin(),
                                                   blankFreeFilter.end(), '/'));
  std::string fields[kFieldsTested];
  size_t start = 0;
  for (int field = 0; field < kFieldsTested && start <= specText.size(); ++field) {
    size_t end = std::min(specText.find('/', start), specText.size());
    fields[field] = RemoveBlanks(specText.substr(start, end - start));
    start = end + 1;
  }
  for (int first = 0; first + span <= kFieldsTested; ++first) {
    std::string joined = fields[first];
    for (int k = first + 1; k < first + span; ++k) joined += '/' + fields[k];
    if (joined == blankFreeFilter) return true;
  }
  return false;
}

namespace {

// Products handed to the user-interface thread in one step while a combo fills: large enough
// that a search over all categories needs few hand-overs, small enough that the progress bar
// visibly moves on a long list.
constexpr int kProductsPerStep = 500;

// One category's list page, parsed, with the filter and keyword outcome of each product.
struct CParsedPage {
  int count = 0;
  std::vector<std::string> links, entries, specs;
  std::vector<bool> passes, matches;
};

// The pages of runs, kept from run to run: two, so that the next category's page is fetched
// and parsed while the last one's is handed over. Their strings keep their memory, and a
// category's texts swapped out of the tables are reused by the next parse instead of being
// freed. Only one run is under way at a time.
struct CRunPages {
  std::unique_ptr<char[]> pText = std::make_unique_for_overwrite<char[]>(kPageBufferSize);
  CParsedPage parsed[2];

  CRunPages() {
    for (CParsedPage& page : parsed) {
      page.links.resize(kMaxProducts);
      page.entries.resize(kMaxProducts);
      page.specs.resize(kMaxProducts);
    }
  }
};

CRunPages& RunPages() {
  static CRunPages pages;
  return pages;
}

class CSearchRun {
 public:
  CSearchRun(CPriceQuoteDlg& dlg, CQuoteStore& store)
      : m_dlg(dlg), m_store(store), m_controls(store.Controls()), m_ui(store.Ui()) {}

  // A category is handed over without waiting for it: the next page is fetched and parsed
  // meanwhile, and the hand-over is waited for before the next one. Run returns only once
  // nothing it handed over is pending.
  void Run() {
    if (!Prepare()) return;
    bool bGoOn = true;
    for (int c = m_iFirst; bGoOn && c < m_iEnd; ++c) {
      CParsedPage& page = m_pages.parsed[c % 2];
      FetchAndParse(c, page);
      bGoOn = AwaitShown() && ShowCategory(c, page);
    }
    bGoOn = AwaitShown() && bGoOn;
    if (bGoOn) RunVendorComparisonIfAsked();
  }

 private:
  // A step on the user-interface thread; false when the dialog is closing (nothing ran).
  bool Step(const std::function<void()>& step) {
    return !m_dlg.IsStopping() && m_ui.Invoke(step);
  }

  // A step handed over without waiting; false (nothing handed over) when the dialog is closing.
  bool BeginStep(std::function<void()> step) {
    if (m_dlg.IsStopping()) return false;
    m_shown = m_ui.BeginInvoke(std::move(step));
    return true;
  }

  // Waits for the step BeginStep handed over, if any; false when it was dropped.
  bool AwaitShown() { return !m_shown.IsPending() || m_ui.EndInvoke(m_shown); }

  // Steps 1 to 6 of a run: saved list, connection, sort and filter choices, range. The load
  // flag is read here: the load command set it before this thread started, and no command can
  // change it while the run lasts. The last step also shows the first category's filling line.
  bool Prepare() {
    m_bLoad = g_bLoadMode != 0;
    if (m_bLoad && !m_store.ReadSavedList(m_strFindBuf)) return false;
    if (!m_store.m_webClient.Connect(m_store.GetSiteHost())) {
      Step([&] { m_controls.MessageBox(K("홈페이지에 연결할 수 없습니다.")); });
      return false;
    }
    return Step([&] {
      ReadChoicesAndRange();
      ShowFilling(m_iFirst);
    });
  }

  void ReadChoicesAndRange() {
    m_iSort = m_controls.ComboGetCurSel(IDC_SORT_COMBO);
    if (g_iSearchFirst >= 0) {
      g_iSearchEnd = g_iSearchFirst + 1;
    } else {
      g_iSearchFirst = 0;
      g_iSearchEnd = kCategoryCount;
      for (int c = 0; c < kCategoryCount; ++c) m_controls.ComboResetContent(g_iProductComboID[c]);
    }
    m_iFirst = g_iSearchFirst;
    m_iEnd = g_iSearchEnd;
    // No command can change the find mode or the keyword while a run is under way.
    m_bFind = m_dlg.IsFindMode();
    m_strKeyword = RemoveBlanks(m_dlg.GetFindKeyword());
    for (int c = m_iFirst; c < m_iEnd; ++c) {
      int k = m_controls.ComboGetCurSel(g_iOptionComboID[c]);
      g_strOptionText[c] = m_controls.ComboGetLBText(g_iOptionComboID[c], k);
      g_bOptionOn[c] = k > 0 ? 1 : 0;
      g_bOptionHit[c] = 0;
      m_bFilterOn[c] = g_bOptionOn[c] != 0;
      m_filter[c] = RemoveBlanks(g_strOptionText[c]);
      // The category starts the run with no pick, so its old price leaves the total too.
      m_store.ClearPick(c);
    }
  }

  // On this thread: touches no shared table and no control, and not the page the last
  // category's hand-over works on. Nothing is fetched once the dialog is closing.
  void FetchAndParse(int c, CParsedPage& page) {
    char* pText = m_pages.pText.get();
    pText[0] = '\0';
    if (!m_dlg.IsStopping()) m_store.m_webClient.GetPage(ListPagePath(c, m_iSort), pText);
    page.count = m_store.ParseProductList(pText, page.links.data(), page.entries.data(),
                                          page.specs.data());
    TestProducts(c, page);
  }

  // The category's turn begins: its combo shows the filling line while its page is fetched.
  void ShowFilling(int c) {
    int id = g_iProductComboID[c];
    m_controls.ComboResetContent(id);
    m_controls.ComboAddString(id, FillingStatusLine());
    m_controls.ComboSetCurSel(id, 0);
  }

  // The parsed products go to the tables and the combo in steps of kProductsPerStep; the last
  // step ends the category and begins the next one's turn, and is not waited for. Few
  // hand-overs: a category of up to kProductsPerStep products takes one.
  bool ShowCategory(int c, CParsedPage& page) {
    const bool bNext = c + 1 < m_iEnd;
    for (int first = 0;; first += kProductsPerStep) {
      const int last = std::min(page.count, first + kProductsPerStep);
      auto addProducts = [this, c, &page, first, last] {
        if (first == 0) {
          TakeTables(c, page);
          m_nListed = 0;
        }
        AddProducts(c, page, first, last);
      };
      if (last < page.count) {
        if (!Step(addProducts)) return false;
        continue;
      }
      return BeginStep([this, c, &page, bNext, addProducts] {
        addProducts();
        EndCategory(c, page.count);
        if (bNext)
          ShowFilling(c + 1);
        else
          m_bAutoVendor = g_bCheckFlag[1] != 0;
      });
    }
  }

  // The parsed records become the category's product tables. Swapped, not copied: the old
  // texts go back to the page, whose next parse reuses their memory.
  void TakeTables(int c, CParsedPage& page) {
    for (int j = 0; j < page.count; ++j) {
      m_store.m_strProductLink[c][j].swap(page.links[j]);
      g_strEntryText[c][j].swap(page.entries[j]);
      g_strProductSpec[c][j].swap(page.specs[j]);
    }
    if (page.count == 0) g_strProductSpec[c][0] = page.specs[0];  // what the parser left
    m_controls.ProgressSetRange32(IDC_PROGRESS, 0, page.count);
  }

  // Filter and keyword tests, on the parsed texts before they are handed over.
  void TestProducts(int c, CParsedPage& page) {
    page.passes.assign(page.count, true);
    page.matches.assign(page.count, false);
    for (int j = 0; j < page.count; ++j) {
      if (m_bFilterOn[c]) page.passes[j] = PassesFilter(page.specs[j], m_filter[c]);
      if (m_bFind) page.matches[j] = MatchesKeyword(page.entries[j], m_strKeyword);
    }
  }

  // Products [first, last) of the page: listed when they pass the filter; a listed keyword
  // match becomes the pick at its combo position; in a load run each is checked against the
  // saved list.
  void AddProducts(int c, const CParsedPage& page, int first, int last) {
    int id = g_iProductComboID[c];
    int& n = m_nListed;
    for (int j = first; j < last; ++j) {
      if (page.passes[j]) {
        m_controls.ComboAddString(id, g_strEntryText[c][j]);
        ++n;
        g_iEntryCate[c][n] = c;
        g_iEntryItem[c][n] = j;
        if (page.matches[j]) {
          g_iSelIndex[c] = n;
          g_iSelCate[c] = c;
          g_iSelItem[c] = j;
        }
      }
      if (m_bLoad) m_store.CheckSavedPrice(c, j, m_strFindBuf);
    }
    if (last > first) m_controls.ProgressSetPos(IDC_PROGRESS, last - 1);
  }

  void EndCategory(int c, int count) {
    int id = g_iProductComboID[c];
    if (g_iSelIndex[c] > 0) {
      m_store.UpdateTotal(c, count);
      m_controls.ComboSetCurSel(id, g_iSelIndex[c]);
      m_controls.ComboDeleteString(id, 0);
      m_controls.ComboInsertString(id, 0, DoneStatusLine());
    } else {
      m_controls.ComboDeleteString(id, 0);
      m_controls.ComboInsertString(id, 0, m_bFind ? NotFoundStatusLine() : DoneStatusLine());
      m_controls.ComboSetCurSel(id, 0);
    }
  }

  void RunVendorComparisonIfAsked() {
    if (m_bAutoVendor) RunVendorComparison(m_store);
  }

  CPriceQuoteDlg& m_dlg;
  CQuoteStore& m_store;
  CControls& m_controls;
  CUiThread& m_ui;
  CRunPages& m_pages = RunPages();
  CUiThread::CPendingStep m_shown;  // the last category's hand-over, while it is pending
  int m_nListed = 0;                // products listed so far in the category being shown
  std::string m_strFindBuf[kCategoryCount];
  bool m_bFilterOn[kCategoryCount] = {};
  std::string m_filter[kCategoryCount];
  std::string m_strKeyword;
  int m_iSort = 0;
  int m_iFirst = 0, m_iEnd = 0;
  bool m_bLoad = false;
  bool m_bFind = false;
  bool m_bAutoVendor = false;  // the automatic vendor output, read at the end of the last category
};

}  // namespace

unsigned int SearchWorker(void*) {
  CSearchRun run(*g_pDlg, *g_pStore);
  run.Run();
  return 0;
}

void EndSearchRun() { g_bLoadMode = 0; }
