// Program start: the application, the one window, the message loop.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>

#include "files/history.h"
#include "game/journal_writer.h"
#include "game/library.h"
#include "ui/form_main.h"
#include "ui/language.h"

using namespace model;
using namespace files;
using namespace ui;

namespace {

const char kUsage[] =
    "usage: tesuna [QT-OPTION...] [FILE]\n"
    "       tesuna --help | --version\n"
    "Opens the window for composing and solving cross-sum puzzles, with FILE (a\n"
    "puzzle text, a saved position, or a puzz.link pzprv3 file with its answers)\n"
    "open in play when it is named. Best times are kept in RecTesuna.txt of the\n"
    "puzzle's folder; every game finished adds a line to\n"
    "$XDG_DATA_HOME/tesuna/history.txt, which the statistics (F9) show. Qt's own\n"
    "options, such as -platform NAME or -style NAME, are taken by Qt. Exit 2 for\n"
    "usage errors.\n";

}  // namespace

int main(int argc, char** argv) {
  // Before the application, so that they answer without a display.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    return std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
    return std::puts("tesuna " TESUNA_VERSION) < 0;
  QApplication app(argc, argv);
  // Where the settings live: ~/.config/tesuna/tesuna.conf.
  QCoreApplication::setOrganizationName(QStringLiteral("tesuna"));
  QCoreApplication::setApplicationName(QStringLiteral("tesuna"));
  // The task bar matches the window to its menu entry by this name (Wayland
  // asks for it) and shows the icon the window carries (X11 takes it).
  QGuiApplication::setDesktopFileName(QStringLiteral(TESUNA_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/" TESUNA_APP_ID ".svg")));
  // Qt has taken its own options out: what is left is a file to open, as a
  // file manager's "Open with" passes it; an option is none of ours.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1 && arguments[1].startsWith('-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  UseJapanese(app);  // without the translation Qt's own texts stay English
  TFormMain FormMain;
  FormMain.UseJournal(game::JournalFolder());
  FormMain.UseHistory(files::HistoryPath(), game::GradeCacheFile());
  FormMain.show();
  if (arguments.size() > 1) FormMain.OpenFileAtStart(arguments[1]);
  return app.exec();
}
