// The English wording of the program's own errors, as tesuna-cli prints it.
#include "model/errors.h"

#include <cstring>
#include <utility>

#include "model/board.h"

namespace model {

namespace {

// A byte as a person can read it, even when it is a blank or not ASCII.
std::string DescribeByte(long long value) {
  const auto u = static_cast<unsigned char>(value);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + static_cast<char>(u) + "'";
  if (u == ' ') return "a blank";
  static const char hex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

// The sum a puzzle address lacks or spoils, from the fault's first values.
std::string LinkSumName(const TesunaError& e) {
  const std::string a0 = e.arg(0).text();
  switch (e.fault()) {
    case Fault::LinkDownSumNotSum:
    case Fault::LinkEndsBeforeDownSum:
      return "the down sum of column " + a0;
    case Fault::LinkAcrossSumNotSum:
    case Fault::LinkEndsBeforeAcrossSum:
      return "the across sum of row " + a0;
    default:
      return "the across sum of cell (" + a0 + ", " + e.arg(1).text() + ")";
  }
}

}  // namespace

TesunaError::TesunaError(Fault fault, std::vector<FaultArg> args, int err)
    : fault_(fault), args_(std::move(args)), err_(err) {
  detail_ = FaultDetail(*this);
  Compose();
}

const FaultArg& TesunaError::arg(size_t i) const {
  static const FaultArg kNone("");
  return i < args_.size() ? args_[i] : kNone;
}

void TesunaError::SetFile(const std::string& file) {
  file_ = file;
  Compose();
}

void TesunaError::SetLine(int line) {
  line_ = line;
  Compose();
}

void TesunaError::SetKept(const std::string& file) {
  kept_ = file;
  Compose();
}

void TesunaError::Compose() {
  message_.clear();
  if (!file_.empty()) message_ += file_ + ":";
  if (line_ > 0) message_ += std::to_string(line_) + ":";
  if (!message_.empty()) message_ += " ";
  message_ += detail_;
  if (!kept_.empty()) message_ += " (" + kept_ + " was written)";
}

std::string FaultDetail(const TesunaError& e) {
  auto a = [&e](size_t i) { return e.arg(i).text(); };
  const std::string why = e.err() ? std::strerror(e.err()) : "unknown reason";
  const std::string size = "board size " + a(0) + " x " + a(1);
  const std::string cell = "cell (" + a(0) + ", " + a(1) + ")";
  switch (e.fault()) {
    case Fault::BoardTooLarge:
      return size + " is above " + std::to_string(kMaxBoardSize);
    case Fault::NoBoardSize:
      return size + ": the first line gives no rows or no columns";
    case Fault::TooManyRuns:
      return "more than 65535 runs";
    case Fault::RunTooLong:
      return "the run of clue (" + a(0) + ", " + a(1) + ") has " + a(2) +
             " cells; at most 9 are allowed";
    case Fault::CellOutsideGrid:
      return "cell (" + a(0) + ", " + a(1) + ") is outside the grid";
    case Fault::DigitNotDecimal:
      return "digit " + a(0) + " is not 0 to 9";
    case Fault::UndoStackFull:
      return "the undo stack is full (65535 moves); undo a move to make room";
    case Fault::RunTotalOutOfRange:
      return "the total of run " + a(0) + " would become " + a(1);
    case Fault::TotalOutOfRange:
      return "a run total would become " + a(0);
    case Fault::SolvedCountBelow0:
      return "the solved-run count would drop below 0";
    case Fault::SolvedCountAbove65535:
      return "the solved-run count would pass 65535";
    case Fault::PlayTimeBeyond64Bits:
      return "the play time does not fit in 64 bits";
    case Fault::PlayTimeBeyond32Bits:
      return "the play time of " + a(0) + " + " + a(1) + " seconds does not fit in 32 bits";
    case Fault::BaseBelow2:
      return "base " + a(0) + " is below 2";
    case Fault::NotWritableInBase:
      return "cannot write " + a(0) + " in base " + a(1);
    case Fault::NumberTooLong:
      return "a number of more than 255 digits";
    case Fault::NotBase62Digit:
      return DescribeByte(e.arg(0).number()) + " is not a base-62 digit";
    case Fault::Base62Above32Bits:
      return "a base-62 number above 2147483647";
    case Fault::NumberAbove32Bits:
      return "a number with more digits than fit 32 bits";
    case Fault::RowTooShort:
      return "row " + a(0) + " has " + a(1) + " characters, too few for column " + a(2);
    case Fault::DownSumNotBase62:
    case Fault::AcrossSumNotBase62:
      return std::string("the ") +
             (e.fault() == Fault::DownSumNotBase62 ? "down sum" : "across sum") + " of column " +
             a(0) + " is " + DescribeByte(e.arg(1).number()) + ", not a base-62 digit";
    case Fault::DownSumAbove45:
    case Fault::AcrossSumAbove45:
      return std::string("the ") +
             (e.fault() == Fault::DownSumAbove45 ? "down sum" : "across sum") + " of column " +
             a(0) + " is " + a(1) + " (" + DescribeByte(e.arg(2).number()) + "), above 45";
    case Fault::MoveDigitAbove9:
      return "move digit " + a(0) + " is above 9";
    case Fault::MoveOutsideBoard:
      return "move names cell (" + a(0) + ", " + a(1) + "), outside the " + a(2) + " x " + a(3) +
             " board";
    case Fault::MarkNotOnWhiteCell:
      return "pencil mark names cell (" + a(0) + ", " + a(1) + "), not a white cell of the board";
    case Fault::MarkOnClueLine:
      return "pencil mark names cell (" + a(0) + ", " + a(1) +
             "), a white cell of the clue row or column, which takes no digit";
    case Fault::MarkNotDigits:
      return "pencil marks " + a(0) + " are not digits 1 to 9";
    case Fault::AidsCountNegative:
      return "aids used count " + a(0) + " is below 0";
    case Fault::BoardSizeItem:
      return "board size item " + a(0) + " is not 0 to 3";
    case Fault::EditCellOffBoard:
      return "cell (" + a(0) + ", " + a(1) + ") is not on the " + a(2) + " x " + a(3) + " board";
    case Fault::EditSumOutOfRange:
      return "sum " + a(0) + " is not 0 to 45";
    case Fault::LinkBoardTooSmall:
      return "a " + a(0) + " x " + a(1) + " board has no cells besides its clue row and column";
    case Fault::LinkClueCellWhite:
      return cell + " is white; the clue row and column must be black";
    case Fault::LinkSumAbove45:
      return cell + " has the sum " + a(2) + ", above 45";
    case Fault::NotPuzzleAddress:
      return "'" + a(0) + "' is not a puzz.link or pzv.jp puzzle address";
    case Fault::LinkNoPuzzleType:
      return "the address names no puzzle after its '?'";
    case Fault::LinkOtherPuzzle:
      return "the address holds a '" + a(0) + "' puzzle, not a cross-sum (kakuro) one";
    case Fault::LinkPartCount:
      return "the address has " + a(0) +
             " parts after 'kakuro'; it needs 3: columns, rows and cells";
    case Fault::LinkColumnsNotNumber:
    case Fault::LinkRowsNotNumber:
      return std::string("the number of ") +
             (e.fault() == Fault::LinkColumnsNotNumber ? "columns" : "rows") + " is '" + a(0) +
             "', not a number";
    case Fault::LinkColumnsOutOfRange:
    case Fault::LinkRowsOutOfRange:
      return "the address has " + a(0) + " " +
             (e.fault() == Fault::LinkColumnsOutOfRange ? "columns" : "rows") + "; from 1 to " +
             std::to_string(kMaxBoardSize - 1) + " fit beside the clue row and column";
    case Fault::LinkCellsEndEarly:
      return "the cells end after " + a(0) + " of " + a(1);
    case Fault::LinkRunPastLastCell:
      return "the run of " + a(0) + " white cells (" + DescribeByte(e.arg(1).number()) +
             ") at character " + a(2) + " goes past the last cell";
    case Fault::LinkNotCell:
      return DescribeByte(e.arg(0).number()) + " at character " + a(1) +
             " is not a run of white cells, '.' or a sum";
    case Fault::LinkEndsBeforeCellSum:
    case Fault::LinkEndsBeforeDownSum:
    case Fault::LinkEndsBeforeAcrossSum:
      return "the address ends before " + LinkSumName(e);
    case Fault::LinkCellSumNotSum:
    case Fault::LinkDownSumNotSum:
    case Fault::LinkAcrossSumNotSum: {
      const size_t at = e.fault() == Fault::LinkCellSumNotSum ? 2 : 1;
      return LinkSumName(e) + " is " + DescribeByte(e.arg(at).number()) + " (character " +
             a(at + 1) + "), not a sum";
    }
    case Fault::LinkTrailingCharacters:
      return a(0) + " characters follow the last sum, from character " + a(1);
    case Fault::LinkBadEscape:
      return "'" + a(0) + "' in the address is no escaped character";
    case Fault::LinkHoldsFile:
      return "the address holds a whole pzprv3 file, not a problem alone";
    case Fault::Pzprv3OtherPuzzle:
      return a(0).empty()
                 ? std::string("the pzprv3 file names no puzzle on its second line")
                 : "the pzprv3 file holds a '" + a(0) + "' puzzle, not a cross-sum (kakuro) one";
    case Fault::Pzprv3RowsBad:
    case Fault::Pzprv3ColumnsBad:
      return std::string("the number of ") +
             (e.fault() == Fault::Pzprv3RowsBad ? "rows" : "columns") + " '" + a(0) +
             "' is not 1 to " + std::to_string(kMaxBoardSize - 1);
    case Fault::Pzprv3ClueItems:
      return "the clues of row " + a(0) + " have " + a(1) + " items; the board needs " + a(2);
    case Fault::Pzprv3AnswerItems:
      return "the answers of row " + a(0) + " have " + a(1) + " items; the board needs " + a(2);
    case Fault::Pzprv3NotClue:
      return cell + " holds '" + a(2) + "', which is neither '.' nor a clue";
    case Fault::Pzprv3NotAnswer:
      return "the answer of " + cell + " is '" + a(2) + "', not a digit 1 to 9 or '.'";
    case Fault::Pzprv3BoardTooSmall:
      return "a " + a(0) + " x " + a(1) +
             " board has no cells besides its clue row and column, so no pzprv3 file holds it";
    case Fault::Pzprv3ClueCellWhite:
      return cell + " is white; in a pzprv3 file the clue row and column are black";
    case Fault::NoShiftJisConversion:
      return "this system has no UTF-8 to Shift-JIS (CP932) conversion";
    case Fault::NotShiftJis:
      return "\"" + a(0) + "\" cannot be written in Shift-JIS";
    case Fault::RecordsBeforeName:
      return "65536 lines sort before the name; the index of a record line ends at 65535";
    case Fault::RecordLineTooFar:
      return "the name's line is past line 65536; the index of a record line ends at 65535";
    case Fault::RecordTimeNotNumber:
      return "the best time \"" + a(0) + "\" is not a whole number";
    case Fault::NoRecordFile:
      return "no record file is in use, since loading it failed";
    case Fault::NoCurrentFolder:
      return "cannot find the current folder: " + why;
    case Fault::CannotOpen:
      return "cannot open: " + why;
    case Fault::CannotRead:
      return "cannot read: " + why;
    case Fault::CannotWrite:
      return "cannot write: " + why;
    case Fault::IsFolder:
      return "cannot read: it is a folder, not a file";
    case Fault::NotRegularFile:
      return "cannot read: it is not a regular file";
    case Fault::CannotWriteNotRegular:
      return "cannot write: it is not a regular file";
    case Fault::LinkNotFollowed:
      return "not written: it is a symbolic link that another user owns, in a shared folder";
    case Fault::PrintFailed:
      return "the pages could not be printed";
    case Fault::PrintIllegible:
      return "on this paper the sums would print at " + a(0) +
             " pt, below the 6 pt that reads; choose a larger paper";
    case Fault::CannotGenerate:
      return "cannot generate a " + a(0) + " x " + a(1) + " puzzle of grade " + a(2);
    case Fault::FileTooLarge:
      return "cannot read: it is " + a(0) + " bytes, more than any puzzle or record file";
    case Fault::FileGrew:
      return "cannot read: it grew past " + a(0) + " bytes while it was read";
    case Fault::InputTooLarge:
      return "cannot read: it is more than " + a(0) + " bytes, more than any puzzle or record file";
    case Fault::TooManyLines:
      return "cannot read: it has too many lines: " + a(0) + ", more than the " + a(1) +
             " any puzzle or record file can use";
    case Fault::PictureTooLargeForBmp:
      return "the picture is too large for a BMP file";
    case Fault::PictureFileTooLarge:
      return "cannot read the picture: it is " + a(0) + " bytes, more than " + a(1);
    case Fault::PictureTooManyPixels:
      return "cannot read the picture: it is " + a(0) + " x " + a(1) + " pixels, more than " +
             a(2) + " pixels";
    case Fault::PictureNotKnown:
      return "cannot read the picture: it is neither PNG nor JPEG";
    case Fault::PictureDamaged:
      return "cannot read the picture: its " + a(0) + " data is damaged or cut short";
    case Fault::PictureNoGrid:
      return "found no grid in the " + a(0) + " x " + a(1) + " picture: none of its " + a(2) +
             " dark shapes is a frame with four corners around lines of cells";
    case Fault::PictureNoCells:
      return "found a frame of " + a(0) + " x " + a(1) +
             " pixels, but no even rows and columns of cells inside it";
    case Fault::PictureUnreadable:
      return "found a grid of " + a(0) + " x " + a(1) + " cells with " + a(2) +
             " clue cells, but could not read the sums of " + a(3) + " of them (the first at " +
             a(4) + "," + a(5) + ")";
    case Fault::ZeroViewDirection:
      return "a viewing direction needs a non-zero vector";
    case Fault::ScreenCoordinateTooFar:
      return "screen coordinate " + a(0) + " does not fit 32 bits";
    case Fault::SumOverflows:
      return a(0) + " + " + a(1) + " overflows 32 bits";
    case Fault::DifferenceOverflows:
      return a(0) + " - " + a(1) + " overflows 32 bits";
    case Fault::UnitIsZero:
      return "no pixel maps back to the world while Unit is 0";
    case Fault::AxesSingular:
      return "the axes cannot be inverted";
    case Fault::RegionTooLarge:
      return "a region of " + a(0) + " x " + a(1) + " pixels is too large to save";
    case Fault::NoMemoryForPicture:
      return "no memory for a picture of " + a(0) + " x " + a(1) + " pixels";
    case Fault::PaintRowOutside:
      return "row " + a(0) + " is outside 0..127";
    case Fault::PaintColumnOutside:
      return "column " + a(0) + " is outside 0..127";
    case Fault::PaintLastRowOutside:
      return "last row " + a(0) + " is outside 0..127";
    case Fault::PaintLastColumnOutside:
      return "last column " + a(0) + " is outside 0..127";
    case Fault::PaintDigitAbove9:
      return "digit " + a(0) + " is outside 0..9";
    case Fault::ViewCoordinateTooFar:
      return "a view coordinate is out of range";
    case Fault::ViewPositionTooFar:
      return "a view position is out of range";
    case Fault::Count:
      break;
  }
  return "fault " + std::to_string(static_cast<int>(e.fault()));
}

}  // namespace model
