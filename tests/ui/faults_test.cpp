// The window under faults: saves and prints that cannot be written (a full
// disk, made by a file size limit of 0, or a folder in the way) and a full
// undo stack. Each is reported in the error box by file and fault, and no file,
// record or move is lost.
#include <sys/resource.h>

#include <QPrinter>
#include <csignal>

#include "form_fixture.h"
#include "model/moves.h"
#include "tiny_puzzle.h"
#include "ui/form_printing.h"

using namespace model;
using namespace files;
using namespace drawing;
using namespace ui;

namespace {

const char kRecords[] = "Tesuna001                  754\r\n";
// The record line of Tesuna001 solved in 0 seconds, before its stamp.
const QByteArray kNewRecord = QByteArray("Tesuna001").leftJustified(20) + "         0";
// What the box says of EFBIG.
const QString kFull = QStringLiteral("ファイルが大きすぎます。");

// While it lives, no file can grow past bytes (0: none at all), as on a
// full disk: a write past it fails with EFBIG (the signal that would end
// the process is ignored). It stops writes as root too, where permission
// bits would not.
class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes = 0) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    none.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

}  // namespace

class FaultsTest : public FormTestCase {
  Q_OBJECT

  QDir folder() { return QDir(dir.path()); }
  // The files of the folder with their bytes: whatever a failed save may
  // have touched or left behind shows as a difference.
  QMap<QString, QByteArray> Files() {
    QMap<QString, QByteArray> files;
    for (const QString& name : folder().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                  QDir::Hidden | QDir::System)) {
      files[name] = QFileInfo(folder().filePath(name)).isDir() ? QByteArray("(folder)")
                                                               : Slurp(folder().filePath(name));
    }
    return files;
  }
  // Opens the tiny problem, as a player would, with its record of 754 s.
  void OpenTiny() {
    Write(dir.filePath("Tesuna001.txt"), kTinyProblemFile);
    Write(dir.filePath("RecTesuna.txt"), kRecords);
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("Tesuna001.txt")};
    Press(form->ButtonOpenAll);
    QCOMPARE(int(board().Rows), 3);
  }
  // The tests share one folder: what an earlier one left is cleared first.
  void Empty() {
    for (const QString& name : Files().keys()) {
      const QString path = folder().filePath(name);
      QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
    }
  }
  void PlayToTheEnd() {
    Press(form->ButtonStart);
    for (const TinyMove& m : kTinySolution) {
      Click(m.row, m.col);
      Choose(form->RadioGroupKazu, m.digit);
    }
    QCOMPARE(prompter->told.value(0), QStringLiteral("　　お　め　で　と　う　　"));
  }
  // The box names the file in full and the system's reason for the fault.
  void ExpectOneError(const QString& file, const QString& reason) {
    QCOMPARE(prompter->errors.size(), 1);
    QCOMPARE(prompter->errors[0],
             QStringLiteral("ファイル「%1」: 書き込めません: %2").arg(dir.filePath(file), reason));
    prompter->errors.clear();
  }

 private slots:
  void failedSavesNameTheFileAndKeepEveryEarlierOne() {
    OpenTiny();
    Write(dir.filePath("Tesuna002.txt"), "an earlier problem\r\n");
    Write(dir.filePath("Tesuna001_.txt"), "an earlier position\r\n");
    const auto before = Files();
    {
      DiskFull full;
      // The problem, then the position: the file chosen stays as it was.
      Choose(form->RadioGroupMenu, 0);
      MakeUnsaved();
      prompter->files = {QStringLiteral("Tesuna002.txt")};
      Press(form->ButtonSave);
      ExpectOneError("Tesuna002.txt", kFull);
      QVERIFY(board().Dirty);
      QCOMPARE(game().PuzzleName, std::string("Tesuna001"));

      prompter->answers = {true};  // leaving the editing panel unsaved
      Choose(form->RadioGroupMenu, 1);
      prompter->files = {QStringLiteral("Tesuna001_.txt")};
      Press(form->ButtonSaveAll);
      ExpectOneError("Tesuna001_.txt", kFull);
      QVERIFY(board().Dirty);

      // A new best time: the record file cannot be written, so neither is
      // the answer file; memory keeps what the disk holds, so that the next
      // solve tries again.
      PlayToTheEnd();
      ExpectOneError("RecTesuna.txt", kFull);
    }
    QCOMPARE(Files(), before);
    QCOMPARE(game().RecordLines.size(), size_t(1));
    QCOMPARE(QString::fromStdString(game().RecordLines[0]) + "\r\n",
             Slurp(dir.filePath("RecTesuna.txt")));
    QCOMPARE(game().clock.BestSeconds, 754);
  }

  void aFailedAnswerFileKeepsTheNewRecord() {
    OpenTiny();
    folder().mkdir("Tesuna001_Kotae.txt");  // a folder where the answer goes
    const QStringList names = Files().keys();
    PlayToTheEnd();
    // The box says which of the two was written, and the caption shows the
    // record file's new best time.
    QCOMPARE(prompter->errors.size(), 1);
    QCOMPARE(
        prompter->errors[0],
        QStringLiteral("ファイル「%1」: 書き込めません: フォルダです。\n「%2」には書き込みました。")
            .arg(dir.filePath("Tesuna001_Kotae.txt"), dir.filePath("RecTesuna.txt")));
    prompter->errors.clear();
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　Tesuna001         0分 0秒"));
    QVERIFY(board().Dirty);  // the solved position is still unsaved
    QVERIFY(Slurp(dir.filePath("RecTesuna.txt")).startsWith(kNewRecord));
    QCOMPARE(Files().keys(), names);
  }

  // A disk with room for the record line but not for the answer file: the
  // box says which one was kept, and the caption shows the record's time.
  void aNearlyFullDiskSaysWhichFileWasKept() {
    Empty();
    OpenTiny();
    const QStringList names = Files().keys();
    {
      DiskFull nearly(100);  // the record file takes 52 bytes, the answer some 130
      PlayToTheEnd();
    }
    QCOMPARE(prompter->errors.size(), 1);
    QCOMPARE(prompter->errors[0],
             QStringLiteral("ファイル「%1」: 書き込めません: %2\n「%3」には書き込みました。")
                 .arg(dir.filePath("Tesuna001_Kotae.txt"), kFull, dir.filePath("RecTesuna.txt")));
    prompter->errors.clear();
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　Tesuna001         0分 0秒"));
    QVERIFY(Slurp(dir.filePath("RecTesuna.txt")).startsWith(kNewRecord));
    QCOMPARE(Files().keys(), names);  // no answer file, and no temporary one left
  }

  // A folder the user cannot write opens and plays; only the best time
  // is refused, by a box naming the record file, and play goes on.
  void aReadOnlyFolderOpensAndPlays() {
    Empty();
    folder().mkdir("ro");
    Write(dir.filePath("ro/Tesuna001.txt"), kTinyProblemFile);
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("ro/Tesuna001.txt")};
    Press(form->ButtonOpenAll);
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　Tesuna001     60000分 0秒"));
    PlayToTheEnd();
    ExpectOneError("ro/RecTesuna.txt", QStringLiteral("アクセスが許可されていません。"));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　Tesuna001     60000分 0秒"));
    QCOMPARE(
        QDir(dir.filePath("ro")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Tesuna001.txt"});
    prompter->answers = {true};  // throwing the solved game away
    Press(form->ButtonStart);
    QVERIFY(form->ButtonPause->isEnabled());
    QCOMPARE(int(board().MoveCount), 0);
    QFile::setPermissions(dir.filePath("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // A refused open leaves the folder: the record and the answer of the
  // puzzle still played go where its records were read.
  void aRefusedOpenKeepsTheFolder() {
    Empty();
    OpenTiny();
    folder().mkdir("other");
    Write(dir.filePath("other/TesunaBad.txt"), "   3   4\r\n00304050\r\n0k......\r\n");
    prompter->files = {dir.filePath("other/TesunaBad.txt")};
    Press(form->ButtonOpenAll);
    QCOMPARE(prompter->errors.size(), 1);
    prompter->errors.clear();
    QCOMPARE(QDir::currentPath(), dir.path());
    PlayToTheEnd();
    QVERIFY(Slurp(dir.filePath("RecTesuna.txt")).startsWith(kNewRecord));
    QVERIFY(QFile::exists(dir.filePath("Tesuna001_Kotae.txt")));
    QCOMPARE(QDir(dir.filePath("other"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"TesunaBad.txt"});
  }

  // A name Shift-JIS cannot hold opens with its caption; its answer file
  // keeps the name, its record line a stand-in.
  void aNameShiftJisCannotHoldOpensAndRecords() {
    Empty();
    const QString name = QStringLiteral("Tesuna\U0001F600");
    Write(dir.filePath(name + ".txt"), kTinyProblemFile);
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath(name + ".txt")};
    Press(form->ButtonOpenAll);
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　") + name + "     60000分 0秒");
    PlayToTheEnd();
    QCOMPARE(Slurp(dir.filePath("RecTesuna.txt")).left(30),
             QByteArray("Tesuna?").leftJustified(20) + "         0");
    QVERIFY(QFile::exists(dir.filePath(name + "_Kotae.txt")));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("ヨムラパズル　テスナ　") + name + "         0分 0秒");
  }

  // Printing to a PDF file on a full disk: a box naming the file, and the
  // earlier print whole; with room again, a whole PDF.
  void aPrintToAPdfFileOnAFullDiskKeepsTheEarlierOne() {
    OpenTiny();
    Write(dir.filePath("Tesuna001.pdf"), "an earlier print\r\n");
    const auto before = Files();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("Tesuna001.pdf"));
    {
      DiskFull full;
      form->Guard([&] { PrintBoardOn(*form, printer); });
    }
    ExpectOneError("Tesuna001.pdf", kFull);
    QCOMPARE(Files(), before);

    form->Guard([&] { PrintBoardOn(*form, printer); });
    QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
    const QByteArray pdf = Slurp(dir.filePath("Tesuna001.pdf"));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
  }

  // The 65,536th move through the digit chooser: refused and reported, the
  // board as it was; an undo makes room and the same choice then goes in.
  void theUndoStackFullIsReportedAndUndoMakesRoom() {
    Choose(form->RadioGroupMenu, 1);
    Press(form->ButtonStart);
    LoadObserver quiet;
    // Unwatched, since drawing every one of them would take long.
    Board& b = *form->session().game().board;
    for (int i = 1; i < kMaxMoveCount; ++i) PlaceDigit(b, quiet, 2, 2, i % 2);
    Click(2, 2);
    Choose(form->RadioGroupKazu, 1);  // the last move there is room for
    QCOMPARE(int(board().MoveCount), kMaxMoveCount);

    Click(2, 3);
    Choose(form->RadioGroupKazu, 2);
    QCOMPARE(prompter->errors.size(), 1);
    QVERIFY2(prompter->errors[0].startsWith("手の記録がいっぱいです"),
             qPrintable(prompter->errors[0]));
    prompter->errors.clear();
    QCOMPARE(int(board().Cells[2][3].Digit), 0);
    QCOMPARE(int(board().MoveCount), kMaxMoveCount);
    QVERIFY(form->RadioGroupKazu->isHidden());

    Press(form->ButtonUndo);
    QCOMPARE(int(board().MoveCount), kMaxMoveCount - 1);
    Click(2, 3);
    Choose(form->RadioGroupKazu, 2);
    QCOMPARE(int(board().Cells[2][3].Digit), 2);
    QCOMPARE(int(board().MoveCount), kMaxMoveCount);
  }
};

QTEST_MAIN(FaultsTest)
#include "faults_test.moc"
