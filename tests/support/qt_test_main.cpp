// GoogleTest main for the window tests: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // No display is needed: the widgets draw off screen unless a platform is named.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the window caches (its drawn pictures) goes to a directory of this run, not the home.
  QTemporaryDir cache;
  if (cache.isValid()) qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  // Nor are the user's settings read or written.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
