/*
 * Gives Qt the program's fixed name, and its version and desktop file name from macros.
 */
#include "window/qt/desktop_identity.h"

#include <QGuiApplication>

void SetDesktopIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Pelk"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PELK_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(PELK_APP_ID));
}
