// The reason of a hint in Japanese and the marks it puts on the board.
#include "ui/hint_text.h"

namespace ui {

namespace {

using logic::DigitFault;
using logic::HintKind;
using logic::RunRef;
using logic::Step;
using logic::Technique;

std::string Num(int n) {
  return std::to_string(n);
}

// "9", "7と9", "1・2・4": the way a person lists a few digits.
std::string DigitsJa(uint16_t digits) {
  std::vector<std::string> parts;
  for (int d = 1; d <= 9; ++d) {
    if (digits & (1u << d)) parts.push_back(Num(d));
  }
  if (parts.size() == 2) return parts[0] + "と" + parts[1];
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "・" : "") + parts[i];
  return text;
}

// "横の16（2マス）": the run as its clue reads, direction first.
std::string RunJa(const RunRef& run) {
  return std::string(run.Across ? "横" : "縦") + "の" + Num(run.Sum) + "（" + Num(run.Length) +
         "マス）";
}

// What the run leaves for its open cells, with the digits already in it.
std::string RunDigitsJa(const RunRef& run) {
  if (run.Placed) {
    return RunJa(run) + "は" + DigitsJa(run.Placed) + "が入っていて、残りは" +
           DigitsJa(run.Allowed);
  }
  return RunJa(run) + "に入る数は" + DigitsJa(run.Allowed);
}

// The block-sum reason: which sums are weighed against which, the sum of
// the marked cells that follows, and what it does to the yellow cell.
std::string BlockSumJa(const Step& s, const std::string& place, const std::string& remove) {
  const std::string along = s.Block.Rows ? "横" : "縦", cross = s.Block.Rows ? "縦" : "横";
  std::string text = s.Block.Outside ? "緑の枠にかかる" + cross + "の和の合計から、枠の" + along +
                                           "の和の合計を引くと、枠からはみ出した"
                                     : "緑の枠の" + along + "の和の合計から、枠に収まる" + cross +
                                           "の和の合計を引くと、枠の中の";
  if (s.CellCount == 0 && s.Placed) return text + place;
  text += s.CellCount > 0 ? "黄色と水色のマスの合計は" : "黄色のマスは";
  return text + Num(s.Total) + "です。" + (s.Placed ? place : remove);
}

std::string StepJa(const Step& s) {
  const std::string run = s.RunCount > 0 ? RunJa(s.Runs[0]) : std::string();
  const std::string place = "黄色のマスは" + Num(s.Placed) + "です（もう一度押すと入れます）。";
  const std::string remove = "黄色のマスの候補から" + DigitsJa(s.Removed) + "を消せます。";
  switch (s.Tech) {
    case Technique::RunCombinations:
      return run + "に入る数は" + DigitsJa(s.Digits) + "だけです。" + remove;
    case Technique::CrossSingle: {
      std::string why;
      for (int i = 0; i < s.RunCount; ++i) why += (i ? "、" : "") + RunDigitsJa(s.Runs[i]);
      return why + "です。両方に入るのは" + Num(s.Placed) + "だけなので、" + place;
    }
    case Technique::HiddenSingle:
      return run + "のどの組み合わせにも" + Num(s.Placed) +
             "が必要ですが、水色のマスには入りません。" + place;
    case Technique::CombinationExclusion:
      return run + "で水色のマスにも数が入る組み合わせだけを残すと、使える数は" +
             DigitsJa(s.Digits) + "です。" + remove;
    case Technique::LockedSubset:
      return run + "の水色の" + Num(s.CellCount) + "マスには" + DigitsJa(s.Digits) +
             "しか入らないので、ほかのマスには入りません。" + remove;
    case Technique::CombinationPlacement:
      return run + "の空いたマスを組み合わせどおりに埋めると、黄色のマスに入るのは" +
             DigitsJa(s.Digits) + "だけです。" + remove;
    case Technique::BlockSum:
      return BlockSumJa(s, place, remove);
    case Technique::Trial:
      return "黄色のマスに" + DigitsJa(s.Digits) + "を入れてみると、水色のマスで行き詰まります。" +
             remove;
  }
  return remove;
}

}  // namespace

const char* TechniqueNameJa(Technique t) {
  switch (t) {
    case Technique::RunCombinations:
      return "組み合わせ";
    case Technique::CrossSingle:
      return "縦横の交わり";
    case Technique::HiddenSingle:
      return "入る場所が一つ";
    case Technique::CombinationExclusion:
      return "組み合わせの除外";
    case Technique::LockedSubset:
      return "数字の組";
    case Technique::CombinationPlacement:
      return "組み合わせの当てはめ";
    case Technique::BlockSum:
      return "区画の合計";
    case Technique::Trial:
      return "仮定";
  }
  return "?";
}

std::string HintTextJa(const logic::Hint& hint) {
  switch (hint.Kind) {
    case HintKind::Step:
      return "［" + std::string(TechniqueNameJa(hint.Next.Tech)) + "］" + StepJa(hint.Next);
    case HintKind::Wrong:
      return "赤いマスの" + Num(hint.Digit.Digit) +
             (hint.Digit.Fault == DigitFault::BreaksRule
                  ? "はルールに合いません（同じ数が重なるか、和が作れません）。"
                  : "は正解と違います。") +
             "もう一度押すと消します。";
    case HintKind::Solved:
      return "すべてのマスが正しく埋まっています。";
    case HintKind::None:
      break;
  }
  return "今の盤面から進める手が見つかりません。";
}

namespace {

// "上から3～5段目": the block's rows or columns as a player counts them.
std::string BlockJa(const logic::BlockRef& block) {
  const std::string span =
      block.First == block.Last ? Num(block.First) : Num(block.First) + "～" + Num(block.Last);
  return block.Rows ? "上から" + span + "段目" : "左から" + span + "列目";
}

// The run a wrong digit sits in, as a hint names it; its across run, else
// its down run.
std::optional<RunRef> WrongRun(const logic::WrongDigit& digit, const model::Board& board) {
  const model::TCell& cell = board.Cells[digit.Row][digit.Col];
  const uint16_t index = cell.AcrossRun ? cell.AcrossRun : cell.DownRun;
  if (!index) return std::nullopt;
  const model::TRun& run = board.Runs[index];
  RunRef ref{run.ClueRow, run.ClueCol, cell.AcrossRun != 0, run.Target, run.Length};
  return ref;
}

}  // namespace

std::string HintPlaceJa(const logic::Hint& hint) {
  const std::string more = "もう一度押すとマスを示します。";
  if (hint.Kind == HintKind::Wrong) return "［誤り］橙の枠の列に、違う数が入っています。" + more;
  if (hint.Kind != HintKind::Step) return HintTextJa(hint);
  const Step& s = hint.Next;
  const std::string name = "［" + std::string(TechniqueNameJa(s.Tech)) + "］";
  if (s.Tech == Technique::BlockSum) {
    return name + "緑の枠の区画（" + BlockJa(s.Block) + "）で使えます。" + more;
  }
  if (s.RunCount > 0) return name + "橙の枠の" + RunJa(s.Runs[0]) + "で使えます。" + more;
  return name + "を使います。" + more;
}

HintMarks HintPlaceMarksOf(const logic::Hint& hint, const model::Board& board) {
  HintMarks marks;
  if (hint.Kind == HintKind::Wrong) {
    if (std::optional<RunRef> run = WrongRun(hint.Digit, board)) marks.Runs.push_back(*run);
  } else if (hint.Kind == HintKind::Step) {
    const Step& s = hint.Next;
    if (s.Tech == Technique::BlockSum) {
      marks.Block = s.Block;
    } else if (s.RunCount > 0) {
      marks.Runs.push_back(s.Runs[0]);
    }
  }
  return marks;
}

HintMarks HintMarksOf(const logic::Hint& hint) {
  HintMarks marks;
  if (hint.Kind == HintKind::Wrong) {
    marks.Focus.push_back({hint.Digit.Row, hint.Digit.Col});
    marks.Wrong = true;
  } else if (hint.Kind == HintKind::Step) {
    const Step& s = hint.Next;
    marks.Focus.push_back({s.Row, s.Col});
    marks.Support.assign(s.Cells, s.Cells + s.CellCount);
    marks.Runs.assign(s.Runs, s.Runs + s.RunCount);
    if (s.Tech == Technique::BlockSum) marks.Block = s.Block;
  }
  return marks;
}

}  // namespace ui
