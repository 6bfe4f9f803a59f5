// The Japanese wording of every fault, and of the system's common reasons.
#include "ui/error_text.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "model/board.h"
#include "model/errors.h"

using namespace model;
namespace ui {

namespace {

// The length is passed along, so a zero byte inside a quoted name or text does not cut it short.
// Bytes that are not valid UTF-8 become replacement characters instead of failing.
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// A byte as a person can read it, even when it is a blank or not ASCII.
std::string ByteText(long long value) {
  // Only the low eight bits are kept, so a byte that came through a signed char reads correctly:
  // -29 becomes 227 and is shown as "バイト 0xE3".
  const auto u = static_cast<unsigned char>(value);
  // The range 0x21 to 0x7E is printable ASCII without the blank, which gets its own word below;
  // control characters and 0x7F go on to the hex form.
  if (u >= 0x21 && u < 0x7f) return std::string("「") + static_cast<char>(u) + "」";
  if (u == ' ') return "空白";
  static const char hex[] = "0123456789ABCDEF";
  // As u is unsigned, both halves are indexes from 0 to 15. A tab, 9, gives "0x09", always with
  // two digits.
  return std::string("バイト 0x") + hex[u >> 4] + hex[u & 15];
}

// The sum a puzzle address lacks or spoils, from the fault's first values.
std::string LinkSumText(const TesunaError& e) {
  // The first value means different things by fault: the column for a down sum, the row for an
  // across sum, and the cell's row for the faults that reach the default, which also use the
  // second value as the column.
  const std::string a0 = e.arg(0).text();
  switch (e.fault()) {
    case Fault::LinkDownSumNotSum:
    case Fault::LinkEndsBeforeDownSum:
      return "第 " + a0 + " 列の縦の合計";
    case Fault::LinkAcrossSumNotSum:
    case Fault::LinkEndsBeforeAcrossSum:
      return "第 " + a0 + " 行の横の合計";
    default:
      return "マス (" + a0 + ", " + e.arg(1).text() + ") の横の合計";
  }
}

// Builds the sentence without file or line, which ErrorText puts in front. The order and meaning
// of the values are fixed by whoever throws the fault, so a change there must be matched in its
// case here. The pieces shared by several cases are made before the switch, for every fault, so
// arg(0) and arg(1) are read even when the sentence uses no value.
std::string FaultText(const TesunaError& e) {
  auto a = [&e](size_t i) { return e.arg(i).text(); };
  // Only the cases for a folder or file that failed to open, read or write append this. With no
  // error number recorded it says that the reason is unknown.
  const std::string why = SystemReasonText(e.err()).toStdString();
  const std::string size = "盤の大きさ " + a(0) + " × " + a(1);
  // Tells the two down-sum faults from the two across-sum faults that share their cases below. For
  // any other fault down is false and sum goes unused.
  const bool down = e.fault() == Fault::DownSumNotBase62 || e.fault() == Fault::DownSumAbove45;
  const std::string sum = "第 " + a(0) + " 列の" + (down ? "縦" : "横") + "の合計";
  // Picks the word for rows or columns in the four address faults about the board's size. Any
  // other fault gets the column word, which it does not use.
  const bool rows = e.fault() == Fault::LinkRowsNotNumber || e.fault() == Fault::LinkRowsOutOfRange;
  const std::string lines = rows ? "行" : "列";
  switch (e.fault()) {
    case Fault::BoardTooLarge:
      return size + " は大きすぎます（縦横とも 126 までです）。";
    case Fault::NoBoardSize:
      return size + ": 1 行目に行数と列数が書かれていません。";
    case Fault::TooManyRuns:
      return "白マスの並びが 65535 を超えました。";
    case Fault::RunTooLong:
      return "ヒント (" + a(0) + ", " + a(1) + ") の並びは " + a(2) +
             " マスあります。並びは 9 マスまでです。";
    case Fault::CellOutsideGrid:
      return "マス (" + a(0) + ", " + a(1) + ") は盤の外です。";
    case Fault::DigitNotDecimal:
      return "数字 " + a(0) + " は 0 ～ 9 ではありません。";
    case Fault::UndoStackFull:
      return "手の記録がいっぱいです（65535 手）。一手戻すと続けられます。";
    case Fault::RunTotalOutOfRange:
      return "並び " + a(0) + " の合計が " + a(1) + " になってしまいます（0 ～ 45 までです）。";
    case Fault::TotalOutOfRange:
      return "並びの合計が " + a(0) + " になってしまいます（0 ～ 45 までです）。";
    case Fault::SolvedCountBelow0:
      return "解けた並びの数が 0 より小さくなってしまいます。";
    case Fault::SolvedCountAbove65535:
      return "解けた並びの数が 65535 を超えてしまいます。";
    case Fault::PlayTimeBeyond64Bits:
      return "経過時間が大きすぎます（64 ビットに収まりません）。";
    // The two terms are shown rather than their total, because the total is what does not fit.
    case Fault::PlayTimeBeyond32Bits:
      return "経過時間 " + a(0) + " + " + a(1) + " 秒が大きすぎます（32 ビットに収まりません）。";
    case Fault::BaseBelow2:
      return "基数 " + a(0) + " は 2 より小さくて使えません。";
    case Fault::NotWritableInBase:
      return a(0) + " は " + a(1) + " 進数で書けません。";
    case Fault::NumberTooLong:
      return "数が 255 桁を超えています。";
    case Fault::NotBase62Digit:
      // ByteText needs the value itself, so number() is used here; a() would give its text.
      return ByteText(e.arg(0).number()) + " は 62 進数の数字ではありません。";
    case Fault::Base62Above32Bits:
      return "62 進数の数が 2147483647 を超えています。";
    case Fault::NumberAbove32Bits:
      return "数の桁が多すぎます（32 ビットに収まりません）。";
    case Fault::RowTooShort:
      return "盤の第 " + a(0) + " 行は " + a(1) + " 文字しかなく、第 " + a(2) +
             " 列の分が足りません。";
    case Fault::DownSumNotBase62:
    case Fault::AcrossSumNotBase62:
      return sum + "が " + ByteText(e.arg(1).number()) + " です。62 進数の数字ではありません。";
    case Fault::DownSumAbove45:
    // The second value is the sum as a number and the third the character it was written with, so
    // the reader sees both what was read and what it means.
    case Fault::AcrossSumAbove45:
      return sum + "が " + a(1) + "（" + ByteText(e.arg(2).number()) +
             "）です。合計は 45 までです。";
    case Fault::MoveDigitAbove9:
      return "手の数字 " + a(0) + " が 9 を超えています。";
    case Fault::MoveOutsideBoard:
      return "手のマス (" + a(0) + ", " + a(1) + ") は " + a(2) + " × " + a(3) + " の盤の外です。";
    case Fault::MarkNotOnWhiteCell:
      return "メモのマス (" + a(0) + ", " + a(1) + ") は盤の白マスではありません。";
    case Fault::MarkOnClueLine:
      return "メモのマス (" + a(0) + ", " + a(1) +
             ") はヒントの行か列の白マスで、数字が入りません。";
    case Fault::MarkNotDigits:
      return "メモの数字 " + a(0) + " は 1 ～ 9 の数字ではありません。";
    case Fault::AidsCountNegative:
      return "ヒント、誤り、戻した手の回数に 0 より小さい " + a(0) + " があります。";
    case Fault::BoardSizeItem:
      return "盤の大きさの項目 " + a(0) + " は 0 ～ 3 ではありません。";
    case Fault::EditCellOffBoard:
      return "マス (" + a(0) + ", " + a(1) + ") は " + a(2) + " × " + a(3) + " の盤にありません。";
    case Fault::EditSumOutOfRange:
      return "合計 " + a(0) + " は 0 ～ 45 ではありません。";
    case Fault::LinkBoardTooSmall:
      return a(0) + " × " + a(1) +
             " の盤には、ヒントの行と列のほかにマスがないので、"
             "アドレスにできません。";
    case Fault::LinkClueCellWhite:
      return "マス (" + a(0) + ", " + a(1) +
             ") が白マスです。アドレスにするには、"
             "ヒントの行と列はすべて黒マスでなければなりません。";
    case Fault::LinkSumAbove45:
      return "マス (" + a(0) + ", " + a(1) + ") の合計 " + a(2) + " は 45 を超えています。";
    case Fault::NotPuzzleAddress:
      return "「" + a(0) + "」は puzz.link や pzv.jp のパズルのアドレスではありません。";
    case Fault::LinkNoPuzzleType:
      return "アドレスの「?」の後にパズルの種類がありません。";
    case Fault::LinkOtherPuzzle:
      return "アドレスのパズルは「" + a(0) + "」で、カックロ（kakuro）ではありません。";
    case Fault::LinkPartCount:
      return "アドレスの「kakuro」の後の部分が " + a(0) +
             " つあります。列の数、行の数、マスの 3 つが要ります。";
    case Fault::LinkColumnsNotNumber:
    case Fault::LinkRowsNotNumber:
      return "アドレスの" + lines + "の数「" + a(0) + "」が数ではありません。";
    // The limit is one less than kMaxBoardSize because the address counts rows and columns without
    // the clue row and clue column, which take one line of the board each way.
    case Fault::LinkColumnsOutOfRange:
    case Fault::LinkRowsOutOfRange:
      return "アドレスの" + lines + "の数「" + a(0) +
             "」は使えません。ヒントの行と列のほかに 1 ～ " + std::to_string(kMaxBoardSize - 1) +
             " までです。";
    // The values come as cells reached, then cells expected; the sentence names them the other way
    // round.
    case Fault::LinkCellsEndEarly:
      return "アドレスのマスが足りません（" + a(1) + " マスのうち " + a(0) +
             " マスで終わっています）。";
    // The values are the length of the run, its character and the character's position, while the
    // sentence starts with the position.
    case Fault::LinkRunPastLastCell:
      return "アドレスの " + a(2) + " 文字目 " + ByteText(e.arg(1).number()) + "（白マス " + a(0) +
             " 個の並び）が最後のマスを越えています。";
    case Fault::LinkNotCell:
      return "アドレスの " + a(1) + " 文字目 " + ByteText(e.arg(0).number()) +
             " は、白マスの並び、「.」、合計のどれでもありません。";
    // LinkSumText looks at the fault again to name the sum, so a fault added to this group or the
    // next needs a look at its switch too: its default takes the first two values as a cell.
    case Fault::LinkEndsBeforeCellSum:
    case Fault::LinkEndsBeforeDownSum:
    case Fault::LinkEndsBeforeAcrossSum:
      return "アドレスが" + LinkSumText(e) + "の前で終わっています。";
    case Fault::LinkCellSumNotSum:
    case Fault::LinkDownSumNotSum:
    case Fault::LinkAcrossSumNotSum: {
      // A cell's sum is located by two values, row and column, so its character is value 2 and its
      // position value 3. A down or across sum is located by one value, which moves them to 1 and
      // 2.
      const size_t at = e.fault() == Fault::LinkCellSumNotSum ? 2 : 1;
      return "アドレスの" + LinkSumText(e) + "が " + ByteText(e.arg(at).number()) + "（" +
             a(at + 1) + " 文字目）です。合計ではありません。";
    }
    case Fault::LinkTrailingCharacters:
      return "アドレスの最後の合計の後、" + a(1) + " 文字目から " + a(0) + " 文字が余っています。";
    case Fault::LinkBadEscape:
      return "アドレスの「" + a(0) + "」は正しい % エスケープではありません。";
    case Fault::LinkHoldsFile:
      return "アドレスには問題だけでなく pzprv3 ファイル全体が入っています。";
    case Fault::Pzprv3OtherPuzzle:
      // An empty value means that the line naming the puzzle type was blank or absent, and quoting
      // it would show empty brackets.
      return a(0).empty() ? std::string("pzprv3 ファイルの 2 行目にパズルの種類がありません。")
                          : "pzprv3 ファイルのパズルは「" + a(0) +
                                "」で、カックロ（kakuro）ではありません。";
    case Fault::Pzprv3RowsBad:
    case Fault::Pzprv3ColumnsBad:
      // The explicit std::string is needed, as two plain character pointers cannot be added.
      return std::string("pzprv3 ファイルの") + (e.fault() == Fault::Pzprv3RowsBad ? "行" : "列") +
             "の数「" + a(0) + "」は使えません。ヒントの行と列のほかに 1 ～ " +
             std::to_string(kMaxBoardSize - 1) + " までです。";
    case Fault::Pzprv3ClueItems:
      return "第 " + a(0) + " 行のヒントの項目が " + a(1) + " 個あります。" + a(2) +
             " 個でなければなりません。";
    case Fault::Pzprv3AnswerItems:
      return "第 " + a(0) + " 行の答えの項目が " + a(1) + " 個あります。" + a(2) +
             " 個でなければなりません。";
    case Fault::Pzprv3NotClue:
      return "マス (" + a(0) + ", " + a(1) + ") の「" + a(2) +
             "」は「.」でもヒントでもありません。";
    case Fault::Pzprv3NotAnswer:
      return "マス (" + a(0) + ", " + a(1) + ") の答え「" + a(2) +
             "」は 1 ～ 9 の数字でも「.」でもありません。";
    case Fault::Pzprv3BoardTooSmall:
      return a(0) + " × " + a(1) +
             " の盤には、ヒントの行と列のほかにマスがないので、pzprv3 ファイルにできません。";
    case Fault::Pzprv3ClueCellWhite:
      return "マス (" + a(0) + ", " + a(1) +
             ") が白マスです。pzprv3 ファイルでは、ヒントの行と列はすべて黒マスです。";
    case Fault::NoShiftJisConversion:
      return "このシステムには UTF-8 から Shift-JIS（CP932）への変換がありません。";
    case Fault::NotShiftJis:
      return "「" + a(0) + "」には Shift-JIS で書けない文字があります。";
    case Fault::RecordsBeforeName:
      return "この名前より前に並ぶ記録が 65536 行あります。記録の行は 65535 番までです。";
    case Fault::RecordLineTooFar:
      return "この名前の記録が 65536 行目より後にあります。記録の行は 65535 番までです。";
    case Fault::RecordTimeNotNumber:
      return "最高記録「" + a(0) + "」が整数ではありません。";
    case Fault::NoRecordFile:
      return "記録ファイルを読み込めなかったので、記録を書けません。";
    case Fault::NoCurrentFolder:
      return "今のフォルダがわかりません: " + why;
    case Fault::CannotOpen:
      return "開けません: " + why;
    case Fault::CannotRead:
      return "読めません: " + why;
    case Fault::CannotWrite:
      return "書き込めません: " + why;
    case Fault::IsFolder:
      return "フォルダなので読めません。";
    case Fault::NotRegularFile:
      return "普通のファイルではないので読めません。";
    case Fault::CannotWriteNotRegular:
      return "普通のファイルではないので書き込めません。";
    case Fault::LinkNotFollowed:
      return "共有フォルダに他のユーザーが置いたシンボリックリンクなので、書き込みませんでした。";
    case Fault::PrintFailed:
      return "印刷できませんでした。";
    case Fault::PrintIllegible:
      return "この用紙では和の数字が " + a(0) +
             " pt になり、読める大きさの 6 pt に足りません。大きな用紙を選んでください。";
    case Fault::CannotGenerate:
      return a(0) + " × " + a(1) + " で難しさ " + a(2) + " の問題は作れません。";
    case Fault::TooManyLines:
      return a(0) + " 行あり、問題や記録のファイルに使える " + a(1) +
             " 行を超えているので読めません。";
    case Fault::FileTooLarge:
      return a(0) + " バイトあり、問題や記録のファイルとしては大きすぎるので読めません。";
    case Fault::FileGrew:
      return "読んでいる間に " + a(0) + " バイトを超えたので読めません。";
    case Fault::InputTooLarge:
      return a(0) + " バイトを超え、問題や記録のファイルとしては大きすぎるので読めません。";
    case Fault::PictureTooLargeForBmp:
      return "画像が大きすぎて BMP ファイルに書けません。";
    case Fault::PictureFileTooLarge:
      return "画像が " + a(0) + " バイトあり、" + a(1) + " バイトを超えているので読めません。";
    case Fault::PictureTooManyPixels:
      return "画像が " + a(0) + " × " + a(1) + " ピクセルあり、" + a(2) +
             " ピクセルを超えているので読めません。";
    case Fault::PictureNotKnown:
      return "PNG でも JPEG でもない画像なので読めません。";
    case Fault::PictureDamaged:
      return a(0) + " の画像データが壊れているか途中で切れているので読めません。";
    case Fault::PictureNoGrid:
      return a(0) + " × " + a(1) + " ピクセルの画像に盤が見つかりません。暗い形が " + a(2) +
             " 個ありましたが、どれもマスの並ぶ四隅のある枠ではありません。";
    case Fault::PictureNoCells:
      return a(0) + " × " + a(1) +
             " ピクセルの枠は見つかりましたが、その中にマスの行と列が見つかりません。";
    // The values are rows, columns, black cells found, cells whose sums could not be read, and
    // then the row and column of the first of those.
    case Fault::PictureUnreadable:
      return a(0) + " × " + a(1) + " マスの盤と " + a(2) +
             " 個の黒マスが見つかりましたが、そのうち " + a(3) + " 個の和が読めません（最初は " +
             a(4) + "," + a(5) + "）。";
    case Fault::ZeroViewDirection:
      return "視線の向きが長さ 0 のベクトルです。";
    case Fault::ScreenCoordinateTooFar:
      return "画面の座標 " + a(0) + " が 32 ビットに収まりません。";
    case Fault::SumOverflows:
      return a(0) + " + " + a(1) + " が 32 ビットに収まりません。";
    case Fault::DifferenceOverflows:
      return a(0) + " - " + a(1) + " が 32 ビットに収まりません。";
    case Fault::UnitIsZero:
      return "表示の倍率が 0 なので、画面の点を盤の位置に戻せません。";
    case Fault::AxesSingular:
      return "表示の軸が潰れていて、画面の点を盤の位置に戻せません。";
    case Fault::RegionTooLarge:
      return a(0) + " × " + a(1) + " ピクセルの範囲は大きすぎて保存できません。";
    case Fault::NoMemoryForPicture:
      return a(0) + " × " + a(1) + " ピクセルの画像を作るメモリがありません。";
    case Fault::PaintRowOutside:
      return "行 " + a(0) + " が 0 ～ 127 の外です。";
    case Fault::PaintColumnOutside:
      return "列 " + a(0) + " が 0 ～ 127 の外です。";
    case Fault::PaintLastRowOutside:
      return "最後の行 " + a(0) + " が 0 ～ 127 の外です。";
    case Fault::PaintLastColumnOutside:
      return "最後の列 " + a(0) + " が 0 ～ 127 の外です。";
    case Fault::PaintDigitAbove9:
      return "数字 " + a(0) + " が 0 ～ 9 の外です。";
    case Fault::ViewCoordinateTooFar:
      return "表示の座標が範囲を超えました。";
    case Fault::ViewPositionTooFar:
      return "表示の位置が範囲を超えました。";
    // Count is the number of faults, not a fault. It is listed so that the switch names every
    // enumerator without a default, and a compiler that warns about missing ones then points at a
    // fault without wording.
    case Fault::Count:
      break;
  }
  // Reached for Count or a value outside the enumeration, so the user still gets a number to
  // report instead of an empty message.
  return "エラー " + std::to_string(static_cast<int>(e.fault())) + " が起きました。";
}

}  // namespace

// Takes an errno value saved when the call failed; reading errno here instead could give the
// result of some later call.
QString SystemReasonText(int err) {
  switch (err) {
    case 0:
      return QStringLiteral("理由はわかりません。");
    case ENOENT:
      return QStringLiteral("そのファイルまたはフォルダはありません。");
    case EACCES:
      return QStringLiteral("アクセスが許可されていません。");
    case EPERM:
      return QStringLiteral("その操作は許可されていません。");
    case EROFS:
      return QStringLiteral("読み出し専用の場所です。");
    case ENOSPC:
      return QStringLiteral("ディスクに空きがありません。");
    case EDQUOT:
      return QStringLiteral("ディスクの使用量が割り当てを超えました。");
    case EFBIG:
      return QStringLiteral("ファイルが大きすぎます。");
    case EISDIR:
      return QStringLiteral("フォルダです。");
    case ENOTDIR:
      return QStringLiteral("途中の名前がフォルダではありません。");
    case EEXIST:
      return QStringLiteral("同じ名前のものがすでにあります。");
    case ENAMETOOLONG:
      return QStringLiteral("名前が長すぎます。");
    case ELOOP:
      return QStringLiteral("シンボリックリンクが循環しています。");
    case EBUSY:
      return QStringLiteral("使用中です。");
    case EIO:
      return QStringLiteral("入出力エラーが起きました。");
    // One code is the limit of this process and the other that of the whole system; the wording is
    // the same for both.
    case EMFILE:
    case ENFILE:
      return QStringLiteral("開いているファイルが多すぎます。");
    case ENOMEM:
      return QStringLiteral("メモリが足りません。");
    default:
      // strerror answers in the encoding of the locale, hence fromLocal8Bit and not fromUtf8. The
      // text is copied at once, since a later strerror call may overwrite its buffer.
      return QString::fromLocal8Bit(std::strerror(err));
  }
}

// The exception must arrive by reference, as the casts look at its real type; a copy made as
// std::exception would always end at the last message. Casting pointers gives null for another
// type instead of throwing.
QString ErrorText(const std::exception& e) {
  if (const auto* own = dynamic_cast<const TesunaError*>(&e)) {
    QString where;
    if (!own->file().empty()) where = QStringLiteral("ファイル「%1」").arg(Q(own->file()));
    // arg() is applied to the line's piece before it is joined to where, so a file name that
    // itself contains "%1" is not filled in with the line number.
    if (own->line() > 0) {
      where += (where.isEmpty() ? QStringLiteral("%1 行目") : QStringLiteral("の %1 行目"))
                   .arg(own->line());
    }
    if (!where.isEmpty()) where += QStringLiteral(": ");
    // The sentence is joined with + and not passed through a pattern, so a percent sign in quoted
    // input, such as a bad escape, stays as it is.
    QString text = where + Q(FaultText(*own));
    // Names a file that was written even though the operation as a whole failed, so that the user
    // does not take it for lost.
    if (!own->kept().empty()) {
      text += QStringLiteral("\n「%1」には書き込みました。").arg(Q(own->kept()));
    }
    return text;
  }
  // This also catches types derived from bad_alloc, such as the one thrown for an impossible array
  // length.
  if (dynamic_cast<const std::bad_alloc*>(&e)) {
    return QStringLiteral("メモリが足りないため、操作を中止しました。");
  }
  // The exception's own what() is not shown, so a caller that wants that detail must take it from
  // the exception itself.
  return QStringLiteral("思わぬエラーが起きたため、操作を中止しました。");
}

}  // namespace ui
