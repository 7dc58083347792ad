// "가격 알림...": the window's dialog that turns the daily watch of a saved list on and off. It
// keeps the list, the target and on/off in the program's settings (QSettings), writes what the
// user unit pelk-watch.service reads (watch.env beside the settings), and turns the user timer
// pelk-watch.timer on or off through systemctl --user; where there is no user systemd, it shows
// the crontab line to use instead.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class CMainWindow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSettings;
class QSpinBox;

struct CWatchSetting {
  QString list;             // the saved list's absolute path
  bool dropTarget = false;  // false: the total at most `amount`; true: fallen by `amount`
  int amount = 0;           // won
  bool on = false;
};

// The settings as stored, or the defaults: the list last saved or loaded (save.pelk in the
// current folder), no target amount, off.
CWatchSetting StoredWatchSetting(const QSettings& settings);
void StoreWatchSetting(QSettings& settings, const CWatchSetting& setting);

// The arguments of `pelk watch` for the setting (LIST last).
QStringList WatchArguments(const CWatchSetting& setting);
// The environment file of pelk-watch.service: PELK_WATCH_TARGET and PELK_WATCH_LIST.
QString WatchEnvironmentText(const CWatchSetting& setting);
// The crontab line that runs the watch daily at 9:17 with `program`, quoted for the shell
// (and its "%" escaped, which cron would take for a line end).
QString WatchCrontabLine(const QString& program, const CWatchSetting& setting);
// Where the unit reads the environment file: $XDG_CONFIG_HOME/pelk/watch.env.
QString WatchEnvironmentPath();

// Runs `program` with `arguments` and waits for it; true when it ran and exited with 0.
using CCommandRunner = std::function<bool(const QString& program, const QStringList& arguments)>;
bool RunCommandAndWait(const QString& program, const QStringList& arguments);

class CWatchDialog : public QDialog {
 public:
  CWatchDialog(QWidget* parent, QSettings& settings, CCommandRunner run);

  // Keeps the setting, writes or removes the environment file, turns the timer on or off, and
  // says how it went (a message box; the crontab line where systemctl --user cannot).
  void accept() override;

 private:
  CWatchSetting Chosen() const;

  QSettings& m_settings;
  CCommandRunner m_run;
  QLineEdit* m_list;
  QComboBox* m_kind;
  QSpinBox* m_amount;
  QCheckBox* m_on;
};

// "가격 알림..." in the window's context menu.
void AddPriceWatchCommand(CMainWindow& window, QSettings& settings,
                          CCommandRunner run = RunCommandAndWait);
