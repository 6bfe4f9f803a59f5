// Prints the MIME type Qt's database gives each file name, by name alone,
// as a Qt desktop's file manager would, and whether the type is a kind of
// plain text (so that text editors still offer to open it):
// "NAME TYPE text" or "NAME TYPE -" per line.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase database;
  for (int i = 1; i < argc; ++i) {
    const QMimeType type =
        database.mimeTypeForFile(QString::fromLocal8Bit(argv[i]), QMimeDatabase::MatchExtension);
    std::printf("%s %s %s\n", argv[i], qPrintable(type.name()),
                type.inherits(QStringLiteral("text/plain")) ? "text" : "-");
  }
  return 0;
}
