#include "app/price_quote_dlg.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <span>
#include <variant>

#include "app/history_lines.h"
#include "state/search_state.h"
#include "catalogue/categories.h"
#include "catalogue/filter_lists.h"
#include "catalogue/sort_orders.h"
#include "history/history_recorder.h"
#include "net/fit_only_rows.h"
#include "platform/controls/controls.h"
#include "platform/controls/ui_thread.h"
#include "platform/text/cp949.h"
#include "quote/auto_pick.h"
#include "quote/atomic_file.h"
#include "quote/entry_price.h"
#include "quote/quotation_report.h"
#include "res/resource.h"
#include "vendor/browser_links.h"
#include "vendor/split_view.h"
#include "vendor/vendor_comparison.h"

CPriceQuoteDlg::CPriceQuoteDlg(CControls& controls, CUiThread& ui, const std::string& siteHost)
    : m_controls(controls), m_ui(ui), m_run(ui) {
  ResetSearchState();
  m_store.AttachControls(controls, ui);
  m_store.AttachRun(m_run);
  m_run.onBusyChanged = [this](bool busy) {
    EnableRunControls(!busy);
    // A run that has ended may have changed the picks: a search clears those of its
    // categories, a load picks the saved products.
    if (busy) return;
    if (m_undo.IsCommandPending()) m_undo.EndCommand(TakePickSnapshot(m_store));
    KeepPicksIfChanged();
    if (const std::optional<int> found = std::exchange(m_findRows, std::nullopt))
      ShowFoundProductInfo(*found);
    ClearStaleComparison();
    ShowCompatibility();
    ListRowsAgain(m_controls, m_controls.CheckGet(IDC_FIT_ONLY));
    CheckHistory();
  };
  onHistoryOff = [this](const CError& why) {
    m_controls.MessageBox(Cp949("가격 변동 기록을 끕니다. ") +
                          HistoryProblemText(why, m_history ? m_history->Path() : ""));
  };
  // A run's steps clear picks and make them: the marks follow at once.
  m_searchHost.onPicksChanged = [this] {
    ClearStaleComparison();
    ShowCompatibility();
  };
  m_store.SetSiteHost(siteHost);
  g_pStore = &m_store;
}

CPriceQuoteDlg::~CPriceQuoteDlg() {
  DropLookUps();
  OnCancel();
  if (g_pDlg == this) g_pDlg = nullptr;
  if (g_pStore == &m_store) g_pStore = nullptr;
}

bool CPriceQuoteDlg::OnInitDialog() {
  m_controls.ListInsertColumn(IDC_VENDOR_LIST, 0, Cp949("업체명"), CControls::EAlign::Center, 150);
  m_controls.ListInsertColumn(IDC_VENDOR_LIST, 1, Cp949("총가격"), CControls::EAlign::Right, 80);
  m_controls.ListInsertColumn(IDC_SPLIT_LIST, 0, Cp949("업체명"), CControls::EAlign::Center, 78);
  m_controls.ListInsertColumn(IDC_SPLIT_LIST, 1, Cp949("부품"), CControls::EAlign::Left, 114);
  m_controls.ListInsertColumn(IDC_SPLIT_LIST, 2, Cp949("소계"), CControls::EAlign::Right, 62);
  SetDeliveryTerms(m_store.GetDeliveryTerms());
  InitComboBoxes();
  for (int c = 0; c < kCategoryCount; ++c) ShowAutoPickBadge(c);
  return true;
}

namespace {
// What a changed filter or sort order waits for.
std::string SearchInputHint(int comboId) {
  if (comboId == IDC_SORT_COMBO)
    return Cp949("바꾼 정렬은 다음 검색부터 적용됩니다. 줄의 검색 단추나 전체 검색을 누르십시오.");
  return Cp949("바꾼 필터는 다음 검색부터 적용됩니다. 이 줄의 검색 단추나 전체 검색을 누르십시오.");
}

// Why a file could not be used, in a sentence.
std::string FileFailureText(const CError& why) {
  switch (why.kind) {
    case EErrorKind::NotFound: return Cp949("그런 파일이나 폴더가 없습니다.");
    case EErrorKind::Permission: return Cp949("그 파일이나 폴더에 쓰거나 읽을 권한이 없습니다.");
    default: return Cp949("파일을 쓰거나 읽지 못했습니다 (") + Cp949FromUtf8(why.reason) + ")";
  }
}

// Saving fewer picks over a list that holds more asks first.
std::string SaveOverMoreQuestion(int picked, int saved) {
  if (picked == 0) return Cp949("고른 제품이 없습니다. 저장된 목록을 빈 목록으로 바꿀까요?");
  return Cp949("고른 제품(") + std::to_string(picked) + Cp949("개)이 저장된 목록의 제품(") +
         std::to_string(saved) + Cp949("개)보다 적습니다. 저장된 목록을 바꿀까요?");
}

void FillCombo(CControls& controls, int id, const std::vector<std::string>& entries) {
  controls.ComboResetContent(id);
  for (const std::string& entry : entries) controls.ComboAddString(id, entry);
  controls.ComboSetCurSel(id, 0);
}
}  // namespace

void CPriceQuoteDlg::InitComboBoxes() {
  m_store.SetDialog(this);
  FillCombo(m_controls, IDC_FIND_CATEGORY, FindCategoryEntries());
  FillCombo(m_controls, IDC_SORT_COMBO, SortEntries());
  for (int c = 0; c < kCategoryCount; ++c)
    FillCombo(m_controls, g_iOptionComboID[c], FilterList(c));
}

void CPriceQuoteDlg::ResetFilterCombos() {
  for (int id : g_iOptionComboID) m_controls.ComboSetCurSel(id, 0);
}

bool CPriceQuoteDlg::IsRefusedWhileBusy(int id, EControlEvent event) const {
  if (event == EControlEvent::Clicked)
    return id == IDOK || id == IDC_SEARCH_ALL || id == IDC_FIND || id == IDC_LOAD_LIST ||
           id == IDC_AUTO_PICK || id == ID_UNDO || CategoryOfSearchButton(id) >= 0;
  if (event == EControlEvent::SelChange) return CategoryOfProductCombo(id) >= 0;
  if (event == EControlEvent::Click) return id == IDC_VENDOR_LIST || id == IDC_SPLIT_LIST;
  return false;
}

void CPriceQuoteDlg::EnableRunControls(bool enabled) {
  for (int id : {IDOK, IDC_SEARCH_ALL, IDC_FIND, IDC_LOAD_LIST, IDC_AUTO_PICK, IDC_VENDOR_LIST,
                 IDC_SPLIT_LIST})
    m_controls.EnableControl(id, enabled);
  for (int c = 0; c < kCategoryCount; ++c) {
    m_controls.EnableControl(g_searchButtonID[c], enabled);
    m_controls.EnableControl(g_iProductComboID[c], enabled);
  }
}

// Every command may change the picks (a pick, a search, a find, a load, and whatever comes
// later): the picks before it are kept as a step to take back when, once it has ended, they
// changed. A command that started a run ends with the run.
bool CPriceQuoteDlg::OnControlEvent(int id, EControlEvent event) {
  // Browsing a product list by the arrow keys picks at every step: the run is one undo step.
  const int browse = event == EControlEvent::SelStep && CategoryOfProductCombo(id) >= 0 ? id : 0;
  if (event == EControlEvent::SelStep) event = EControlEvent::SelChange;
  if (IsStopping()) return false;
  if (IsBusy() && IsRefusedWhileBusy(id, event)) return false;
  if (id == ID_UNDO && event == EControlEvent::Clicked) {
    OnUndo();
    KeepPicksIfChanged();
    if (!IsBusy()) ClearStaleComparison();
    return true;
  }
  const bool watched = !IsBusy();
  if (watched) m_undo.BeginCommand(TakePickSnapshot(m_store), browse);
  const bool handled = DispatchControlEvent(id, event);
  if (watched && !IsBusy() && !IsStopping()) {
    m_undo.EndCommand(TakePickSnapshot(m_store));
    KeepPicksIfChanged();
    ClearStaleComparison();
  }
  return handled;
}

// A command, or a run's step, may have changed the picks. Once they differ from those of the
// last vendor comparison, its vendor list and its plan leave the window, which says "다시
// 출력하세요" in their place, until the next comparison. (A comparison under way shows its own.)
void CPriceQuoteDlg::ClearStaleComparison() {
  if (!m_store.IsComparisonStale()) return;
  m_controls.ListDeleteAllItems(IDC_VENDOR_LIST);
  ShowSplitPlan(m_store);
}

bool CPriceQuoteDlg::DispatchControlEvent(int id, EControlEvent event) {
  switch (event) {
    case EControlEvent::Clicked: break;
    case EControlEvent::SelChange:
    case EControlEvent::SelStep: {
      int c = CategoryOfProductCombo(id);
      if (c >= 0) {
        OnProductSelChange(id, c);
        return true;
      }
      if (id == IDC_SORT_COMBO || std::find(g_iOptionComboID.begin(), g_iOptionComboID.end(), id) !=
                                      g_iOptionComboID.end()) {
        OnSearchInputChange(id);
        return true;
      }
      return id == IDC_PRODUCT_INFO;  // nothing to do
    }
    case EControlEvent::DateTimeChange:
      return id == IDC_REPORT_DATE;  // the report reads the date when it is written
    case EControlEvent::ItemChanged: return id == IDC_VENDOR_LIST || id == IDC_SPLIT_LIST;
    case EControlEvent::Click:
      if (id == IDC_SPLIT_LIST) {
        OpenSelectedSplitShopPage(m_store);
        return true;
      }
      if (id != IDC_VENDOR_LIST) return false;
      OnNMClickList1();
      return true;
    case EControlEvent::EditChanged:
      if (id != IDC_DELIVERY_FEE && id != IDC_FREE_DELIVERY) return false;
      OnDeliveryTermsChange();
      return true;
  }
  switch (id) {
    case IDOK: OnBnClickedOk(); return true;
    case IDCANCEL:
      OnCancel();
      if (onClose) onClose();
      return true;
    case IDC_SEARCH_ALL: OnSearchAll(); return true;
    case IDC_SAVE_LIST: OnSaveList(); return true;
    case IDC_LOAD_LIST: OnLoadList(); return true;
    case IDC_SAVE_QUOTATION: OnSaveQuotation(); return true;
    case ID_COPY_QUOTATION: m_store.CopyQuotation(); return true;
    case IDC_VENDOR_OPTION: OnVendorOption(); return true;
    case IDC_AUTO_VENDOR: OnAutoVendorOption(); return true;
    case IDC_SPLIT_OPTION: OnSplitOption(); return true;
    case IDC_FIT_ONLY: OnFitOnly(); return true;
    case IDC_FIND: OnFind(); return true;
    case IDC_AUTO_PICK: OnAutoPick(); return true;
    default: break;
  }
  if (int c = CategoryOfInfoButton(id); c >= 0) {
    m_store.OpenProductPage(c);
    return true;
  }
  if (int c = CategoryOfSearchButton(id); c >= 0) {
    OnSearchCategory(c);
    return true;
  }
  return false;
}

void CPriceQuoteDlg::OnSearchCategory(int nCategory) {
  if (!CanStartWork()) return;
  m_bFindMode = 0;
  m_store.SetLoadMode(0);
  StartSearchRun(nCategory);
}

void CPriceQuoteDlg::OnSearchAll() {
  if (!CanStartWork()) return;
  m_store.ResetTotal();
  m_bFindMode = 0;
  StartSearchRun(-1);
}

void CPriceQuoteDlg::OnFind() {
  if (!CanStartWork()) return;
  // A find in every row searches every row again, and every pick goes with it.
  const int k = m_controls.ComboGetCurSel(IDC_FIND_CATEGORY);
  if (const int picked = m_store.PickCount();
      k <= 0 && picked > 0 &&
      !m_controls.AskYesNo(Cp949("모든 줄에서 찾으면 고른 제품 ") + std::to_string(picked) +
                           Cp949("개가 바뀝니다. 찾을까요?")))
    return;
  m_store.ResetTotal();
  std::string keyword = m_controls.EditGetText(IDC_KEYWORD);
  size_t length = std::min(keyword.size(), sizeof m_szFindKeyword - 1);
  std::memcpy(m_szFindKeyword, keyword.data(), length);
  m_szFindKeyword[length] = '\0';
  m_bFindMode = 1;
  StartSearchRun(k - 1);
  if (IsBusy()) m_findRows = k - 1;
}

// The product information shows the product the find picked last, in row order, or nothing
// when it picked none: never a product of before the find.
void CPriceQuoteDlg::ShowFoundProductInfo(int findRow) {
  const bool all = findRow < 0 || findRow >= kCategoryCount;
  std::string spec;
  for (int c = all ? 0 : findRow; c < (all ? kCategoryCount : findRow + 1); ++c)
    if (g_iSelIndex[c] > 0) spec = g_strProductSpec[g_iSelCate[c]][g_iSelItem[c]];
  m_controls.ComboResetContent(IDC_PRODUCT_INFO);
  m_controls.ComboAddString(IDC_PRODUCT_INFO, spec);
  m_controls.ComboSetCurSel(IDC_PRODUCT_INFO, 0);
}

void CPriceQuoteDlg::OnLoadList() {
  if (!CanStartWork()) return;
  ResetFilterCombos();
  m_store.ResetTotal();
  // A load lists every product as found: an earlier find's keyword must not pick among them.
  m_bFindMode = 0;
  // Without a list to load there is no run, and the user learns why.
  std::string lines[kCategoryCount];
  if (CResult<void> read = m_store.ReadSavedList(lines); !read) {
    m_controls.MessageBox(Cp949("불러올 목록이 없습니다: ") + CQuoteStore::SavedListFile(),
                          Cp949("원인: ") + FileFailureText(read.Error()));
    m_notWritten.push_back(read.Error());
    return;
  }
  m_store.SetLoadMode(1);
  StartSearchRun(-1);
}

// The run reads the filters of its rows and the sort order now: their hints go.
void CPriceQuoteDlg::StartSearchRun(int first) {
  if (!m_store.StartSearch(&m_searchHost, first)) return;
  const bool all = first < 0 || first >= kCategoryCount;
  for (int c = all ? 0 : first; c < (all ? kCategoryCount : first + 1); ++c) {
    m_appliedFilter[c] = m_controls.ComboGetCurSel(g_iOptionComboID[c]);
    ShowSearchInputHint(g_iOptionComboID[c], m_appliedFilter[c]);
  }
  m_appliedSort = m_controls.ComboGetCurSel(IDC_SORT_COMBO);
  ShowSearchInputHint(IDC_SORT_COMBO, m_appliedSort);
}

void CPriceQuoteDlg::OnSearchInputChange(int comboId) {
  const auto filter = std::find(g_iOptionComboID.begin(), g_iOptionComboID.end(), comboId);
  const int applied = comboId == IDC_SORT_COMBO
                          ? m_appliedSort
                          : m_appliedFilter[filter - g_iOptionComboID.begin()];
  ShowSearchInputHint(comboId, applied);
  if (m_controls.ComboGetCurSel(comboId) != applied)
    m_controls.ShowNotice(comboId, SearchInputHint(comboId));
}

// A tooltip on the combo while its choice is not the one the last search read.
void CPriceQuoteDlg::ShowSearchInputHint(int comboId, int applied) {
  const bool pending = m_controls.ComboGetCurSel(comboId) != applied;
  m_controls.ComboSetMark(comboId, CControls::EMark::None,
                          pending ? SearchInputHint(comboId) : std::string());
}

void CPriceQuoteDlg::OnSaveList() {
  const int savedCount = m_store.SavedListPickCount(), pickedCount = m_store.PickCount();
  if (pickedCount < savedCount &&
      !m_controls.AskYesNo(SaveOverMoreQuestion(pickedCount, savedCount)))
    return;
  // The list it replaces stays beside it: a save that was not meant can be taken back by hand.
  if (CResult<void> kept = m_store.KeepPreviousSavedList(); !kept)
    m_controls.MessageBox(Cp949("이전 목록을 ") + CQuoteStore::PreviousSavedListFile() +
                              Cp949("로 남겨 두지 못했습니다."),
                          Cp949("원인: ") + Cp949FromUtf8(kept.Error().reason));
  CResult<void> saved = m_store.SaveList();
  SayIfNotSaved(saved);
  if (saved)
    SayWritten(IDC_SAVE_LIST, CQuoteStore::SavedListFile(), Cp949("목록을 저장했습니다: "));
}

void CPriceQuoteDlg::OnSaveQuotation() {
  if (m_store.IsNothingPicked()) return;  // no report to write, and nothing to say
  CResult<void> written = m_store.WriteQuotation();
  SayIfNotSaved(written);
  if (written)
    SayWritten(IDC_SAVE_QUOTATION, QuotationFileName(m_store.GetReportDate()),
               Cp949("견적서를 저장했습니다: "));
}

namespace {
// The plan of the last comparison that read every vendor list, when it buys every part.
void AddSplitPurchase(const CSplitPlan& plan, CExportQuotation& quotation) {
  if (!plan.IsPlanned()) return;
  for (const CSplitPart& part : plan.parts)
    quotation.split.push_back({part.nCategory, plan.shops[part.shop].name, part.iPrice});
  for (const CSplitShop& shop : plan.shops) quotation.splitFees.push_back({shop.name, shop.fee});
  quotation.splitTotal = plan.total;
  quotation.splitShops = static_cast<int>(plan.shops.size());
}
}  // namespace

// The vendors and the plan of the last comparison only while they belong to the picks.
CExportQuotation CPriceQuoteDlg::QuotationToExport() {
  CExportQuotation quotation = QuotationOfPicks(m_store.GetReportDate());
  quotation.findings = m_findings;
  if (const CSplitPlan* plan = m_store.CurrentSplitPlan())
    AddSplitPurchase(*plan, quotation);
  else
    quotation.vendors.clear();
  return quotation;
}

namespace {
// The question before a file by that name is replaced: a name that leads elsewhere (a symbolic
// link, also one to a file that is not there yet) names the file it leads to.
std::string ReplaceQuestion(const std::string& path, const std::string& final, bool finalExists) {
  std::error_code error;
  const std::filesystem::path typed = std::filesystem::absolute(path, error).lexically_normal();
  std::string question = Cp949FromUtf8(path) + Cp949(" 파일이 이미 있습니다");
  if (error || typed != final)
    question += Cp949(" (링크가 가리키는 파일: ") + Cp949FromUtf8(final) +
                (finalExists ? "" : Cp949(", 아직 없음")) + ")";
  return question + Cp949(". 바꿀까요?");
}
}  // namespace

// The name is followed to the file it leads to before anything is asked, and that file is the
// one written and named: a link does not carry the export elsewhere unseen.
void CPriceQuoteDlg::OnExport(EExportFormat format, const std::string& path) {
  CResult<std::string> final = FinalPathOf(path);
  if (!final) {
    SayIfNotSaved(final.Error());
    return;
  }
  const std::string& file = final.Value();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) {
    SayIfNotSaved(
        CError{EErrorKind::Io, "cannot write " + path + ": " + file + " is a folder", EISDIR});
    return;
  }
  const bool exists = std::filesystem::exists(status);
  const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
  if ((exists || link) && !m_controls.AskYesNo(ReplaceQuestion(path, file, exists))) return;
  CResult<void> written = WriteFileReplacing(file, ExportTextOf(format, QuotationToExport()));
  SayIfNotSaved(written);
  if (written) SayWritten(ID_EXPORT, file, Cp949("견적서를 내보냈습니다: "), IDC_SAVE_QUOTATION);
}

// `what` (CP949) and the full path, in a notice at the command's button (or at `noticeAt`, for
// a command of the menu); the path is kept as the file system spells it.
void CPriceQuoteDlg::SayWritten(int commandId, const std::string& fileName, const std::string& what,
                                int noticeAt) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(fileName, error);
  std::string shown = error ? fileName : path.string();
  m_controls.ShowNotice(noticeAt != 0 ? noticeAt : commandId, what + Cp949FromUtf8(shown));
  m_written.push_back({commandId, std::move(shown)});
}

// The user learns that a file was not written and why; the list of files not written keeps the
// system's words.
void CPriceQuoteDlg::SayIfNotSaved(const CResult<void>& saved) {
  if (saved) return;
  m_controls.MessageBox(Cp949("파일을 저장할 수 없습니다."),
                        Cp949("원인: ") + FileFailureText(saved.Error()));
  m_notWritten.push_back(saved.Error());
}

void CPriceQuoteDlg::OnProductSelChange(int comboId, int nCategory) {
  int p = m_controls.ComboGetCurSel(comboId);
  if (p < 0) return;
  m_store.PickProduct(nCategory, p);
  OnPicksMade();
}

void CPriceQuoteDlg::OnPicksMade() {
  ShowCompatibility();
  if (m_controls.CheckGet(IDC_FIT_ONLY)) ListRowsAgain(m_controls, true);
  if (g_bCheckState[kAutoVendor] == 1) OnBnClickedOk();
}

// A run under way reads the box when it lists a row, and the rows follow it when it ends.
void CPriceQuoteDlg::OnFitOnly() {
  if (IsBusy()) return;
  ListRowsAgain(m_controls, m_controls.CheckGet(IDC_FIT_ONLY));
}

void CPriceQuoteDlg::OnAutoPick() {
  if (!CanStartWork()) return;
  CAutoPickRequest request;
  for (int c = 0; c < kCategoryCount; ++c) {
    request.rows[c] = m_autoPickRows[c];
    request.listed[c] = std::max(0, m_controls.ComboGetCount(g_iProductComboID[c]) - 1);
    request.minimum[c] = m_minimums[c];
  }
  request.budget = m_budget;
  CAutoPickPlan plan = PlanAutoPick(request);
  if (const CAutoPickRefusal* refusal = std::get_if<CAutoPickRefusal>(&plan)) {
    m_controls.MessageBox(refusal->text, refusal->detail);
    return;
  }
  const CAutoPickDone& done = std::get<CAutoPickDone>(plan);
  bool picked = false;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (done.picks[c] <= 0) continue;
    m_controls.ComboSetCurSel(g_iProductComboID[c], done.picks[c]);
    m_store.PickProduct(c, done.picks[c]);
    picked = true;
  }
  if (!picked) return;
  OnPicksMade();
  if (!done.acceptedNotes.empty()) {
    std::string notes;
    for (const std::string& note : done.acceptedNotes) notes += (notes.empty() ? "" : "\n") + note;
    m_controls.MessageBox(
        Cp949("주의 없이 맞출 수 있는 견적이 없어 주의가 있는 가장 싼 견적을 골랐습니다"), notes);
  }
}

void CPriceQuoteDlg::SetAutoPickRow(int nCategory, EAutoPickRow row) {
  if (nCategory < 0 || nCategory >= kCategoryCount) return;
  m_autoPickRows[nCategory] = row;
  ShowAutoPickBadge(nCategory);
}

void CPriceQuoteDlg::SetMinimum(int nCategory, int minimum) {
  if (nCategory < 0 || nCategory >= kCategoryCount || !HasMinimum(nCategory)) return;
  m_minimums[nCategory] = std::max(0, minimum);
  ShowAutoPickBadge(nCategory);
}

// The row's minimum, then whether 자동 견적 takes it in or leaves it out.
void CPriceQuoteDlg::ShowAutoPickBadge(int nCategory) {
  std::string badge =
      m_minimums[nCategory] > 0 ? MinimumText(nCategory, m_minimums[nCategory]) : "";
  const EAutoPickRow row = m_autoPickRows[nCategory];
  if (row != EAutoPickRow::Needed) {
    if (!badge.empty()) badge += "  ";
    badge += Cp949(row == EAutoPickRow::In ? "자동 견적 포함" : "자동 견적 제외");
  }
  m_controls.ComboSetBadge(g_iProductComboID[nCategory], badge);
}

namespace {
CControls::EMark MarkOf(ERuleKind kind) {
  return kind == ERuleKind::Conflict ? CControls::EMark::Conflict : CControls::EMark::Note;
}
}  // namespace

void CPriceQuoteDlg::ShowCompatibility() {
  const CPickedSpecs picked = PickedSpecs();
  m_findings = CheckCompatibility(picked);
  m_buildFindings = CheckBuild(picked);
  CControls::EMark marks[kCategoryCount] = {};  // EMark::None
  std::string tooltips[kCategoryCount];
  for (const CCompatibilityFinding& finding : m_findings) {
    // A remark on one product names its row as both of the pair: it marks that row once.
    const int rows[] = {finding.firstCategory, finding.secondCategory};
    const int rowCount = rows[0] == rows[1] ? 1 : 2;
    for (int c : std::span(rows, rowCount)) {
      marks[c] = std::max(marks[c], MarkOf(finding.kind));  // None < Note < Conflict
      if (!tooltips[c].empty()) tooltips[c] += '\n';
      tooltips[c] += finding.text;
    }
  }
  // What the build lacks or buys twice marks its rows as a note does.
  for (const CBuildFinding& finding : m_buildFindings)
    for (int c : finding.rows) {
      marks[c] = std::max(marks[c], CControls::EMark::Note);
      if (!tooltips[c].empty()) tooltips[c] += '\n';
      tooltips[c] += finding.text;
    }
  for (int c = 0; c < kCategoryCount; ++c) {
    m_shownMarks[c] = {static_cast<int>(marks[c]), tooltips[c]};
    m_controls.ComboSetMark(g_iProductComboID[c], marks[c], tooltips[c]);
  }
  LookUpLowestPicks();
}

void CPriceQuoteDlg::LookUpLowestPicks() {
  const int round = ++m_lookUpRound;
  if (!m_history) return;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (g_iSelIndex[c] <= 0) continue;
    const int price = EntryTextPrice(g_strEntryText[g_iSelCate[c]][g_iSelItem[c]]);
    LookUpPickHistory(c, [this, c, price, round](CResult<std::optional<CProductHistory>> history) {
      // A history that cannot be read marks nothing.
      if (round != m_lookUpRound || !history || !history.Value() ||
          !IsLowestSeen(*history.Value(), price))
        return;
      CShownMark& shown = m_shownMarks[c];
      shown.tooltip += (shown.tooltip.empty() ? "" : "\n") + Cp949("최근 최저가");
      m_controls.ComboSetMark(g_iProductComboID[c], static_cast<CControls::EMark>(shown.mark),
                              shown.tooltip);
    });
  }
}

void CPriceQuoteDlg::LookUpPickHistory(int nCategory, CHistoryShown shown) {
  if (!m_history || nCategory < 0 || nCategory >= kCategoryCount || g_iSelIndex[nCategory] <= 0) {
    shown(PickHistory(nCategory));
    return;
  }
  const std::string& link = m_store.m_strProductLink[g_iSelCate[nCategory]][g_iSelItem[nCategory]];
  std::weak_ptr<bool> alive = m_alive;
  CUiThread& ui = m_ui;
  m_history->LookUp(link, [alive, &ui, shown = std::move(shown)](
                              CResult<std::optional<CProductHistory>> history) {
    auto step = [alive, shown, history = std::move(history)] {
      if (!alive.expired()) shown(history);
    };
    (void)ui.BeginInvoke(std::move(step));  // not waited for: the window goes on meanwhile
  });
}

void CPriceQuoteDlg::DropLookUps() {
  if (m_history) m_history->CancelLookUps();
  m_alive = std::make_shared<bool>(true);  // steps handed over already find the old one gone
}

void CPriceQuoteDlg::AttachHistory(CHistoryRecorder* history) {
  DropLookUps();
  m_history = history;
  m_searchHost.AttachHistory(history);
}

CResult<std::optional<CProductHistory>> CPriceQuoteDlg::PickHistory(int nCategory) {
  if (!m_history) return CError{EErrorKind::NotFound, "price history is off"};
  if (nCategory < 0 || nCategory >= kCategoryCount || g_iSelIndex[nCategory] <= 0)
    return std::optional<CProductHistory>();
  return m_history->History(m_store.m_strProductLink[g_iSelCate[nCategory]][g_iSelItem[nCategory]]);
}

void CPriceQuoteDlg::CheckHistory() {
  if (!m_history) return;
  if (std::optional<CError> why = m_history->TakeFailure(); why && onHistoryOff) onHistoryOff(*why);
}

void CPriceQuoteDlg::OnBnClickedOk() {
  if (!CanStartWork() || m_store.IsNothingPicked()) return;
  StartWorker([this] { m_searchHost.RunVendorComparison(); });
}

void CPriceQuoteDlg::OnNMClickList1() { OpenSelectedVendorPage(m_store); }

void CPriceQuoteDlg::OnVendorOption() {
  g_bCheckState[kVendorTable] = g_bCheckState[kVendorTable] == 1 ? 0 : 1;
  m_store.SetReportOption(kVendorTable, g_bCheckState[kVendorTable]);
}

void CPriceQuoteDlg::OnAutoVendorOption() {
  g_bCheckState[kAutoVendor] = g_bCheckState[kAutoVendor] == 1 ? 0 : 1;
  m_store.SetReportOption(kAutoVendor, g_bCheckState[kAutoVendor]);
}

void CPriceQuoteDlg::OnSplitOption() {
  g_bCheckState[kSplitTable] = g_bCheckState[kSplitTable] == 1 ? 0 : 1;
  m_store.SetReportOption(kSplitTable, g_bCheckState[kSplitTable]);
}

namespace {

// An amount as an edit holds it: digits alone (none: 0), held to the largest amount taken.
std::optional<int> AmountOf(const std::string& text) {
  if (text.size() > 9 ||
      !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  return text.empty() ? 0 : std::min(std::stoi(text), CDeliveryTerms::kMaxAmount);
}

}  // namespace

void CPriceQuoteDlg::OnDeliveryTermsChange() {
  std::optional<int> fee = AmountOf(m_controls.EditGetText(IDC_DELIVERY_FEE));
  std::optional<int> freeFrom = AmountOf(m_controls.EditGetText(IDC_FREE_DELIVERY));
  CDeliveryTerms terms = m_store.GetDeliveryTerms();
  if (fee) terms.fee = *fee;
  if (freeFrom) terms.freeFrom = *freeFrom;
  const bool changed = !(terms == m_store.GetDeliveryTerms());
  SetDeliveryTerms(terms);
  if (changed && onDeliveryTermsChanged) onDeliveryTermsChanged(m_store.GetDeliveryTerms());
}

void CPriceQuoteDlg::SetDeliveryTerms(const CDeliveryTerms& terms) {
  m_store.SetDeliveryTerms(terms);
  const CDeliveryTerms& kept = m_store.GetDeliveryTerms();
  m_controls.EditSetText(IDC_DELIVERY_FEE, std::to_string(kept.fee));
  m_controls.EditSetText(IDC_FREE_DELIVERY, kept.freeFrom > 0 ? std::to_string(kept.freeFrom) : "");
  ShowSplitPlan(m_store);
}

void CPriceQuoteDlg::OnUndo() {
  std::optional<CPickSnapshot> last = m_undo.TakeLast();
  if (!last) return;
  const std::vector<int> notListed = RestorePickSnapshot(m_store, *last);
  ShowCompatibility();
  if (!notListed.empty()) {
    std::string rows;
    for (int c : notListed) rows += (rows.empty() ? "" : ", ") + CategoryName(c);
    m_controls.MessageBox(Cp949("지금 목록에 없는 제품은 되돌리지 못해 그 줄을 비워 두었습니다: ") +
                          rows);
  }
  if (g_bCheckState[kAutoVendor] == 1) OnBnClickedOk();
}

void CPriceQuoteDlg::OnCancel() {
  m_run.Stop([this] { m_store.m_webClient.Abort(); });
}
