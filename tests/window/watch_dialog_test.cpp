// "가격 알림...": what the dialog keeps, writes for the user unit and asks systemctl, and the
// crontab line it shows where there is no user systemd.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <vector>

#include "window/qt/main_window.h"
#include "window/watch_dialog.h"

namespace {

// Checks the watch setting both as text and through the dialog's effects. The first test compares
// the two text builders with literal results. The fixture then runs the dialog against a temporary
// config directory, a settings file inside it and a runner that records commands and gives a
// chosen answer, so no systemctl is started. Accept() is the path two of the tests share: it fills
// in the fields, accepts and returns the message, while the stored setting, environment file and
// commands stay behind for the checks.
TEST(WatchDialogTextTest, ArgumentsEnvironmentAndCrontabQuoteTheList) {
  // The second path collects the awkward characters. Inside the environment file's double quotes
  // ", $ and ` need a backslash. In the crontab's single quotes an apostrophe becomes '\'', and %
  // needs a backslash because cron reads a bare one as a line break. The setting's second field
  // picks the option: false gives --below, true gives --drop.
  struct {
    CWatchSetting setting;
    QString environment, crontab;
  } cases[] = {
      {{QStringLiteral("/home/u/save.pelk"), false, 910000, true},
       QStringLiteral(
           "PELK_WATCH_TARGET=\"--below 910000\"\nPELK_WATCH_LIST=\"/home/u/save.pelk\"\n"),
       QStringLiteral("17 9 * * * '/usr/bin/pelk' 'watch' '--notify' '--below' '910000' "
                      "'/home/u/save.pelk'")},
      {{QStringLiteral("/home/u/내 견적/it's 100%\"$x`.pelk"), true, 50000, true},
       QStringLiteral("PELK_WATCH_TARGET=\"--drop 50000\"\n"
                      "PELK_WATCH_LIST=\"/home/u/내 견적/it's 100%\\\"\\$x\\`.pelk\"\n"),
       QStringLiteral("17 9 * * * '/usr/bin/pelk' 'watch' '--notify' '--drop' '50000' "
                      "'/home/u/내 견적/it'\\''s 100\\%\"$x`.pelk'")},
  };
  for (const auto& c : cases) {
    const QString environment = WatchEnvironmentText(c.setting);
    // Skips the first line and compares the rest. Without a line break indexOf gives -1, the start
    // becomes 0 and the whole text is compared.
    EXPECT_EQ(environment.mid(environment.indexOf(QLatin1Char('\n')) + 1).toStdString(),
              c.environment.toStdString());
    EXPECT_EQ(WatchCrontabLine(QStringLiteral("/usr/bin/pelk"), c.setting).toStdString(),
              c.crontab.toStdString());
  }
}

class WatchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // WatchEnvironmentPath() lies under XDG_CONFIG_HOME, so pointing that at the temporary
    // directory keeps the tests off the user's own watch.env.
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

  // Opens the dialog, fills it in and presses OK; systemctl answers `systemctlWorks`. The
  // message that says how it went.
  QString Accept(const QString& list, int kind, int amount, bool on, bool systemctlWorks) {
    CWatchDialog dialog(&m_window, m_settings,
                        [&](const QString& program, const QStringList& args) {
                          m_commands.push_back(QStringList{program} + args);
                          return systemctlWorks;
                        });
    dialog.findChild<QLineEdit*>(QStringLiteral("watchList"))->setText(list);
    dialog.findChild<QComboBox*>(QStringLiteral("watchKind"))->setCurrentIndex(kind);
    dialog.findChild<QSpinBox*>(QStringLiteral("watchAmount"))->setValue(amount);
    dialog.findChild<QCheckBox*>(QStringLiteral("watchOn"))->setChecked(on);
    dialog.accept();
    auto* told = m_window.findChild<QMessageBox*>(QStringLiteral("watchOutcome"));
    if (!told) return {};
    const QString text = told->text();
    // Deleted by hand, because the box belongs to the window and outlives the dialog; the next
    // Accept() in the same test could otherwise find this old message.
    delete told;
    return text;
  }

  QString Environment() {
    QFile file(WatchEnvironmentPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QByteArray m_oldConfig;
  QTemporaryDir m_dir;
  CMainWindow m_window;
  // Declared after m_dir, whose path it needs, and so destroyed before it: QSettings writes
  // pending changes while the directory still exists.
  QSettings m_settings{m_dir.filePath(QStringLiteral("pelk.conf")), QSettings::IniFormat};
  std::vector<QStringList> m_commands;
};

TEST_F(WatchDialogTest, TurningOnKeepsTheSettingWritesTheUnitsFileAndEnablesTheTimer) {
  const QString list = m_dir.filePath(QStringLiteral("save.pelk"));
  const QString told = Accept(list, 0, 910000, true, true);
  ASSERT_EQ(m_commands.size(), 1u);
  EXPECT_EQ(m_commands[0].join(' ').toStdString(),
            "systemctl --user enable --now pelk-watch.timer");
  EXPECT_TRUE(told.contains(QStringLiteral("켰습니다")));
  const CWatchSetting kept = StoredWatchSetting(m_settings);
  EXPECT_EQ(kept.list, list);
  EXPECT_FALSE(kept.dropTarget);
  EXPECT_EQ(kept.amount, 910000);
  EXPECT_TRUE(kept.on);
  EXPECT_EQ(WatchEnvironmentPath(), m_dir.filePath(QStringLiteral("pelk/watch.env")));
  // Built from the setting read back and not from the arguments, which shows that file and store
  // agree.
  EXPECT_EQ(Environment(), WatchEnvironmentText(kept));

  // Off: the timer is disabled, and a timer left on finds nothing to watch.
  Accept(list, 0, 910000, false, true);
  ASSERT_EQ(m_commands.size(), 2u);
  EXPECT_EQ(m_commands[1].join(' ').toStdString(),
            "systemctl --user disable --now pelk-watch.timer");
  EXPECT_FALSE(QFile::exists(WatchEnvironmentPath()));
  EXPECT_FALSE(StoredWatchSetting(m_settings).on);
}

TEST_F(WatchDialogTest, WithoutUserSystemdTheCrontabLineIsShown) {
  const QString list = m_dir.filePath(QStringLiteral("save.pelk"));
  const CWatchSetting setting{list, true, 50000, true};
  const QString told = Accept(list, 1, 50000, true, false);
  EXPECT_TRUE(told.contains(WatchCrontabLine(QCoreApplication::applicationFilePath(), setting)))
      << told.toStdString();
  // The choice is kept as on although the command failed, since the crontab line can do the
  // timer's work.
  EXPECT_TRUE(StoredWatchSetting(m_settings).on);
  EXPECT_TRUE(StoredWatchSetting(m_settings).dropTarget);
  // Turned off again: the line to take out of the crontab.
  const QString off = Accept(list, 1, 50000, false, false);
  EXPECT_TRUE(off.contains(QStringLiteral("crontab -e"))) << off.toStdString();
}

TEST_F(WatchDialogTest, TheWindowsContextMenuOpensTheDialog) {
  AddPriceWatchCommand(m_window, m_settings,
                       [](const QString&, const QStringList&) { return true; });
  QAction* open = m_window.findChild<QAction*>(QStringLiteral("watchAction"));
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(m_window.actions().contains(open));
  EXPECT_EQ(open->text().toStdString(), "가격 알림(&W)...");
  open->trigger();
  // trigger() has returned with the dialog still open, so opening it must not block; it is found
  // as a child of the window.
  auto* dialog = m_window.findChild<CWatchDialog*>(QStringLiteral("watchDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dialog->reject();
}

}  // namespace
