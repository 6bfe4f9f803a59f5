// Program start: the application, the one window, the message loop.
#include <QApplication>

#include "ui/form_main.h"
#include "ui/language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseJapanese(app);  // without the translation Qt's own texts stay English
  TFormMain FormMain;
  FormMain.show();
  return app.exec();
}
