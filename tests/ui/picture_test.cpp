// "画像から読み込む": a picture read on the worker, reviewed, and opened only
// when the review takes it; a file that is no picture is named in an error.
#include <opencv2/imgcodecs.hpp>

#include "bench/scan_pictures.h"
#include "files/puzzle_reader.h"
#include "form_fixture.h"

using namespace model;
using namespace ui;

class PictureTest : public FormTestCase {
  Q_OBJECT

 private slots:
  void reviewDecidesWhatOpens() {
    auto small = std::make_unique<files::Position>();
    files::LoadObserver quiet;
    files::LoadPuzzleFromLines(*small, quiet, kUnique, false);
    const cv::Mat picture = pictures::DrawTriangleStyle(
        *small->board, 48, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    QVERIFY(cv::imwrite(QDir(dir.path()).filePath("small.png").toStdString(), picture));
    Write(dir.filePath("note.png"), "not a picture");
    Choose(form->RadioGroupMenu, 0);
    // The accepted picture comes last because the board then stays at 3 rows; until then, 22 rows
    // shows that the starting board was kept. note.png is scripted to be taken, so only its failed
    // reading can keep it from opening.
    const struct {
      const char* file;
      bool take;
      bool opened;
    } cases[] = {{"small.png", false, false}, {"note.png", true, false}, {"small.png", true, true}};
    for (const auto& c : cases) {
      // ScriptedPrompter resolves this bare name against the current folder.
      prompter->files = {QString::fromLatin1(c.file)};
      prompter->reviews = {c.take};
      prompter->errors.clear();
      form->ReadPictureFile();
      // The picture is read on a worker, so the event loop has to run until the reading ends
      // before anything is checked.
      QTRY_VERIFY(!form->ReadingPicture());
      QCoreApplication::processEvents();
      QCOMPARE(int(board().Rows), c.opened ? 3 : 22);
      if (std::string(c.file) == "note.png") {
        QCOMPARE(prompter->errors.size(), 1);
        QVERIFY2(prompter->errors[0].contains(QStringLiteral("PNG でも JPEG でもない")),
                 qPrintable(prompter->errors[0]));
        // The review scripted for note.png may still be queued here; the next case's assignment
        // replaces it.
        continue;
      }
      QVERIFY2(prompter->errors.isEmpty(), qPrintable(prompter->errors.join('\n')));
      // With no errors above, an empty queue means exactly one review: a second would have been
      // logged as unscripted.
      QVERIFY(prompter->reviews.empty());
      QCOMPARE(prompter->reviewedRows.back(), 3);
    }
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) {
        // Rows and columns count from 1, and the sums are compared as well as the kinds, so a
        // misread clue fails.
        const TCell &got = board().Cells[r][c], &want = small->board->Cells[r][c];
        QCOMPARE(int(got.Kind), int(want.Kind));
        QCOMPARE(int(got.DownSum), int(want.DownSum));
        QCOMPARE(int(got.AcrossSum), int(want.AcrossSum));
      }
    QVERIFY(board().Dirty);
  }
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
