#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "window/qt/qt_translations.h"

namespace {

bool HasHangul(const QString& text) {
  for (QChar ch : text)
    if (ch.unicode() >= 0xac00 && ch.unicode() <= 0xd7a3) return true;
  return false;
}

// Qt's own texts that a user of the window meets: the file dialog's buttons and labels and the
// edit boxes' context menu.
TEST(QtTranslations, QtsOwnDialogsAndMenusReadKorean) {
  ASSERT_TRUE(LoadQtKoreanTranslations());
  const char* const texts[][2] = {
      {"QPlatformTheme", "Save"},     {"QPlatformTheme", "Cancel"}, {"QFileDialog", "Look in:"},
      {"QFileDialog", "File &name:"}, {"QLineEdit", "&Undo"},       {"QLineEdit", "&Paste"},
  };
  for (const auto& [context, text] : texts)
    EXPECT_TRUE(HasHangul(QCoreApplication::translate(context, text))) << context << ' ' << text;
  // The other tests of this run see Qt's texts as they were.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
    QCoreApplication::removeTranslator(translator);
}

}  // namespace
