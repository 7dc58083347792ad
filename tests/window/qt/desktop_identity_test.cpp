// The installed desktop entry matches what the window tells the desktop, so that the desktop
// shows the entry's name and icon for the running program.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <map>

#include "window/qt/desktop_identity.h"

namespace {

std::map<QString, QString> DesktopEntryKeys(const QString& path) {
  std::map<QString, QString> keys;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  while (!file.atEnd()) {
    QString line = QString::fromUtf8(file.readLine()).trimmed();
    qsizetype equals = line.indexOf(u'=');
    if (equals > 0) keys[line.left(equals)] = line.mid(equals + 1);
  }
  return keys;
}

TEST(DesktopIdentity, TheWindowsClassAndApplicationIdNameTheDesktopEntry) {
  SetDesktopIdentity();
  const QString path = QStringLiteral(PELK_DESKTOP_ENTRY);
  std::map<QString, QString> entry = DesktopEntryKeys(path);
  ASSERT_FALSE(entry.empty()) << path.toStdString();
  // X11: the windows' class is the application name.
  EXPECT_EQ(entry["StartupWMClass"], QCoreApplication::applicationName());
  // Wayland: the windows' application ID is the entry's name, which names the icon too.
  EXPECT_EQ(QFileInfo(path).fileName(), QGuiApplication::desktopFileName() + ".desktop");
  EXPECT_EQ(entry["Icon"], QGuiApplication::desktopFileName());
  EXPECT_EQ(entry["Exec"], "pelk");
  EXPECT_EQ(QCoreApplication::applicationVersion(), PELK_VERSION);
}

}  // namespace
