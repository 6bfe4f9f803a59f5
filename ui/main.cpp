// Program start: the application, the one window, the message loop.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "ui/form_main.h"
#include "ui/language.h"

using namespace model;
using namespace files;
using namespace ui;

int main(int argc, char** argv) {
  // Before the application, so that it answers without a display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    return std::puts("tesuna " TESUNA_VERSION) < 0;
  QApplication app(argc, argv);
  // The task bar matches the window to its menu entry by this name (Wayland
  // asks for it) and shows the icon the window carries (X11 takes it).
  QGuiApplication::setDesktopFileName(QStringLiteral(TESUNA_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/" TESUNA_APP_ID ".svg")));
  UseJapanese(app);  // without the translation Qt's own texts stay English
  TFormMain FormMain;
  FormMain.show();
  // Qt has taken its own options out: what is left is a file to open, as a
  // file manager's "Open with" passes it.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) FormMain.OpenFileAtStart(arguments[1]);
  return app.exec();
}
