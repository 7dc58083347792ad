#include "app/headless_runner.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/history_lines.h"
#include "app/price_quote_dlg.h"
#include "catalogue/build_needs.h"
#include "catalogue/categories.h"
#include "history/history_recorder.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"
#include "platform/result/result.h"
#include "platform/text/cp949.h"
#include "platform/text/escaped_field.h"
#include "quote/build_check.h"
#include "res/resource.h"
#include "vendor/split_view.h"

namespace {

CError BadLine(std::string reason) { return {EErrorKind::Usage, std::move(reason)}; }

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A printed field of CP949 text from the site or a file: UTF-8, escaped, so one line stays one
// record.
std::string Field(const std::string& cp949) { return EscapedField(Utf8FromCp949(cp949)); }

// The line without its comment and its line end.
std::string StripComment(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
      line.erase(i);
      break;
    }
  return line;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::optional<int> ParseInt(const std::string& word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The largest minimum a row takes: more than any product of any row carries.
constexpr int kMaxMinimum = 1000000;

// Exactly YYYY-MM-DD: four digits, two and two, each part with all its digits, no sign.
std::optional<CDate> ParseDate(const std::string& word) {
  static const char kForm[] = "dddd-dd-dd";
  if (word.size() != sizeof kForm - 1) return std::nullopt;
  for (size_t i = 0; i < word.size(); ++i) {
    const bool digit = word[i] >= '0' && word[i] <= '9';
    if (kForm[i] == 'd' ? !digit : word[i] != kForm[i]) return std::nullopt;
  }
  const int year = std::stoi(word.substr(0, 4));
  const int month = std::stoi(word.substr(5, 2));
  const int day = std::stoi(word.substr(8, 2));
  if (year < 1) return std::nullopt;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  return CDate{year, month, day};
}

class CHeadlessRunner {
 public:
  CHeadlessRunner(const std::string& siteHost, std::ostream& out, std::ostream& err,
                  CHistoryRecorder* history)
      : m_out(out), m_err(err), m_dlg(m_controls, m_ui, siteHost), m_history(history) {
    m_dlg.AttachHistory(history);
    m_dlg.onHistoryOff = [this](const CError& why) { m_historyOff = why; };
    m_controls.onMessageBox = [this](const std::string& text) { Print("message", text); };
    m_controls.onMessageDetail = [this](const std::string& text) {
      PrintLines("detail", text, "\n");
    };
    // A script that saves means it: the question is printed and answered yes.
    m_controls.onQuestion = [this](const std::string& text) {
      Print("question", text);
      return true;
    };
    m_controls.onOpenAddress = [this](const std::string& url) { Print("open", url); };
    // The report's lines end with CR LF: a lone LF or CR is a byte of a line, printed escaped.
    m_controls.onCopyText = [this](const std::string& text) {
      PrintLines("clipboard", text, "\r\n");
    };
    m_dlg.OnInitDialog();
  }

  // The pages that could not be fetched, and the files that could not be written, since the
  // last call.
  std::vector<CError> TakeNotFetchedPages() { return m_dlg.TakeNotFetchedPages(); }
  std::vector<CError> TakeNotWrittenFiles() { return m_dlg.TakeNotWrittenFiles(); }

  // Why recording turned off, once, as far as it is known now: a line does not wait for the
  // runs handed over to be written. At the end (`end`) it waits for them.
  std::optional<CError> TakeHistoryOff(bool end = false) {
    if (end) WaitForHistory();
    m_dlg.CheckHistory();
    return std::exchange(m_historyOff, std::nullopt);
  }

  // Runs one line. Fails (Usage) for an unknown or malformed line, of which nothing ran, and
  // (BadControl) when the line reached a control the dialog does not have.
  CResult<void> RunLine(const std::string& rawLine) {
    std::string line = StripComment(rawLine);
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return {};
    CResult<void> ran = words[0] == "find"           ? Find(words, line)
                        : words[0] == "delivery-fee" ? DeliveryFee(words)
                        : words[0] == "auto-pick"    ? AutoPick(words)
                        : words[0] == "export"       ? Export(words, line)
                                                     : RunCommand(words);
    m_ui.RunUntil([this] { return !m_dlg.IsBusy(); });
    m_ui.RunPending();  // answers that came meanwhile (the price history's marks)
    for (const CPriceQuoteDlg::CWrittenFile& file : m_dlg.TakeWrittenFiles())
      m_out << WrittenRecord(file.commandId) << '\t' << EscapedField(file.path) << '\n';
    m_out.flush();
    if (!ran) return ran;
    return m_controls.TakeBadControl();
  }

 private:
  CResult<void> RunCommand(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    struct CCommand {
      const char* name;
      size_t argumentCount;
      CResult<void> (CHeadlessRunner::*run)(const std::vector<std::string>&);
    };
    static const CCommand kCommands[] = {
        {"search", 1, &CHeadlessRunner::Search},
        {"search-all", 0, &CHeadlessRunner::ClickButton<IDC_SEARCH_ALL>},
        {"output", 0, &CHeadlessRunner::ClickButton<IDOK>},
        {"save-list", 0, &CHeadlessRunner::ClickButton<IDC_SAVE_LIST>},
        {"load", 0, &CHeadlessRunner::ClickButton<IDC_LOAD_LIST>},
        {"report", 0, &CHeadlessRunner::ClickButton<IDC_SAVE_QUOTATION>},
        {"copy-report", 0, &CHeadlessRunner::ClickButton<ID_COPY_QUOTATION>},
        {"undo", 0, &CHeadlessRunner::ClickButton<ID_UNDO>},
        {"vendor-option", 0, &CHeadlessRunner::ToggleCheck<IDC_VENDOR_OPTION>},
        {"auto-vendor", 0, &CHeadlessRunner::ToggleCheck<IDC_AUTO_VENDOR>},
        {"split-option", 0, &CHeadlessRunner::ToggleCheck<IDC_SPLIT_OPTION>},
        {"click-split", 1, &CHeadlessRunner::ClickListRow<IDC_SPLIT_LIST>},
        {"fit-only", 1, &CHeadlessRunner::FitOnly},
        {"filter", 2, &CHeadlessRunner::Filter},
        {"sort", 1, &CHeadlessRunner::Sort},
        {"pick", 2, &CHeadlessRunner::Pick},
        {"date", 1, &CHeadlessRunner::Date},
        {"info", 1, &CHeadlessRunner::Info},
        {"click-vendor", 1, &CHeadlessRunner::ClickListRow<IDC_VENDOR_LIST>},
        {"show", 0, &CHeadlessRunner::Show},
        {"history", 1, &CHeadlessRunner::History},
        {"minimum", 2, &CHeadlessRunner::Minimum},
        {"budget", 1, &CHeadlessRunner::Budget},
    };
    for (const CCommand& entry : kCommands) {
      if (command != entry.name) continue;
      if (words.size() != entry.argumentCount + 1)
        return BadLine(command + " takes " + std::to_string(entry.argumentCount) + " argument(s)");
      return (this->*entry.run)(words);
    }
    return BadLine("unknown command: " + command);
  }

  template <int kId>
  CResult<void> ClickButton(const std::vector<std::string>&) {
    Click(kId);
    return {};
  }

  template <int kId>
  CResult<void> ToggleCheck(const std::vector<std::string>&) {
    m_controls.ToggleCheck(kId);
    Click(kId);
    return {};
  }

  // fit-only on|off: the check box "맞는 제품만" ends ticked or not, as a click would leave it.
  CResult<void> FitOnly(const std::vector<std::string>& words) {
    if (words[1] != "on" && words[1] != "off") return BadLine("fit-only takes on or off");
    if (m_controls.CheckGet(IDC_FIT_ONLY) != (words[1] == "on")) {
      m_controls.ToggleCheck(IDC_FIT_ONLY);
      Click(IDC_FIT_ONLY);
    }
    return {};
  }

  CResult<void> Search(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    Click(g_searchButtonID[*c]);
    return {};
  }

  CResult<void> Info(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    Click(g_infoButtonID[*c]);
    return {};
  }

  CResult<void> Filter(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    CResult<void> selected = Select(g_iOptionComboID[*c], words[2], RowName(*c) + "'s filter");
    if (selected) m_dlg.OnControlEvent(g_iOptionComboID[*c], EControlEvent::SelChange);
    return selected;
  }

  CResult<void> Sort(const std::vector<std::string>& words) {
    CResult<void> selected = Select(IDC_SORT_COMBO, words[1], "the sort order");
    if (selected) m_dlg.OnControlEvent(IDC_SORT_COMBO, EControlEvent::SelChange);
    return selected;
  }

  CResult<void> Pick(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    int id = g_iProductComboID[*c];
    CResult<void> selected = Select(id, words[2], RowName(*c) + "'s product list");
    if (selected) m_dlg.OnControlEvent(id, EControlEvent::SelChange);
    return selected;
  }

  CResult<void> Date(const std::vector<std::string>& words) {
    std::optional<CDate> date = ParseDate(words[1]);
    if (!date) return BadLine("not a date: " + words[1]);
    m_controls.SetDate(IDC_REPORT_DATE, *date);
    m_dlg.OnControlEvent(IDC_REPORT_DATE, EControlEvent::DateTimeChange);
    return {};
  }

  // click-vendor R, click-split R: a click on row R of the vendor list, of the "나눠 사기" list.
  template <int kId>
  CResult<void> ClickListRow(const std::vector<std::string>& words) {
    std::optional<int> row = ParseInt(words[1]);
    if (!row || *row < 0) return BadLine("not a row: " + words[1]);
    m_controls.SelectListRow(kId, *row);  // past the last row: none selected
    m_dlg.OnControlEvent(kId, EControlEvent::Click);
    return {};
  }

  // delivery-fee N [FROM]: the fee per shop, and the subtotal from which a shop delivers free
  // (left out or 0: never), typed into their edits.
  CResult<void> DeliveryFee(const std::vector<std::string>& words) {
    if (words.size() != 2 && words.size() != 3)
      return BadLine("delivery-fee takes 1 or 2 arguments");
    for (size_t i = 1; i < words.size(); ++i) {
      std::optional<int> amount = ParseInt(words[i]);
      if (!amount || *amount < 0 || *amount > CDeliveryTerms::kMaxAmount)
        return BadLine("not an amount from 0 to " + std::to_string(CDeliveryTerms::kMaxAmount) +
                       ": " + words[i]);
    }
    m_controls.SetEditText(IDC_DELIVERY_FEE, std::to_string(*ParseInt(words[1])));
    m_controls.SetEditText(IDC_FREE_DELIVERY,
                           words.size() == 3 ? std::to_string(*ParseInt(words[2])) : "");
    m_dlg.OnControlEvent(IDC_DELIVERY_FEE, EControlEvent::EditChanged);
    return {};
  }

  // minimum C N: the builder's minimum of row C in its unit; 0 clears it.
  CResult<void> Minimum(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    if (!HasMinimum(*c)) return BadLine("row " + words[1] + " takes no minimum");
    std::optional<int> minimum = ParseInt(words[2]);
    if (!minimum || *minimum < 0 || *minimum > kMaxMinimum)
      return BadLine("not a minimum from 0 to " + std::to_string(kMaxMinimum) + " " +
                     MinimumUnit(*c) + ": " + words[2]);
    m_dlg.SetMinimum(*c, *minimum);
    return {};
  }

  // budget N: the most a build of "자동 견적" may cost, in won; 0 for no limit.
  CResult<void> Budget(const std::vector<std::string>& words) {
    std::optional<int> budget = ParseInt(words[1]);
    if (!budget || *budget < 0) return BadLine("not an amount in won: " + words[1]);
    m_dlg.SetBudget(*budget);
    return {};
  }

  // find K KEYWORD: the keyword is the rest of the line after K, and may be empty.
  CResult<void> Find(const std::vector<std::string>& words, const std::string& line) {
    if (words.size() < 2) return BadLine("find needs a category entry");
    size_t start = line.find(words[1], line.find("find") + 4) + words[1].size();
    while (start < line.size() && IsBlank(line[start])) ++start;
    size_t end = line.size();
    while (end > start && IsBlank(line[end - 1])) --end;
    if (CResult<void> selected = Select(IDC_FIND_CATEGORY, words[1], "the find category list");
        !selected)
      return selected;
    m_controls.SetEditText(IDC_KEYWORD, Cp949FromUtf8(line.substr(start, end - start)));
    Click(IDC_FIND);
    return {};
  }

  // auto-pick [C ...]: "자동 견적" over what the build needs, or over exactly the rows named:
  // those are taken in and the others left out, for this command alone.
  CResult<void> AutoPick(const std::vector<std::string>& words) {
    bool named[kCategoryCount] = {};
    for (size_t i = 1; i < words.size(); ++i) {
      std::optional<int> c = Category(words[i]);
      if (!c) return BadLine("not a category: " + words[i]);
      named[*c] = true;
    }
    if (words.size() == 1) {
      Click(IDC_AUTO_PICK);
      return {};
    }
    EAutoPickRow rows[kCategoryCount];
    for (int c = 0; c < kCategoryCount; ++c) {
      rows[c] = m_dlg.AutoPickRow(c);
      m_dlg.SetAutoPickRow(c, named[c] ? EAutoPickRow::In : EAutoPickRow::Out);
    }
    Click(IDC_AUTO_PICK);
    for (int c = 0; c < kCategoryCount; ++c) m_dlg.SetAutoPickRow(c, rows[c]);
    return {};
  }

  // export FORMAT FILE: FILE is the rest of the line after FORMAT.
  CResult<void> Export(const std::vector<std::string>& words, const std::string& line) {
    std::optional<EExportFormat> format =
        words.size() > 1 ? ExportFormatNamed(words[1]) : std::nullopt;
    if (!format) return BadLine("export takes markdown or csv, then a file");
    const std::string path = RestOfLine(line, words[1]);
    if (path.empty()) return BadLine("export needs a file");
    m_dlg.OnExport(*format, path);
    return {};
  }

  static const char* WrittenRecord(int commandId) {
    if (commandId == IDC_SAVE_LIST) return "saved";
    return commandId == ID_EXPORT ? "exported" : "report";
  }

  // The line after the first `word` that follows the command, without the blanks around it.
  static std::string RestOfLine(const std::string& line, const std::string& word) {
    size_t start = line.find_first_not_of(" \t");
    start = line.find(word, line.find_first_of(" \t", start)) + word.size();
    while (start < line.size() && IsBlank(line[start])) ++start;
    size_t end = line.size();
    while (end > start && IsBlank(line[end - 1])) --end;
    return line.substr(start, end - start);
  }

  static std::optional<int> Category(const std::string& word) {
    std::optional<int> c = ParseInt(word);
    if (!c || *c < 0 || *c >= kCategoryCount) return std::nullopt;
    return c;
  }

  // "row 3 (램)": a row as the errors name it, with its category.
  static std::string RowName(int c) {
    return "row " + std::to_string(c) + " (" + ::Category(c).name + ")";
  }

  // Selects an existing entry of a combo, as the user would; `what` names the combo in the
  // error ("row 3 (램)'s product list").
  CResult<void> Select(int id, const std::string& word, const std::string& what) {
    std::optional<int> index = ParseInt(word);
    const int count = m_controls.ComboGetCount(id);
    if (index && *index >= 0 && *index < count) {
      m_controls.ComboSetCurSel(id, *index);
      return {};
    }
    const std::string held =
        count == 0 ? "it holds none yet" : "it holds 0 to " + std::to_string(count - 1);
    return BadLine(what + " has no entry " + word + " (" + held + ")");
  }

  void Click(int id) { m_dlg.OnControlEvent(id, EControlEvent::Clicked); }

  CResult<void> Show(const std::vector<std::string>&) {
    Print("total", SelectedText(IDC_TOTAL));
    Print("spec", SelectedText(IDC_PRODUCT_INFO));
    for (int c = 0; c < kCategoryCount; ++c) {
      int id = g_iProductComboID[c];
      std::vector<std::string> entries = m_controls.ComboEntries(id);
      m_out << "combo\t" << c << '\t' << m_controls.ComboGetCurSel(id) << '\t' << entries.size()
            << '\n';
      for (size_t pos = 0; pos < entries.size(); ++pos)
        m_out << "entry\t" << c << '\t' << pos << '\t' << Field(entries[pos]) << '\n';
    }
    for (int row = 0; row < m_controls.ListGetItemCount(IDC_VENDOR_LIST); ++row)
      m_out << "vendor\t" << row << '\t'
            << Field(m_controls.ListGetItemText(IDC_VENDOR_LIST, row, 0)) << '\t'
            << Field(m_controls.ListGetItemText(IDC_VENDOR_LIST, row, 1)) << '\n';
    CHeadlessControls::CProgress progress = m_controls.GetProgress(IDC_PROGRESS);
    m_out << "progress\t" << progress.lower << '\t' << progress.upper << '\t' << progress.pos
          << '\n';
    for (const CCompatibilityFinding& finding : m_dlg.CompatibilityFindings())
      m_out << (finding.kind == ERuleKind::Conflict ? "conflict" : "note") << '\t'
            << finding.firstCategory << '\t' << finding.secondCategory << '\t'
            << Field(finding.text) << '\n';
    for (const CBuildFinding& finding : m_dlg.BuildFindings())
      Print(finding.kind == EBuildFindingKind::Missing ? "missing" : "twice", finding.text);
    ShowSplitPlan();
    return {};
  }

  // Once a comparison has read the picks' vendor lists: where each picked row is bought and
  // at what price, then the total with the fees and the number of shops; or why no plan (a
  // part no shop sells, or picks changed since).
  void ShowSplitPlan() {
    if (m_dlg.Store().IsComparisonStale()) {
      Print("split-none", StaleComparisonText());
      return;
    }
    const CSplitPlan& plan = m_dlg.Store().GetSplitPlan();
    if (plan.state == CSplitPlan::EState::kUnsold) Print("split-none", SplitPlanSummary(plan));
    if (!plan.IsPlanned()) return;
    for (const CSplitPart& part : plan.parts)
      m_out << "split\t" << part.nCategory << '\t' << Field(plan.shops[part.shop].name) << '\t'
            << part.iPrice << '\n';
    m_out << "split-total\t" << plan.total << '\t' << plan.shops.size() << '\n';
  }

  // The stored changes of row C's pick; nothing without a pick, or for a product the history
  // does not know. A history that cannot be read says so once, as recording that is off does.
  CResult<void> History(const std::vector<std::string>& words) {
    std::optional<int> c = Category(words[1]);
    if (!c) return BadLine("not a category: " + words[1]);
    WaitForHistory();
    CResult<std::optional<CProductHistory>> history = m_dlg.PickHistory(*c);
    if (history && history.Value()) PrintHistory(m_out, *c, *history.Value());
    return {};
  }

  // The one entry a display combo shows, or "" when it is empty.
  std::string SelectedText(int id) {
    int sel = m_controls.ComboGetCurSel(id);
    return m_controls.ComboGetLBText(id, sel >= 0 ? sel : 0);
  }

  void Print(const char* record, const std::string& cp949) {
    m_out << record << '\t' << Field(cp949) << '\n';
  }

  // One record per line of a text whose lines end with `lineEnd` (a CR before an LF end
  // belongs to the end too); a last line without a line end is printed too.
  void PrintLines(const char* record, const std::string& cp949, std::string_view lineEnd) {
    for (size_t start = 0; start < cp949.size();) {
      const size_t found = cp949.find(lineEnd, start);
      const size_t end = std::min(found, cp949.size());
      const size_t cut = lineEnd == "\n" && end > start && cp949[end - 1] == '\r' ? end - 1 : end;
      Print(record, cp949.substr(start, cut - start));
      start = found == std::string::npos ? cp949.size() : found + lineEnd.size();
    }
  }

  // Until the runs handed over are written: a wait longer than a moment (another program holds
  // the file locked, at most until the history gives up on it) is said on standard error.
  void WaitForHistory() {
    if (!m_history || m_history->FlushFor(kHistoryQuietWait)) return;
    m_err << "pelk: " << kHistoryWaitText << '\n';
    m_err.flush();
    m_history->Flush();
  }

  std::ostream& m_out;
  std::ostream& m_err;
  CHeadlessUiThread m_ui;
  CHeadlessControls m_controls;
  CPriceQuoteDlg m_dlg;
  CHistoryRecorder* m_history;
  std::optional<CError> m_historyOff;
};

}  // namespace

namespace {

constexpr size_t kMaxScriptLine = 64 * 1024;  // bytes before the line feed

// The next line of the script, without its line feed; nothing at the end of the script. A line
// longer than kMaxScriptLine is not read further, and a script that cannot be read (a folder,
// a failing device) fails: both are errors of that line.
CResult<std::optional<std::string>> ReadScriptLine(std::istream& script) {
  std::string line;
  char ch = 0;
  while (script.get(ch) && ch != '\n') {
    if (line.size() == kMaxScriptLine)
      return CError{EErrorKind::Usage, "a line longer than 64 KiB"};
    line += ch;
  }
  if (script.bad()) return CError{EErrorKind::Io, "the script cannot be read"};
  if (!script && line.empty()) return std::optional<std::string>();
  return std::optional<std::string>(std::move(line));
}

}  // namespace

int RunHeadlessScript(std::istream& script, const std::string& siteHost, std::ostream& out,
                      std::ostream& err, CHistoryRecorder* history) {
  CHeadlessRunner runner(siteHost, out, err, history);
  int status = 0;
  for (int number = 1;; ++number) {
    CResult<std::optional<std::string>> line = ReadScriptLine(script);
    if (line && !line.Value()) break;
    CResult<void> ran = line ? runner.RunLine(*line.Value()) : CResult<void>(line.Error());
    auto report = [&](const std::vector<CError>& failures, int failureStatus) {
      for (const CError& failure : failures) {
        err << "pelk: line " << number << ": " << EscapedField(failure.reason) << '\n';
        status = std::max(status, failureStatus);
      }
    };
    report(runner.TakeNotFetchedPages(), kExitPageNotFetched);
    report(runner.TakeNotWrittenFiles(), kExitFileNotWritten);
    if (std::optional<CError> off = runner.TakeHistoryOff())
      err << "pelk: price history is off: " << EscapedField(off->reason) << '\n';
    if (!ran) {
      err << "pelk: line " << number << ": " << EscapedField(ran.Error().reason) << '\n';
      status = std::max(status, kExitBadScript);
      break;
    }
  }
  if (std::optional<CError> off = runner.TakeHistoryOff(true))
    err << "pelk: price history is off: " << EscapedField(off->reason) << '\n';
  return status;
}
