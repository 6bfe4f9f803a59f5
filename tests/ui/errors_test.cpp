// What the user reads when something fails, and Qt's own texts: Japanese.
#include "model/errors.h"

#include <QtTest>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "files/text_file.h"
#include "ui/error_text.h"
#include "ui/language.h"

using namespace model;
using namespace files;
using namespace ui;

namespace {

bool HasJapanese(const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() >= 0x3000) return true;
  }
  return false;
}

}  // namespace

class ErrorTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyFaultHasItsOwnJapaneseWording() {
    QSet<QString> seen;
    for (int i = 0; i < static_cast<int>(Fault::Count); ++i) {
      const TesunaError e(static_cast<Fault>(i), {7, 8, 9, 10}, EACCES);
      const QString text = ErrorText(e);
      const QString say = QStringLiteral("%1: %2").arg(i).arg(text);
      QVERIFY2(HasJapanese(text), qPrintable(say));
      QVERIFY2(!text.contains(QString::fromStdString(e.detail())), qPrintable(say));
      QVERIFY2(!text.startsWith(QStringLiteral("エラー ")), qPrintable(say));  // no wording
      QVERIFY2(!seen.contains(text), qPrintable(say + QStringLiteral(" (twice)")));
      seen.insert(text);
    }
  }

  // The file and the line come first, each only when known, and odd bytes
  // are shown so that a blank can be seen.
  void theBoxNamesTheFileAndTheLine() {
    RangeError e(Fault::AcrossSumAbove45, {2, 46, 'k'});
    QCOMPARE(ErrorText(e),
             QStringLiteral("第 2 列の横の合計が 46（「k」）です。合計は 45 までです。"));
    e.SetLine(3);
    QCOMPARE(ErrorText(e),
             QStringLiteral("3 行目: 第 2 列の横の合計が 46（「k」）です。合計は 45 までです。"));
    e.SetFile("/home/人/Tesuna.txt");
    QCOMPARE(ErrorText(e), QStringLiteral("ファイル「/home/人/Tesuna.txt」の 3 行目: 第 2 列の"
                                          "横の合計が 46（「k」）です。合計は 45 までです。"));

    const RangeError blank(Fault::DownSumNotBase62, {1, ' '});
    QCOMPARE(ErrorText(blank),
             QStringLiteral("第 1 列の縦の合計が 空白 です。62 進数の数字ではありません。"));
    const RangeError high(Fault::NotBase62Digit, {'\xe3'});
    QCOMPARE(ErrorText(high), QStringLiteral("バイト 0xE3 は 62 進数の数字ではありません。"));
  }

  void aFileErrorGivesTheReasonInJapanese() {
    try {
      ReadLines("no-such-folder/Tesuna.txt");
      QFAIL("read a missing file");
    } catch (const InOutError& e) {
      QCOMPARE(ErrorText(e), QStringLiteral("ファイル「no-such-folder/Tesuna.txt」: 開けません: "
                                            "そのファイルまたはフォルダはありません。"));
    }
    QCOMPARE(SystemReasonText(ENOSPC), QStringLiteral("ディスクに空きがありません。"));
    QCOMPARE(SystemReasonText(EACCES), QStringLiteral("アクセスが許可されていません。"));
    // A rare reason has no phrase of its own; the system's text still says it.
    QCOMPARE(SystemReasonText(EXDEV), QString::fromLocal8Bit(std::strerror(EXDEV)));
  }

  void failuresNotOurOwnGetAGeneralSentence() {
    QCOMPARE(ErrorText(std::bad_alloc()),
             QStringLiteral("メモリが足りないため、操作を中止しました。"));
    const QString other = ErrorText(std::runtime_error("boom"));
    QVERIFY2(HasJapanese(other) && !other.contains("boom"), qPrintable(other));
  }

  // scripts/deps.sh installs Qt's translations, so a missing one is a fault
  // of the machine's set-up that the test must show, not pass over.
  void qtsOwnTextsAreJapanese() {
    QVERIFY2(UseJapanese(*qApp),
             "qtbase_ja.qm is missing: install qt6-translations-l10n (scripts/deps.sh)");
    QCOMPARE(QLocale().language(), QLocale::Japanese);
    struct {
      const char* context;
      const char* text;
    } const texts[] = {{"QFileDialog", "File &name:"},
                       {"QFileDialog", "Look in:"},
                       {"QPlatformTheme", "Cancel"},
                       {"QPlatformTheme", "Save"}};
    for (const auto& t : texts) {
      const QString said = QCoreApplication::translate(t.context, t.text);
      QVERIFY2(HasJapanese(said),
               qPrintable(QStringLiteral("%1 / %2 -> %3").arg(t.context, t.text, said)));
    }
  }
};

QTEST_MAIN(ErrorTextTest)
#include "errors_test.moc"
