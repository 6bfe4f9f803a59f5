// The shared texts of the window.
#include "ui/texts.h"

#include "ui/time_text.h"

using namespace model;
using namespace game;
namespace ui {

// Holds the window's fixed wording as constants and builds the two texts that carry a value, the
// caption and the lost-sums note.
const char kProgramTitle[] = "ヨムラパズル　テスナ";

// The minutes are padded to 10 places, which sets the time apart from the name: 65 seconds gives
// nine blanks, then "1分 5秒".
QString CaptionText(const std::string& name, int32_t bestSeconds) {
  return QString::fromStdString(std::string(kProgramTitle) + "　" + name +
                                TimeText(bestSeconds, 10));
}

const char kAskRestart[] = "途中ですが，最初からやり直しますか ? ";
const char kCongratulation[] = "　　お　め　で　と　う　　";
const char kAskOpenUnsaved[] = "保存してませんが，新しい問題を開きますか ? ";
const char kAskMoveUnsaved[] = "保存してませんが，移動しますか";
const char kAskQuitUnsaved[] = "保存してませんが，終了しますか";
const char kPzprv3FilterCaption[] = "puzz.link（pzprv3）";

QString Pzprv3LostSumsText(int lost) {
  return QStringLiteral(
             "ヒントの行と列の合計のうち %1 個は、白マスの並びに続かず pzprv3 ファイルに"
             "入らないので、書きませんでした。")
      .arg(lost);
}
const char kAskResume[] = "前回の続きから再開しますか";
const char kJournalDamaged[] = "前回の続きは壊れているため再開できません。別の名前で残しました：";

// The order is the chooser's index, so entries must not be rearranged on their own.
const char* const SizeCaptions[kBoardSizeCount] = {"小　（12×12）", "中　（16×16）",
                                                   "大　（22×32）", "特大（32×42）"};

}  // namespace ui
