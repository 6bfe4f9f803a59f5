// Japanese for Qt's own texts: the file dialogs and the standard buttons.
#pragma once

class QCoreApplication;

namespace ui {

// Makes Japanese the language of the application's Qt texts, whatever the
// system's locale, and installs Qt's Japanese translation. False when that
// translation is not installed, and then Qt's texts stay English.
// Pre: app lives longer than any window.
bool UseJapanese(QCoreApplication& app);

}  // namespace ui
