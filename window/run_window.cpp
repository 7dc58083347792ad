#include "window/run_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QSignalBlocker>
#include <QKeySequence>
#include <QProgressDialog>
#include <QSettings>
#include <iostream>
#include <string_view>

#include "app/history_lines.h"
#include "app/price_quote_app.h"
#include "app/price_quote_dlg.h"
#include "state/search_state.h"
#include "catalogue/build_needs.h"
#include "catalogue/categories.h"
#include "history/history_recorder.h"
#include "window/qt/desktop_identity.h"
#include "window/qt/main_window.h"
#include "window/qt/price_chart_dialog.h"
#include "window/qt/qt_translations.h"
#include "window/qt/qt_ui_thread.h"
#include "window/qt/qt_widgets.h"
#include "window/watch_dialog.h"
#include "platform/text/cp949.h"
#include "quote/entry_price.h"
#include "quote/kept_picks.h"

void ShowPriceChart(CMainWindow& window, CPriceQuoteDlg& dlg, int nCategory) {
  // The history is looked up off this thread; the chart opens when it answers.
  dlg.LookUpPickHistory(
      nCategory, [&window, &dlg, nCategory](CResult<std::optional<CProductHistory>> history) {
        if (history && !history.Value()) {
          if (g_iSelIndex[nCategory] > 0)
            dlg.Controls().MessageBox(Cp949("이 제품의 가격 기록이 없습니다."));
          return;
        }
        if (!history) {
          const std::string path = dlg.History() ? dlg.History()->Path() : "";
          dlg.Controls().MessageBox(Cp949("가격 기록을 읽을 수 없습니다. ") +
                                    HistoryProblemText(history.Error(), path));
          return;
        }
        const CProductHistory& product = *history.Value();
        std::vector<CPriceChartStep> steps;
        for (const CPriceChange& change : product.changes)
          steps.push_back(
              {change.firstSeen, change.price, change.vendors, change.lastSeen, change.afterGap});
        auto* chart = new CPriceChartDialog(&window, QStringFromCp949(product.name),
                                            std::move(steps), product.missingSince);
        chart->setAttribute(Qt::WA_DeleteOnClose);
        chart->open();
      });
}

namespace {

// "가격 변동 보기" on each product combo: its context menu, and Ctrl+H while it has the focus.
void AddPriceChartCommands(CMainWindow& window, CPriceQuoteDlg& dlg) {
  for (int c = 0; c < kCategoryCount; ++c) {
    QWidget* combo = window.Controls().Widget(g_iProductComboID[c]);
    if (!combo) continue;
    auto* action = new QAction(QStringLiteral("가격 변동 보기(&H)"), combo);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setObjectName(QStringLiteral("priceChartAction"));
    QObject::connect(action, &QAction::triggered, combo,
                     [&window, &dlg, c] { ShowPriceChart(window, dlg, c); });
    combo->addAction(action);
    combo->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
}

// "최소 사양...": the row's minimum in its unit, asked in a small dialog.
void AskMinimum(QWidget& parent, CPriceQuoteDlg& dlg, int nCategory) {
  bool ok = false;
  const QString row = QStringFromCp949(CategoryName(nCategory));
  if (nCategory == 0) {  // the texts say it in words
    const QStringList cores = {QStringLiteral("없음"), QStringLiteral("싱글코어"),
                               QStringLiteral("듀얼코어"), QStringLiteral("쿼드코어")};
    const int counts[] = {0, 1, 2, 4};
    int current = 0;
    for (int k = 0; k < 4; ++k)
      if (counts[k] == dlg.Minimum(0)) current = k;
    const QString chosen =
        QInputDialog::getItem(&parent, QStringLiteral("최소 사양"), row + QStringLiteral(" 코어:"),
                              cores, current, false, &ok);
    if (ok) dlg.SetMinimum(0, counts[std::max<qsizetype>(0, cores.indexOf(chosen))]);
    return;
  }
  const QString unit = QString::fromUtf8(nCategory == 3   ? "MB"
                                         : nCategory == 7 ? "GB"
                                         : nCategory == 5 ? "W"
                                                          : "인치");
  const int minimum =
      QInputDialog::getInt(&parent, QStringLiteral("최소 사양"),
                           row + QStringLiteral(" 최소 (") + unit + QStringLiteral(", 0은 없음):"),
                           dlg.Minimum(nCategory), 0, 1000000, 1, &ok);
  if (ok) dlg.SetMinimum(nCategory, minimum);
}

// "자동 견적에 넣기" and "자동 견적에서 빼기" on each product combo's context menu: ticked, 자동
// 견적 fills the row though the build does not need it, or leaves it alone; at most one is
// ticked, and the row says so. Rows with a unit also hold "최소 사양...".
void AddAutoPickRowCommands(CMainWindow& window, CPriceQuoteDlg& dlg) {
  for (int c = 0; c < kCategoryCount; ++c) {
    QWidget* combo = window.Controls().Widget(g_iProductComboID[c]);
    if (!combo) continue;
    auto* takeIn = new QAction(QStringLiteral("자동 견적에 넣기(&I)"), combo);
    auto* leaveOut = new QAction(QStringLiteral("자동 견적에서 빼기(&X)"), combo);
    takeIn->setObjectName(QStringLiteral("takeInAction"));
    leaveOut->setObjectName(QStringLiteral("leaveOutAction"));
    for (auto [action, row] :
         {std::pair{takeIn, EAutoPickRow::In}, std::pair{leaveOut, EAutoPickRow::Out}}) {
      action->setCheckable(true);
      action->setChecked(dlg.AutoPickRow(c) == row);
      QObject::connect(action, &QAction::toggled, combo,
                       [&dlg, c, row, takeIn, leaveOut](bool ticked) {
                         if (!ticked && dlg.AutoPickRow(c) != row)
                           return;  // the other one was ticked meanwhile
                         dlg.SetAutoPickRow(c, ticked ? row : EAutoPickRow::Needed);
                         const QSignalBlocker blockIn(takeIn), blockOut(leaveOut);
                         takeIn->setChecked(dlg.AutoPickRow(c) == EAutoPickRow::In);
                         leaveOut->setChecked(dlg.AutoPickRow(c) == EAutoPickRow::Out);
                       });
      combo->addAction(action);
    }
    if (HasMinimum(c)) {
      auto* minimum = new QAction(QStringLiteral("최소 사양(&M)..."), combo);
      minimum->setObjectName(QStringLiteral("minimumAction"));
      QObject::connect(minimum, &QAction::triggered, combo,
                       [&window, &dlg, c] { AskMinimum(window, dlg, c); });
      combo->addAction(minimum);
    }
    combo->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
}

// "예산..." in the window's context menu: the most a build of 자동 견적 may cost.
void AddBudgetCommand(CMainWindow& window, CPriceQuoteDlg& dlg) {
  auto* action = new QAction(QStringLiteral("자동 견적 예산(&B)..."), &window);
  action->setObjectName(QStringLiteral("budgetAction"));
  QObject::connect(action, &QAction::triggered, &window, [&window, &dlg] {
    bool ok = false;
    const int budget = QInputDialog::getInt(
        &window, QStringLiteral("예산"),
        QStringLiteral("자동 견적이 쓸 수 있는 가장 많은 금액 (원, 0은 제한 없음):"),
        static_cast<int>(std::min<long long>(dlg.Budget(), 2000000000)), 0, 2000000000, 10000, &ok);
    if (ok) dlg.SetBudget(budget);
  });
  window.addAction(action);
}

// "내보내기" in the window's context menu: a file name and its kind from a file dialog, then the
// dialog writes it (and asks before it replaces a file).
void AddExportCommand(CMainWindow& window, CPriceQuoteDlg& dlg) {
  auto* action = new QAction(QStringLiteral("내보내기(&E)..."), &window);
  action->setObjectName(QStringLiteral("exportAction"));
  QObject::connect(action, &QAction::triggered, &window, [&window, &dlg] {
    const QString markdown = QStringLiteral("Markdown (*.md)"),
                  csvFilter = QStringLiteral("CSV (*.csv)");
    QString chosen = markdown;
    const QString suggested = QString::fromStdString(
        Utf8FromCp949(Cp949("컴퓨터견적서(") + dlg.Store().GetReportDate() + ").md"));
    QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("견적서 내보내기"),
                                                suggested, markdown + ";;" + csvFilter, &chosen,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return;
    const bool csv =
        chosen == csvFilter || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const QString suffix = csv ? QStringLiteral(".csv") : QStringLiteral(".md");
    if (QFileInfo(path).suffix().isEmpty()) path += suffix;
    dlg.OnExport(csv ? EExportFormat::Csv : EExportFormat::Markdown,
                 QFile::encodeName(path).toStdString());
  });
  window.addAction(action);
}

}  // namespace

void ConnectDialog(CMainWindow& window, CPriceQuoteDlg& dlg, CQtUiThread& ui) {
  window.Controls().onEvent = [&window, &dlg](int id, EControlEvent event) {
    if (window.IsClosing()) return;
    dlg.OnControlEvent(id, event);
    // A handler that reached a control the window does not have: a fault of the program.
    if (CResult<void> controls = window.Controls().TakeBadControl(); !controls)
      std::cerr << "pelk: " << controls.Error().reason << '\n';
  };
  dlg.onClose = [&window] { window.reject(); };  // the exit button
  window.onClose = [&ui, &dlg] {
    // The worker may be waiting for a step of this thread: release it, then stop it.
    ui.Shutdown();
    dlg.OnCancel();
  };
  AddPriceChartCommands(window, dlg);
  AddAutoPickRowCommands(window, dlg);
  AddExportCommand(window, dlg);
  AddBudgetCommand(window, dlg);
}

namespace {

const QString kDeliveryFeeKey = QStringLiteral("delivery/fee");
const QString kFreeDeliveryKey = QStringLiteral("delivery/freeFrom");

// A stored amount, or `fallback` when there is none or it is not one.
int StoredAmount(const QSettings& settings, const QString& key, int fallback) {
  bool number = false;
  const int amount = settings.value(key).toInt(&number);
  return number && amount >= 0 && amount <= CDeliveryTerms::kMaxAmount ? amount : fallback;
}

}  // namespace

void KeepDeliveryTerms(CPriceQuoteDlg& dlg, QSettings& settings) {
  const CDeliveryTerms defaults;
  dlg.SetDeliveryTerms({StoredAmount(settings, kDeliveryFeeKey, defaults.fee),
                        StoredAmount(settings, kFreeDeliveryKey, defaults.freeFrom)});
  dlg.onDeliveryTermsChanged = [&settings](const CDeliveryTerms& terms) {
    settings.setValue(kDeliveryFeeKey, terms.fee);
    settings.setValue(kFreeDeliveryKey, terms.freeFrom);
    settings.sync();
  };
}

namespace {

// Whether the command line names a style, as Qt reads it.
bool NamesStyle(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-style" || arg.starts_with("-style=")) return true;
  }
  return false;
}

// The runs handed over are written before the program ends; a wait longer than a moment
// (another program holds the file locked, at most until the history gives up on it) shows a
// word while it lasts.
void WaitForHistory(CHistoryRecorder* history) {
  if (!history || history->FlushFor(kHistoryQuietWait)) return;
  QProgressDialog word(QString::fromUtf8(kHistoryWaitText), QString(), 0, 0);
  word.setWindowTitle(QStringLiteral("Pelk"));
  word.setMinimumDuration(0);
  word.show();
  while (!history->FlushFor(std::chrono::milliseconds(50))) QApplication::processEvents();
}

}  // namespace

int RunWindow(int argc, char** argv, CPriceQuoteApp& app, const CHistorySetting& history,
              const std::function<int(const std::string& problem)>& usageError) {
  const bool styleNamed = NamesStyle(argc, argv);
  QApplication qapp(argc, argv);  // takes its own options out of argv
  if (argc > 1) return usageError("unknown option " + std::string(argv[1]));
  // The desktop's style (a dark one too, or one set through QT_STYLE_OVERRIDE) would draw the
  // controls to its own measures on the light artwork: the window keeps its own.
  if (!styleNamed) CMainWindow::PinStyle();
  SetDesktopIdentity();
  if (CResult<void> korean = LoadQtKoreanTranslations(); !korean)
    std::cerr << "pelk: " << korean.Error().reason << "; Qt's own dialogs and menus read English\n";
  CPriceQuoteDlg* shown = nullptr;
  // Recording that turns off says so at once, on this thread, while the window is there.
  auto onHistoryOff = [&shown] {
    QMetaObject::invokeMethod(
        qApp,
        [&shown] {
          if (shown) shown->CheckHistory();
        },
        Qt::QueuedConnection);
  };
  CResult<void> recording = app.InitHistory(history, onHistoryOff);
  CQtUiThread ui;
  CMainWindow window;
  CPriceQuoteDlg dlg(window.Controls(), ui, app.SiteHost());
  ConnectDialog(window, dlg, ui);
  dlg.AttachHistory(app.History());
  dlg.OnInitDialog();
  QSettings settings(QStringLiteral("pelk"), QStringLiteral("pelk"));
  KeepDeliveryTerms(dlg, settings);
  AddPriceWatchCommand(window, settings);
  if (CResult<std::string> kept = KeptPicksPath(); kept) {
    dlg.KeepPicksAt(kept.Value());
    QMetaObject::invokeMethod(
        qApp, [&dlg] { dlg.OfferKeptPicks(); }, Qt::QueuedConnection);
  } else {
    std::cerr << "pelk: " << kept.Error().reason << "; the picks are not kept on disk\n";
  }
  window.CenterOnScreen();
  shown = &dlg;
  if (!recording)
    QMetaObject::invokeMethod(
        qApp, [&dlg, why = recording.Error()] { dlg.onHistoryOff(why); }, Qt::QueuedConnection);
  window.exec();
  window.reject();  // closed some other way: stop a run all the same (does nothing twice)
  shown = nullptr;
  WaitForHistory(app.History());
  app.EndHistory();  // the last run is written while the application is still there
  return 0;
}
