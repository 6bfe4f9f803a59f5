// The game kept across windows: a window plays, goes away without a word,
// and the next one asks whether to take the game up, through the prompter.
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "form_fixture.h"
#include "game/journal_writer.h"
#include "ui/texts.h"

using namespace ui;

class ResumeTest : public QObject {
  Q_OBJECT

  QTemporaryDir state_;
  QString journal_;

  // A window keeping its journal where the program would, under a
  // XDG_STATE_HOME of the test's own, with answers scripted before the
  // start-up question can come.
  bool StartWindow(FormFixture& f, std::deque<bool> answers = {}) {
    f.beforeShow = [&f, answers] {
      f.prompter->answers = answers;
      f.form->UseJournal(game::JournalFolder());
    };
    if (!f.Start()) return false;
    QCoreApplication::processEvents();  // the question waits for the puzzle to be shown
    return true;
  }
  // Plays (2, 2) = 1 and (2, 3) = 2 on the built-in puzzle, with the clock at 75 s.
  void PlayTwoMoves(FormFixture& f) {
    f.Choose(f.form->RadioGroupMenu, 1);
    f.Press(f.form->ButtonStart);
    f.Click(2, 2);
    f.Choose(f.form->RadioGroupKazu, 1);
    f.now += 75;
    f.form->TimerTimer();
    f.Click(2, 3);
    f.Choose(f.form->RadioGroupKazu, 2);
  }

 private slots:
  void initTestCase() {
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
    journal_ = QString::fromStdString(game::JournalFolder()) + "/journal";
  }
  void cleanup() { QFile::remove(journal_); }

  void theKeptGameComesBackPausedAndGoesOn() {
    FormFixture first;
    QVERIFY(StartWindow(first));
    QVERIFY(first.prompter->asked.isEmpty());  // nothing kept yet
    PlayTwoMoves(first);
    const QString time = first.form->PanelTime->text();
    first.Stop();
    QVERIFY(QFileInfo::exists(journal_));

    FormFixture next;
    QVERIFY(StartWindow(next, {true}));
    QCOMPARE(next.prompter->asked, QStringList{QString::fromUtf8(kAskResume)});
    QCOMPARE(int(next.board().MoveCount), 2);
    QCOMPARE(int(next.board().Cells[2][2].Digit), 1);
    QCOMPARE(int(next.board().Cells[2][3].Digit), 2);
    QCOMPARE(next.form->PanelTime->text(), time);
    QCOMPARE(int(next.EnabledSet()), int(kSetPositionLoaded));
    QVERIFY(next.form->PanelPuzzle->isVisible());
    next.Press(next.form->ButtonContinue);
    QCOMPARE(int(next.game().Mode), int(game::mdPlay));
    QVERIFY(next.prompter->errors.isEmpty());
    next.Stop();
  }

  void declinedTheJournalGoes() {
    FormFixture first;
    QVERIFY(StartWindow(first));
    PlayTwoMoves(first);
    first.Stop();
    FormFixture declined;
    QVERIFY(StartWindow(declined, {false}));
    QCOMPARE(int(declined.board().MoveCount), 0);
    QVERIFY(!QFileInfo::exists(journal_));
    declined.Stop();
    FormFixture after;
    QVERIFY(StartWindow(after));
    QVERIFY(after.prompter->asked.isEmpty());
    after.Stop();
  }

  void aDamagedJournalIsRefusedAndSetAside() {
    QDir().mkpath(QFileInfo(journal_).path());
    Write(journal_, "tesuna-journal 1\nfile \nname x\nposition 1\n   3   4\nm 1\n");
    FormFixture f;
    QVERIFY(StartWindow(f));
    QVERIFY(f.prompter->asked.isEmpty());  // nothing to take up is offered
    QCOMPARE(f.prompter->errors.size(), 1);
    QVERIFY(f.prompter->errors[0].startsWith(QString::fromUtf8(kJournalDamaged)));
    QVERIFY(!QFileInfo::exists(journal_));
    QVERIFY(QFileInfo::exists(journal_ + ".damaged"));
    QCOMPARE(int(f.board().MoveCount), 0);
    f.Stop();
  }

  void aSecondWindowLeavesTheFirstOnesGame() {
    FormFixture first;
    QVERIFY(StartWindow(first));
    PlayTwoMoves(first);
    FormFixture second;
    QVERIFY(StartWindow(second));  // no answer scripted: a question would fail
    QVERIFY(second.prompter->asked.isEmpty());
    PlayTwoMoves(second);
    second.prompter->answers = {true};       // yes, start over
    second.Press(second.form->ButtonStart);  // the first one's journal stays all the same
    QVERIFY(second.prompter->errors.isEmpty());
    second.Stop();
    const QByteArray kept = Slurp(journal_);
    QVERIFY(kept.contains("m 2 3 2"));
    first.Stop();
  }
};

QTEST_MAIN(ResumeTest)
#include "resume_test.moc"
