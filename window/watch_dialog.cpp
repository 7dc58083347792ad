/*
 * Puts a daily price check under the user's control from a dialog. The stored setting fills the
 * dialog's fields, and pressing OK turns those fields back into one setting, from which the
 * environment file, the timer command and the crontab line are all derived. The order on OK
 * matters: the environment file is written before the timer is enabled, and the setting is stored
 * only once that file step has succeeded. A failing timer command does not stop the process; it
 * only changes the message shown at the end.
 */
#include "window/watch_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "window/qt/main_window.h"

namespace {

const QString kListKey = QStringLiteral("watch/list");
const QString kTargetKey = QStringLiteral("watch/target");  // "below" or "drop"
const QString kAmountKey = QStringLiteral("watch/amount");
const QString kOnKey = QStringLiteral("watch/on");
const QString kTimer = QStringLiteral("pelk-watch.timer");
// Bounds both the spin box and what is accepted from the settings, so a stored amount always fits
// the field.
constexpr int kMaxAmount = 100'000'000;
constexpr int kCommandTimeoutMs = 30000;

// A word for the shell, in single quotes.
QString ShellQuoted(const QString& word) {
  QString quoted = word;
  // A single quote cannot be escaped inside single quotes, so each one closes the word, adds an
  // escaped quote and opens the word again: it's becomes 'it'\''s'.
  quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A value of an environment file, in double quotes.
QString EnvironmentQuoted(const QString& value) {
  QString quoted = value;
  // Backslashes must be doubled first. Were the quote replaced before them, a"b would become a\"b
  // and then a\\"b, whose quote ends the value early.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  quoted.replace(QLatin1Char('$'), QStringLiteral("\\$"));
  quoted.replace(QLatin1Char('`'), QStringLiteral("\\`"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TargetOption(const CWatchSetting& setting) {
  return setting.dropTarget ? QStringLiteral("--drop") : QStringLiteral("--below");
}

}  // namespace

CWatchSetting StoredWatchSetting(const QSettings& settings) {
  CWatchSetting setting;
  setting.list = settings.value(kListKey).toString();
  if (setting.list.isEmpty())
    setting.list = QDir::current().absoluteFilePath(QStringLiteral("save.pelk"));
  // Anything but "drop", a missing value included, means the "below" target.
  setting.dropTarget = settings.value(kTargetKey).toString() == QStringLiteral("drop");
  bool number = false;
  const int amount = settings.value(kAmountKey).toInt(&number);
  // A missing, non-numeric or out-of-range amount falls back to 0 instead of being clamped: 50000
  // is kept, while -1, "abc" and 100000001 all give 0.
  setting.amount = number && amount >= 0 && amount <= kMaxAmount ? amount : 0;
  setting.on = settings.value(kOnKey).toBool();
  return setting;
}

void StoreWatchSetting(QSettings& settings, const CWatchSetting& setting) {
  settings.setValue(kListKey, setting.list);
  settings.setValue(kTargetKey,
                    setting.dropTarget ? QStringLiteral("drop") : QStringLiteral("below"));
  settings.setValue(kAmountKey, setting.amount);
  settings.setValue(kOnKey, setting.on);
  // Writes the values out at once rather than when Qt next gets round to it.
  settings.sync();
}

QStringList WatchArguments(const CWatchSetting& setting) {
  return {QStringLiteral("watch"), QStringLiteral("--notify"), TargetOption(setting),
          QString::number(setting.amount), setting.list};
}

// The option and its amount share one variable, so a drop of 20000 gives PELK_WATCH_TARGET="--drop
// 20000". Each value must stay on its own line, which is why accept() turns away a list name with
// a line break.
QString WatchEnvironmentText(const CWatchSetting& setting) {
  return QStringLiteral(
             "# Written by Pelk's \"가격 알림...\"; read by pelk-watch.service.\n"
             "PELK_WATCH_TARGET=") +
         EnvironmentQuoted(TargetOption(setting) + QLatin1Char(' ') +
                           QString::number(setting.amount)) +
         QStringLiteral("\nPELK_WATCH_LIST=") + EnvironmentQuoted(setting.list) + QLatin1Char('\n');
}

// For "below" 50000 the line reads: 17 9 * * * '/usr/bin/pelk' 'watch' '--notify' '--below'
// '50000' '/home/a/save.pelk'. The percent signs are escaped last, on the joined line, so that
// those in the program's path are covered as well as those in the list's.
QString WatchCrontabLine(const QString& program, const CWatchSetting& setting) {
  QStringList words{ShellQuoted(program)};
  for (const QString& argument : WatchArguments(setting)) words << ShellQuoted(argument);
  QString line = QStringLiteral("17 9 * * * ") + words.join(QLatin1Char(' '));
  line.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  return line;
}

QString WatchEnvironmentPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/pelk/watch.env");
}

// Blocks the calling thread until the command ends, for up to kCommandTimeoutMs. The command's
// error output goes to this program's own.
bool RunCommandAndWait(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  // Also false when the program could not be started, for instance where systemctl is not
  // installed; the kill then has nothing to do.
  if (!process.waitForFinished(kCommandTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

CWatchDialog::CWatchDialog(QWidget* parent, QSettings& settings, CCommandRunner run)
    : QDialog(parent), m_settings(settings), m_run(std::move(run)) {
  setWindowTitle(QStringLiteral("가격 알림"));
  setObjectName(QStringLiteral("watchDialog"));
  const CWatchSetting stored = StoredWatchSetting(settings);

  m_list = new QLineEdit(stored.list, this);
  m_list->setObjectName(QStringLiteral("watchList"));
  auto* browse = new QPushButton(QStringLiteral("찾아보기(&B)..."), this);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("알림을 받을 목록"), m_list->text(),
                                     QStringLiteral("Pelk 목록 (*.pelk)"));
    if (!chosen.isEmpty()) m_list->setText(chosen);
  });
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(m_list, 1);
  listRow->addWidget(browse);

  m_kind = new QComboBox(this);
  m_kind->setObjectName(QStringLiteral("watchKind"));
  // The order of the entries is relied on: index 1 is the "drop" target, both when the stored
  // setting is selected below and in Chosen().
  m_kind->addItems(
      {QStringLiteral("합계가 이 금액 이하일 때"), QStringLiteral("저장 때보다 이만큼 내렸을 때")});
  m_kind->setCurrentIndex(stored.dropTarget ? 1 : 0);
  m_amount = new QSpinBox(this);
  m_amount->setObjectName(QStringLiteral("watchAmount"));
  // The range has to be set before the value, since a spin box starts with a maximum of 99 and
  // would cut a stored 50000 down to it.
  m_amount->setRange(0, kMaxAmount);
  m_amount->setSingleStep(10000);
  m_amount->setGroupSeparatorShown(true);
  m_amount->setSuffix(QStringLiteral("원"));
  m_amount->setValue(stored.amount);
  m_on = new QCheckBox(QStringLiteral("매일 확인하고 알림 받기(&O)"), this);
  m_on->setObjectName(QStringLiteral("watchOn"));
  m_on->setChecked(stored.on);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("목록(&L):"), listRow);
  form->addRow(QStringLiteral("알림(&T):"), m_kind);
  form->addRow(QStringLiteral("금액(&A):"), m_amount);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CWatchDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CWatchDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_on);
  layout->addWidget(buttons);
}

CWatchSetting CWatchDialog::Chosen() const {
  // The values follow the field order of CWatchSetting. A relative path typed by hand is resolved
  // against the current folder, because the watch runs later from another one; an absolute path
  // stays as it is.
  return {QDir::current().absoluteFilePath(m_list->text()), m_kind->currentIndex() == 1,
          m_amount->value(), m_on->isChecked()};
}

void CWatchDialog::accept() {
  const CWatchSetting setting = Chosen();
  // Uses the program's full path, as cron's search path need not include its folder.
  const QString crontab = WatchCrontabLine(QCoreApplication::applicationFilePath(), setting);
  QString outcome;
  if (setting.list.contains(QLatin1Char('\n'))) {
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("목록 파일의 이름에 줄바꿈이 있어 쓸 수 없습니다."));
    return;
  }
  if (setting.on) {
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(WatchEnvironmentPath()).path());
    QSaveFile file(WatchEnvironmentPath());
    // The new text replaces the old file only on commit, so a failed write leaves the earlier file
    // intact. The dialog then stays open with nothing stored.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(WatchEnvironmentText(setting).toUtf8()) >= 0 && file.commit();
    if (!written) {
      QMessageBox::warning(this, windowTitle(),
                           QStringLiteral("설정 파일을 쓸 수 없습니다: ") + WatchEnvironmentPath() +
                               QStringLiteral("\n") + file.errorString());
      return;
    }
    outcome =
        m_run(QStringLiteral("systemctl"),
              {QStringLiteral("--user"), QStringLiteral("enable"), QStringLiteral("--now"), kTimer})
            ? QStringLiteral("가격 알림을 켰습니다. 하루에 한 번 목록의 가격을 확인합니다.")
            : QStringLiteral(
                  "사용자 systemd를 쓸 수 없어 타이머를 켜지 못했습니다. "
                  "crontab -e로 다음 줄을 넣으세요:\n\n") +
                  crontab;
  } else {
    QFile::remove(WatchEnvironmentPath());  // a timer left on finds nothing to watch
    outcome =
        m_run(QStringLiteral("systemctl"), {QStringLiteral("--user"), QStringLiteral("disable"),
                                            QStringLiteral("--now"), kTimer})
            ? QStringLiteral("가격 알림을 껐습니다.")
            : QStringLiteral(
                  "가격 알림을 껐습니다. crontab에 넣은 줄이 있으면 crontab -e로 지우세요:\n\n") +
                  crontab;
  }
  // Stored even when systemctl failed, since the user may run the watch from crontab instead.
  StoreWatchSetting(m_settings, setting);
  QDialog::accept();
  // Belongs to the dialog's parent, because the dialog has just closed and would take a child box
  // with it when deleted.
  auto* told = new QMessageBox(QMessageBox::Information, windowTitle(), outcome, QMessageBox::Ok,
                               parentWidget());
  told->setObjectName(QStringLiteral("watchOutcome"));
  // Lets the user copy the crontab line out of the box.
  told->setTextInteractionFlags(Qt::TextSelectableByMouse);
  told->setAttribute(Qt::WA_DeleteOnClose);
  told->open();
}

void AddPriceWatchCommand(CMainWindow& window, QSettings& settings, CCommandRunner run) {
  auto* action = new QAction(QStringLiteral("가격 알림(&W)..."), &window);
  action->setObjectName(QStringLiteral("watchAction"));
  // `settings` is held by reference and must outlive the action, while `run` is copied into each
  // dialog. open() returns at once, so the dialog deletes itself on closing.
  QObject::connect(action, &QAction::triggered, &window, [&window, &settings, run] {
    auto* dialog = new CWatchDialog(&window, settings, run);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  window.addAction(action);
}
