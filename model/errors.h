// The four kinds of failure the program reports to the user: a value out of
// its range, a counter past its width, a file that cannot be read or written,
// and a number in a text that is not a number. Each names its fault and the
// fault's few values, and carries where it happened (file and 1-based line,
// when known), so that each language words the message in one place.
#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace model {

// Every fault the program reports. To add one: name it here (above Count),
// give its English wording in model/errors.cpp (FaultDetail) and its Japanese
// one in ui/error_text.cpp; the compiler points at a switch that lacks it.
// The comment gives the values the wording takes, in the order thrown:
//   throw RangeError(Fault::RowTooShort, {r, text.size(), c});
// "err" marks the faults that take the system's errno as the third argument:
//   throw InOutError(Fault::CannotOpen, {}, errno);
enum class Fault {
  // The board and the runs.
  BoardTooLarge,  // rows, cols
  NoBoardSize,    // rows, cols
  TooManyRuns,
  RunTooLong,       // clue row, clue col, length
  CellOutsideGrid,  // row, col
  DigitNotDecimal,  // digit
  UndoStackFull,
  RunTotalOutOfRange,  // run, total
  TotalOutOfRange,     // total
  SolvedCountBelow0,
  SolvedCountAbove65535,
  // The clock.
  PlayTimeBeyond64Bits,
  PlayTimeBeyond32Bits,  // base seconds, seconds since
  // Numbers in text.
  BaseBelow2,         // base
  NotWritableInBase,  // value, base
  NumberTooLong,
  NotBase62Digit,  // byte
  Base62Above32Bits,
  NumberAbove32Bits,
  // The puzzle text.
  RowTooShort,         // row, characters, column
  DownSumNotBase62,    // column, byte
  AcrossSumNotBase62,  // column, byte
  DownSumAbove45,      // column, sum, byte
  AcrossSumAbove45,    // column, sum, byte
  MoveDigitAbove9,     // digit
  MoveOutsideBoard,    // row, col, rows, cols
  MarkNotOnWhiteCell,  // row, col
  MarkOnClueLine,      // row, col: a white cell of the clue row or column
  MarkNotDigits,       // the number read
  AidsCountNegative,   // the number read
  BoardSizeItem,       // item
  // Editing the clues.
  EditCellOffBoard,   // row, col, rows, cols
  EditSumOutOfRange,  // sum
  // Puzzle addresses.
  LinkBoardTooSmall,  // rows, cols
  LinkClueCellWhite,  // row, col
  LinkSumAbove45,     // row, col, sum
  NotPuzzleAddress,   // the address as shown
  LinkNoPuzzleType,
  LinkOtherPuzzle,          // puzzle type
  LinkPartCount,            // parts
  LinkColumnsNotNumber,     // text
  LinkRowsNotNumber,        // text
  LinkColumnsOutOfRange,    // text
  LinkRowsOutOfRange,       // text
  LinkCellsEndEarly,        // cells read, cells
  LinkRunPastLastCell,      // length, byte, character
  LinkNotCell,              // byte, character
  LinkEndsBeforeCellSum,    // row, col
  LinkEndsBeforeDownSum,    // column
  LinkEndsBeforeAcrossSum,  // row
  LinkCellSumNotSum,        // row, col, byte, character
  LinkDownSumNotSum,        // column, byte, character
  LinkAcrossSumNotSum,      // row, byte, character
  LinkTrailingCharacters,   // characters, from character
  LinkBadEscape,            // the text from its '%'
  LinkHoldsFile,
  // pzprv3 files.
  Pzprv3OtherPuzzle,    // puzzle type
  Pzprv3RowsBad,        // text
  Pzprv3ColumnsBad,     // text
  Pzprv3ClueItems,      // row, items, items needed
  Pzprv3AnswerItems,    // row, items, items needed
  Pzprv3NotClue,        // row, col, item
  Pzprv3NotAnswer,      // row, col, item
  Pzprv3BoardTooSmall,  // rows, cols
  Pzprv3ClueCellWhite,  // row, col
  // Records and names.
  NoShiftJisConversion,
  NotShiftJis,  // text
  RecordsBeforeName,
  RecordLineTooFar,
  RecordTimeNotNumber,  // field
  NoRecordFile,
  // Files; those with an errno give the system's reason.
  NoCurrentFolder,  // err
  CannotOpen,       // err
  CannotRead,       // err
  CannotWrite,      // err
  IsFolder,
  NotRegularFile,
  CannotWriteNotRegular,
  LinkNotFollowed,
  PrintFailed,     // the printer refused the pages
  PrintIllegible,  // points the sums would print at
  CannotGenerate,  // rows, cols, grade
  FileTooLarge,    // bytes
  FileGrew,        // byte limit
  InputTooLarge,   // byte limit
  TooManyLines,    // lines, line limit
  PictureTooLargeForBmp,
  // Reading a puzzle from a picture.
  PictureFileTooLarge,   // bytes, byte limit
  PictureTooManyPixels,  // width, height, pixel limit
  PictureNotKnown,       // neither PNG nor JPEG
  PictureDamaged,        // the format named, its data not decodable
  PictureNoGrid,         // width, height, dark shapes seen
  PictureNoCells,        // frame width, frame height in pixels
  PictureUnreadable,     // rows, cols, clue cells, unreadable cells, first row, first col
  // Drawing and the view.
  ZeroViewDirection,
  ScreenCoordinateTooFar,  // coordinate
  SumOverflows,            // a, b
  DifferenceOverflows,     // a, b
  UnitIsZero,
  AxesSingular,
  RegionTooLarge,          // width, height
  NoMemoryForPicture,      // width, height
  PaintRowOutside,         // row
  PaintColumnOutside,      // column
  PaintLastRowOutside,     // row
  PaintLastColumnOutside,  // column
  PaintDigitAbove9,        // digit
  ViewCoordinateTooFar,
  ViewPositionTooFar,
  Count  // not a fault: the number of faults
};

// One value of a fault: a number, or a text such as a name. The constructors
// are implicit so that a throw site lists its values plainly: {row, col}.
class FaultArg {
 public:
  template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
  FaultArg(T value) : text_(std::to_string(value)) {
    // A coordinate far off has no whole number; its text is what is shown.
    if constexpr (std::is_integral_v<T>) number_ = static_cast<long long>(value);
  }
  FaultArg(std::string text) : text_(std::move(text)) {}
  FaultArg(const char* text) : text_(text) {}

  const std::string& text() const { return text_; }
  long long number() const { return number_; }  // 0 for a text or a fraction

 private:
  std::string text_;
  long long number_ = 0;
};

class TesunaError : public std::exception {
 public:
  // Pre: args are the values the fault's comment names; err is an errno
  // value for the faults that take one, else 0.
  explicit TesunaError(Fault fault, std::vector<FaultArg> args = {}, int err = 0);

  const char* what() const noexcept override { return message_.c_str(); }
  Fault fault() const { return fault_; }
  // The i-th value; an empty text (number 0) past the last.
  const FaultArg& arg(size_t i) const;
  int err() const { return err_; }                       // errno; 0 when the system gave no reason
  const std::string& detail() const { return detail_; }  // the English wording
  const std::string& file() const { return file_; }
  int line() const { return line_; }  // 1-based; 0 when no line applies

  // The rules know cells, the reader knows lines, the caller knows the
  // file: each names what it knows on the way out.
  void SetFile(const std::string& file);
  void SetLine(int line);
  // A file the failing operation had already written (a best time stored,
  // its answer file then not): the message says so, so that a reader does
  // not take the failure for the loss of both.
  void SetKept(const std::string& file);
  const std::string& kept() const { return kept_; }  // empty when nothing was
  void SetCellRow(int row) { cellRow_ = row; }
  int cellRow() const { return cellRow_; }  // -1 when no cell is concerned

 private:
  void Compose();

  Fault fault_;
  std::vector<FaultArg> args_;
  int err_;
  std::string detail_;
  std::string file_;
  std::string kept_;
  int line_ = 0;
  int cellRow_ = -1;
  std::string message_;
};

// The English wording of a fault, without file or line (what() adds them).
// Pre: none; a value the fault lacks reads as empty or 0.
std::string FaultDetail(const TesunaError& e);

class RangeError : public TesunaError {
  using TesunaError::TesunaError;
};

class OverflowError : public TesunaError {
  using TesunaError::TesunaError;
};

class InOutError : public TesunaError {
  using TesunaError::TesunaError;
};

class ConvertError : public TesunaError {
  using TesunaError::TesunaError;
};

}  // namespace model
