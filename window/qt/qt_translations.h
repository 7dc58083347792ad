// Qt's own texts in Korean: the buttons and labels of the file dialog, the edit boxes' context
// menu, the calendar. The window is Korean whatever the desktop's language, so these are too.
#pragma once

#include "platform/result/result.h"

// Installs Qt's Korean translations (Debian's qt6-translations-l10n) into the application;
// once the QApplication exists. Fails, naming the folder looked in, when they are not there:
// Qt's own texts then stay English and nothing else changes.
CResult<void> LoadQtKoreanTranslations();
