/*
 * Loads Qt's Korean message catalogues from Qt's own translations folder and installs them, or
 * returns an error and installs nothing.
 */
#include "window/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

CResult<void> LoadQtKoreanTranslations() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // installTranslator does not take ownership; the application as parent keeps the translator
  // alive.
  auto* translator = new QTranslator(QCoreApplication::instance());
  // "qt_ko" brings the catalogues of the modules in use (qtbase_ko and the others).
  if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                        QStringLiteral("_"), folder)) {
    delete translator;
    return CError{EErrorKind::NotFound,
                  "Qt's Korean translations (qt_ko.qm) are not in " + folder.toStdString()};
  }
  QCoreApplication::installTranslator(translator);
  return {};
}
