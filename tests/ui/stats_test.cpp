// The history through the window: a finished game appends its line, graded
// on a worker, a failed write is a box while play goes on, and "統計"
// shows a history's pictures in every theme until Escape.
#include <QAction>
#include <QImage>

#include "files/grade_cache.h"
#include "files/history.h"
#include "form_fixture.h"
#include "logic/logic_solver.h"
#include "ui/history_writer.h"
#include "ui/stats_view.h"

using namespace files;

class StatsTest : public FormTestCase {
  Q_OBJECT

 public:
  StatsTest() {
    beforeShow = [this] { form->UseHistory(historyFile.toStdString(), cacheFile.toStdString()); };
  }

 private:
  QString historyFile;
  QString cacheFile;  // the grade cache; none (in memory) unless a test names one

  void PlayCell(int row, int col, int digit) {
    Click(row, col);
    Choose(form->RadioGroupKazu, digit);
  }
  // A new window writing its history to file, with the grade cache at cache.
  void Restart(const QString& file, const QString& cache = QString()) {
    Stop();
    historyFile = file;
    cacheFile = cache;
    QVERIFY(Start());
  }
  ui::StatsDialog* OpenStats() {
    QTest::keyClick(form.get(), Qt::Key_F9);
    return form->findChild<ui::StatsDialog*>();
  }
  // Opens kUnique as TesunaG001 and solves it on the clock.
  void SolveUnique() {
    Write(dir.filePath("TesunaG001.txt"), QByteArray::fromStdString(CrLf(kUnique)));
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("TesunaG001.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    form->history()->Flush();
  }
  // Whether the picture holds more than its background: something drawn.
  static int Colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    }
    return seen.size();
  }

 private slots:
  void aFinishedGameAppendsExactlyOneLineWithItsCounts() {
    Restart(dir.filePath("data/tesuna/history.txt"));
    form->session().SetUtcClock([] { return int64_t{1798886573}; });
    // The pictures stay up through the game and take it in once it is written.
    ui::StatsDialog* stats = OpenStats();
    QVERIFY(stats);
    QCOMPARE(stats->chart()->stats().Games, 0);
    Write(dir.filePath("TesunaG001.txt"), QByteArray::fromStdString(CrLf(kUnique)));
    Choose(form->RadioGroupMenu, 1);
    prompter->files = {dir.filePath("TesunaG001.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
    now += 75;
    form->TimerTimer();
    form->CheckBoxAyamari->click();
    PlayCell(2, 2, 1);  // wrong, and shown so
    QTRY_VERIFY(form->solutionSearch().Settled());
    QTRY_VERIFY(form->session().tally().Mistakes == 1);
    Press(form->ButtonUndo);
    Press(form->ButtonHint);
    QTRY_VERIFY(form->LabelReason->isVisible());
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    QCOMPARE(prompter->told, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
    form->history()->Flush();
    const HistoryRead read = ReadHistory(historyFile.toStdString());
    QCOMPARE(read.Entries.size(), size_t{1});
    QVERIFY(read.Damaged.empty());
    const HistoryEntry& e = read.Entries[0];
    QCOMPARE(e.When, int64_t{1798886573});
    QCOMPARE(e.Name, std::string("TesunaG001"));
    QCOMPARE(e.Clues, ClueHash(board()));
    QCOMPARE(e.Rows, 3);
    QCOMPARE(e.Cols, 3);
    QCOMPARE(e.Seconds, 75);
    QCOMPARE(e.Hints, 1);
    QCOMPARE(e.Mistakes, 1);
    QCOMPARE(e.Undos, 1);
    // Graded as the logic solver grades the problem.
    model::Board problem = board();
    model::ResetPlay(problem);
    const int grade = logic::LogicSolver().Solve(problem, false).Grade;
    QVERIFY(grade >= 1);
    QCOMPARE(e.Grade, grade);
    QTRY_COMPARE(stats->chart()->stats().Games, 1);
    QCOMPARE(stats->chart()->stats().Grades.at(0).Best, 75);

    // A solved board played on is no second finish; a game started again is.
    prompter->answers = {true};
    Press(form->ButtonStart);
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    form->history()->Flush();
    QCOMPARE(ReadHistory(historyFile.toStdString()).Entries.size(), size_t{2});
  }

  void aGradeTheCacheKnowsIsTakenAndOneMadeIsKept() {
    // A grade the logic solver would not give: taken from the cache as it is.
    files::Position unique;
    files::LoadObserver quiet;
    files::LoadPuzzleFromLines(unique, quiet, kUnique, false);
    char line[40];
    std::snprintf(line, sizeof line, "%016llx 5\n",
                  static_cast<unsigned long long>(ClueHash(*unique.board)));
    Write(dir.filePath("known-grades"), QByteArray("tesuna-grades 1\n") + line);
    Restart(dir.filePath("cached/history.txt"), dir.filePath("known-grades"));
    SolveUnique();
    QCOMPARE(ReadHistory(historyFile.toStdString()).Entries.at(0).Grade, 5);

    // A cache without it: the grade made is kept there for the library.
    Restart(dir.filePath("made/history.txt"), dir.filePath("made-grades"));
    SolveUnique();
    const int made = ReadHistory(historyFile.toStdString()).Entries.at(0).Grade;
    QVERIFY(made >= 1 && made <= 4);
    files::GradeCache cache(dir.filePath("made-grades").toStdString());
    cache.Load();
    QCOMPARE(cache.Find(ClueHash(*unique.board)).value_or(-1), made);
  }

  // A writer told to stop grading, as one being closed is, still writes
  // the game, with its grade not known, and keeps no grade it did not make.
  void aWriterThatStopsGradingKeepsTheGameWithoutAGrade() {
    files::Position unique;
    files::LoadObserver quiet;
    files::LoadPuzzleFromLines(unique, quiet, kUnique, false);
    const std::string history = dir.filePath("stopped/history.txt").toStdString();
    const std::string grades = dir.filePath("stopped-grades").toStdString();
    files::HistoryEntry entry;
    entry.Name = "TesunaG001";
    entry.Clues = ClueHash(*unique.board);
    std::exception_ptr failed;
    {
      ui::HistoryWriter writer(history, grades);
      writer.StopGrading();
      writer.Record(*unique.board, entry, [&failed](std::exception_ptr error) { failed = error; });
    }
    QVERIFY(!failed);
    const auto written = ReadHistory(history);
    QCOMPARE(written.Entries.size(), size_t{1});
    QCOMPARE(written.Entries.at(0).Grade, 0);
    files::GradeCache cache(grades);
    cache.Load();
    QVERIFY(!cache.Find(entry.Clues).has_value());
  }

  void aFailedWriteIsABoxNamingTheFileAndPlayGoesOn() {
    Write(dir.filePath("blocker"), "a file where the folder would be");
    Restart(dir.filePath("blocker/tesuna/history.txt"));
    Choose(form->RadioGroupMenu, 1);
    Write(dir.filePath("TesunaG002.txt"), QByteArray::fromStdString(CrLf(kUnique)));
    prompter->files = {dir.filePath("TesunaG002.txt")};
    Press(form->ButtonOpenAll);
    Press(form->ButtonStart);
    for (const auto& [r, c, d] : {std::tuple{2, 2, 3}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}}) {
      PlayCell(r, c, d);
    }
    QCOMPARE(prompter->told, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
    form->history()->Flush();
    QTRY_COMPARE(prompter->errors.size(), 1);
    QVERIFY2(prompter->errors[0].contains(historyFile), qPrintable(prompter->errors[0]));
    prompter->errors.clear();
    // The window goes on: another game can start.
    prompter->answers = {true};
    Press(form->ButtonStart);
    QVERIFY(form->ButtonPause->isEnabled());
  }

  void theViewShowsAHistoryInEveryThemeUntilEscape() {
    Restart(dir.filePath("shown/history.txt"));
    QDir().mkpath(dir.filePath("shown"));
    QFile::copy(QStringLiteral(TESUNA_HISTORY_FIXTURE), historyFile);
    QVERIFY(form->MenuMain->actions().contains(form->ActionTokei));
    QVERIFY(form->ButtonMenu->toolTip().contains(QStringLiteral("統計")));
    QVERIFY(!form->ActionTokei->toolTip().isEmpty());
    ui::StatsDialog* stats = OpenStats();
    QVERIFY(stats);
    QVERIFY(QTest::qWaitForWindowExposed(stats));
    QCOMPARE(stats->windowTitle(), QStringLiteral("統計"));
    QCOMPARE(stats->chart()->stats().Games, 6);
    QCOMPARE(stats->chart()->stats().Weeks.size(), size_t{4});
    const QLabel* note = stats->findChild<QLabel*>(QStringLiteral("LabelStatsNote"));
    QVERIFY(note && note->text().contains(QStringLiteral("読めない行 1 行")));
    // F9 again brings the same box up rather than a second one.
    QCOMPARE(OpenStats(), stats);
    QCOMPARE(form->findChildren<ui::StatsDialog*>().size(), 1);
    // Each theme paints the pictures in its own colours (F8 cycles).
    QSet<QRgb> corners;
    for (int i = 0; i < 3; ++i) {
      const QImage picture = stats->chart()->grab().toImage();
      QVERIFY2(Colours(picture) > 20, "nothing drawn");
      corners.insert(picture.pixel(2, 2));
      QTest::keyClick(stats, Qt::Key_F8);  // with the box in front
    }
    QCOMPARE(corners.size(), 3);
    QTest::keyClick(stats, Qt::Key_Escape);
    QTRY_VERIFY(!form->findChild<ui::StatsDialog*>());
  }

  void anEmptyHistorySaysSoInsteadOfPictures() {
    Restart(dir.filePath("empty/history.txt"));
    ui::StatsDialog* stats = OpenStats();
    QVERIFY(stats);
    QCOMPARE(stats->chart()->stats().Games, 0);
    QVERIFY(Colours(stats->chart()->grab().toImage()) > 2);  // the words are drawn
    stats->close();
  }
};

QTEST_MAIN(StatsTest)
#include "stats_test.moc"
