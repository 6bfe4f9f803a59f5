// "ライブラリ": the list of a folder as the window shows it (a file that does
// not read, the best times, the filters and the order), the collection
// graded as its index says and graded once, and a puzzle opened from the
// list as "開く" opens it.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <map>

#include "form_fixture.h"
#include "ui/library_window.h"

using namespace ui;

class LibraryTest : public FormTestCase {
  Q_OBJECT

  LibraryWindow* Library() {
    // The keys are the main window's while it is the active one.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    Key(Qt::Key_L, Qt::ControlModifier);
    LibraryWindow* library = form->library();
    return library && library->isVisible() ? library : nullptr;
  }
  // The text the list shows in column of row (as sorted and filtered).
  static QString Cell(LibraryWindow* library, int row, int column) {
    return library->filter()->index(row, column).data().toString();
  }
  // A folder of two puzzles, one solved in 12:34, and a file that does not read.
  QString MakeFolder() {
    QDir(dir.path()).mkpath(QStringLiteral("lib"));
    const QString folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("lib"));
    Write(folder + QStringLiteral("/TesunaA.txt"), kTinyProblemFile);
    Write(folder + QStringLiteral("/TesunaB.txt"), QByteArray::fromStdString(CrLf(kUnique)));
    Write(folder + QStringLiteral("/bad.txt"), QByteArray::fromStdString(CrLf({"   3   3", "00"})));
    Write(folder + QStringLiteral("/RecTesuna.txt"),
          QByteArray::fromStdString(CrLf({"TesunaB                    754"})));
    return folder;
  }

 private slots:
  void initTestCase() {
    // The grades and the kept game of the tests, never the user's.
    qputenv("XDG_CACHE_HOME",
            QDir::temp().absoluteFilePath(QStringLiteral("tesuna-library-cache")).toUtf8());
    QDir(qEnvironmentVariable("XDG_CACHE_HOME")).removeRecursively();
    qputenv("XDG_STATE_HOME",
            QDir::temp().absoluteFilePath(QStringLiteral("tesuna-library-state")).toUtf8());
    qputenv("XDG_DATA_HOME",
            QDir::temp().absoluteFilePath(QStringLiteral("tesuna-library-data")).toUtf8());
    QDir(qEnvironmentVariable("XDG_DATA_HOME")).removeRecursively();
  }
  void cleanupTestCase() {
    QDir(qEnvironmentVariable("XDG_CACHE_HOME")).removeRecursively();
    QDir(qEnvironmentVariable("XDG_DATA_HOME")).removeRecursively();
  }

  void aFolderListsItsPuzzlesAndOpensOneAsOpenDoes() {
    const QString folder = MakeFolder();
    LibraryWindow* library = Library();
    QVERIFY(library);
    library->AddFolder(folder);
    QCOMPARE(library->Folders().last(), folder);
    library->table()->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(library->filter()->rowCount(), 3);
    QCOMPARE(Cell(library, 0, 1), QStringLiteral("bad"));
    QCOMPARE(Cell(library, 0, 5), QStringLiteral("読めません（2行目）"));
    QCOMPARE(Cell(library, 1, 1), QStringLiteral("TesunaA"));
    QCOMPARE(Cell(library, 1, 2), QStringLiteral("3×4"));
    QCOMPARE(Cell(library, 1, 5), QStringLiteral("未着手"));
    QCOMPARE(Cell(library, 2, 4), QStringLiteral("12分34秒"));
    QCOMPARE(Cell(library, 2, 5), QStringLiteral("解いた"));
    library->WaitForWorker();
    QVERIFY(library->filter()->index(0, 0).data(Qt::DecorationRole).value<QImage>().isNull());
    QVERIFY(!library->filter()->index(1, 0).data(Qt::DecorationRole).value<QImage>().isNull());

    // Enter on the solved one: the play panel's "開く" of that file, its
    // folder current and its records the ones looked up.
    library->table()->setFocus();
    library->table()->setCurrentIndex(library->filter()->index(2, 1));
    QTest::keyClick(library->table(), Qt::Key_Return);
    QVERIFY(!library->isVisible());
    QCOMPARE(int(board().Rows), 3);
    QCOMPARE(int(board().Cols), 3);
    QCOMPARE(QDir::currentPath(), folder);
    QCOMPARE(QString::fromStdString(game().RecordFileName),
             folder + QStringLiteral("/RecTesuna.txt"));
    QCOMPARE(QString::fromStdString(game().PuzzleName), QStringLiteral("TesunaB"));
    QCOMPARE(game().clock.BestSeconds, 754);
    QVERIFY(form->PanelPuzzle->isVisible());
    QCOMPARE(form->RecentFiles().first(), folder + QStringLiteral("/TesunaB.txt"));

    // While the clock runs nothing opens: a box says why.
    Press(form->ButtonStart);
    library = Library();
    library->table()->setCurrentIndex(library->filter()->index(1, 1));
    QTest::keyClick(library->table(), Qt::Key_Return);
    QCOMPARE(prompter->told.size(), 1);
    QCOMPARE(QString::fromStdString(game().PuzzleName), QStringLiteral("TesunaB"));
    // Escape closes the library and its worker.
    QTest::keyClick(library->table(), Qt::Key_Escape);
    QVERIFY(!library->isVisible());
    QTRY_VERIFY(!library->Working());
  }

  void theCollectionIsGradedAsItsIndexSaysAndFilteredBySizeGradeAndState() {
    LibraryWindow* library = Library();
    QVERIFY(library);
    QVERIFY(!CollectionFolder().isEmpty());
    QCOMPARE(library->ComboFolder->currentText(), QStringLiteral("コレクション"));
    std::map<std::string, int> listed;
    QFile index(CollectionFolder() + QStringLiteral("/INDEX"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    while (!index.atEnd()) {
      const QList<QByteArray> fields = index.readLine().simplified().split(' ');
      if (fields.size() == 3 && !fields[0].startsWith('#'))
        listed[fields[0].toStdString()] = fields[2].toInt();
    }
    library->WaitForWorker();
    QCOMPARE(library->entries().size(), listed.size());
    for (const game::LibraryEntry& e : library->entries()) QCOMPARE(e.Grade, listed[e.Name]);

    const struct {
      int size, grade, state;
    } filters[] = {{2, 0, 0}, {0, 3, 0}, {4, 5, 0}, {0, 0, 1}, {0, 0, 3}};
    for (const auto& f : filters) {
      library->ComboSize->setCurrentIndex(f.size);
      library->ComboGrade->setCurrentIndex(f.grade);
      library->ComboState->setCurrentIndex(f.state);
      int want = 0;
      for (const game::LibraryEntry& e : library->entries()) {
        const bool size =
            f.size == 0 || (f.size == 2 ? e.Rows == 16 : e.Rows == 32 && e.Cols == 42);
        const bool state =
            f.state == 0 || (f.state == 1) == (e.State == game::PuzzleState::NotBegun);
        want += size && (f.grade == 0 || e.Grade == f.grade) && state;
      }
      QCOMPARE(library->filter()->rowCount(), want);
      QVERIFY(f.state != 1 || want == int(listed.size()));
    }

    // The order by size, the largest first.
    library->ComboSize->setCurrentIndex(0);
    library->ComboGrade->setCurrentIndex(0);
    library->ComboState->setCurrentIndex(0);
    library->table()->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(Cell(library, 0, 2), QStringLiteral("40×50"));
    QCOMPARE(Cell(library, library->filter()->rowCount() - 1, 2), QStringLiteral("12×12"));

    // Another look, in another window: every grade there at once, from the cache.
    library->hide();
    Stop();
    QVERIFY(Start());
    library = Library();
    QVERIFY(library);
    for (const game::LibraryEntry& e : library->entries()) QCOMPARE(e.Grade, listed[e.Name]);

    // A puzzle of the collection is played from a copy of the player's own,
    // where its best time can be kept; the collection stays as installed.
    library->table()->sortByColumn(1, Qt::AscendingOrder);
    library->table()->setCurrentIndex(library->filter()->index(0, 1));
    QCOMPARE(Cell(library, 0, 1), QStringLiteral("Tesuna101"));
    QTest::keyClick(library->table(), Qt::Key_Return);
    const QString played =
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tesuna/collection");
    QCOMPARE(QDir::currentPath(), played);
    QCOMPARE(QString::fromStdString(game().PuzzleName), QStringLiteral("Tesuna101"));
    QCOMPARE(Slurp(played + QStringLiteral("/Tesuna101.txt")),
             Slurp(CollectionFolder() + QStringLiteral("/Tesuna101.txt")));
    QVERIFY(!QFile::exists(CollectionFolder() + QStringLiteral("/RecTesuna.txt")));
    // Its best time there is the collection's.
    Write(played + QStringLiteral("/RecTesuna.txt"),
          QByteArray::fromStdString(CrLf({"Tesuna101                   60"})));
    library = Library();
    QCOMPARE(Cell(library, 0, 4), QStringLiteral("1分 0秒"));
    QCOMPARE(Cell(library, 0, 5), QStringLiteral("解いた"));
  }
};

QTEST_MAIN(LibraryTest)
#include "library_test.moc"
