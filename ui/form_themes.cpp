// "表示": the board's theme and the aids' colours, remembered between runs;
// and the finish the play panel shows beside the congratulation.
#include <QActionGroup>
#include <QSettings>

#include "model/mistakes.h"
#include "ui/form_main.h"
#include "ui/hint_overlay.h"
#include "ui/image_widget.h"
#include "ui/stats_view.h"
#include "ui/time_text.h"

using namespace model;
using namespace drawing;
namespace ui {

namespace {

// The settings' names and values: words, so that a settings file written
// by a later version with more themes still reads here.
const char kThemeKey[] = "view/theme";
const char kAidsKey[] = "view/aids";

const char* ThemeWord(Theme t) {
  switch (t) {
    case Theme::Modern:
      return "modern";
    case Theme::Dark:
      return "dark";
    case Theme::Classic:
      break;
  }
  return "classic";
}

Theme ThemeOf(const QString& word) {
  if (word == QLatin1String("modern")) return Theme::Modern;
  if (word == QLatin1String("dark")) return Theme::Dark;
  return Theme::Classic;  // anything else, a missing setting among them
}

}  // namespace

void TFormMain::BuildThemeMenu() {
  // Under "メニュー" beside "全体表示", so that the column keeps its picture.
  MenuHyouji = new QMenu(QStringLiteral("表示"), MenuMain);
  MenuHyouji->setObjectName(QStringLiteral("MenuHyouji"));
  MenuMain->insertMenu(MenuMain->actions().value(1), MenuHyouji);
  ButtonMenu->setToolTip(ButtonMenu->toolTip() + QStringLiteral("，表示（盤の配色，F8 で順に）"));
  auto* themes = new QActionGroup(MenuHyouji);
  auto add = [&](const char* caption, QActionGroup* group) {
    QAction* a = MenuHyouji->addAction(QString::fromUtf8(caption));
    a->setCheckable(true);
    if (group) group->addAction(a);
    return a;
  };
  ActionClassic = add("従来の表示", themes);
  ActionModern = add("モダン", themes);
  ActionDark = add("ダーク", themes);
  MenuHyouji->addSeparator();
  ActionOkabeIto = add("色覚に配慮した配色", nullptr);
  auto chosen = [this] {
    const Theme t = ActionModern->isChecked() ? Theme::Modern
                    : ActionDark->isChecked() ? Theme::Dark
                                              : Theme::Classic;
    SetTheme(t, ActionOkabeIto->isChecked() ? AidScheme::OkabeIto : AidScheme::Standard);
  };
  for (QAction* a : {ActionClassic, ActionModern, ActionDark, ActionOkabeIto}) {
    connect(a, &QAction::triggered, this, [this, chosen] { Guard(chosen); });
  }
  const QSettings settings;
  const Theme theme = ThemeOf(settings.value(QLatin1String(kThemeKey)).toString());
  const AidScheme scheme =
      settings.value(QLatin1String(kAidsKey)).toString() == QLatin1String("okabe-ito")
          ? AidScheme::OkabeIto
          : AidScheme::Standard;
  SetTheme(theme, scheme);
}

void TFormMain::SetTheme(Theme theme, AidScheme scheme) {
  const bool changed = theme != theme_ || scheme != aidScheme_;
  theme_ = theme;
  aidScheme_ = scheme;
  colors_ = MakePalette(theme, scheme);
  ActionClassic->setChecked(theme == Theme::Classic);
  ActionModern->setChecked(theme == Theme::Modern);
  ActionDark->setChecked(theme == Theme::Dark);
  ActionOkabeIto->setChecked(scheme == AidScheme::OkabeIto);
  if (hintOverlay_) hintOverlay_->SetColors(colors_.Aids);
  if (auto* stats = findChild<StatsDialog*>()) stats->chart()->SetColors(colors_);
  if (!changed) return;
  // Only a choice is written: a run that never opens the menu leaves the
  // settings as they were.
  QSettings settings;
  settings.setValue(QLatin1String(kThemeKey), QLatin1String(ThemeWord(theme)));
  settings.setValue(QLatin1String(kAidsKey), scheme == AidScheme::OkabeIto
                                                 ? QStringLiteral("okabe-ito")
                                                 : QStringLiteral("standard"));
  RedrawBoard();
  // The legend of "検証" names its marks in the colours now drawn.
  if (!findingMarks_.empty()) ShowFindingMarks(std::vector<ui::MarkedCell>(findingMarks_));
}

void TFormMain::CycleTheme() {
  const Theme next = theme_ == Theme::Classic  ? Theme::Modern
                     : theme_ == Theme::Modern ? Theme::Dark
                                               : Theme::Classic;
  SetTheme(next, aidScheme_);
}

void TFormMain::CountShownMistakes() {
  const MistakeView* shown = Mistakes(false);
  if (!shown) return;
  const Board& b = session_.board();
  // A mistake counts once however often it is drawn: the wrong digit of a
  // cell, or a run breaking its clue at a total it had not broken it at.
  for (int r = 1; r <= b.Rows; ++r) {
    for (int c = 1; c <= b.Cols; ++c) {
      const TCell& cell = b.Cells[r][c];
      if (cell.Kind != ckWhite || cell.Digit == 0) continue;
      if (shown->Solution && DigitDiffers(b, shown->Solution, r, c)) {
        session_.MistakeShown(r, c, cell.Digit);
      }
    }
  }
  for (int run = 1; run <= b.RunCount; ++run) {
    if (RunBreaksClue(b.Runs[run])) session_.MistakeShown(b.Runs[run], run);
  }
  session_.MistakesCounted();
}

void TFormMain::ShowFinish() {
  const game::Game& g = session_.game();
  const int32_t elapsed = g.clock.ElapsedSeconds;
  const int32_t before = g.clock.BestSeconds;
  // As the session decides: a named board's time that beats the one kept.
  const bool newBest = !g.Unnamed && elapsed < before;
  const int32_t best = newBest ? elapsed : before;
  QString text = QStringLiteral("時間　%1\n").arg(QString::fromStdString(TimeText(elapsed, 1)));
  // A board not yet named keeps no time, whatever its clock says; the
  // built-in puzzle's best of 0 is none either, as nothing can beat it.
  text += !g.Unnamed && best > 0 && best < kNoBestTime
              ? QStringLiteral("最高　%1\n").arg(QString::fromStdString(TimeText(best, 1)))
              : QStringLiteral("最高　記録なし\n");
  if (newBest) text += QStringLiteral("新記録です！\n");
  text += QStringLiteral("ヒント%1回　誤り%2個")
              .arg(session_.tally().Hints)
              .arg(session_.tally().Mistakes);
  LabelFinish->setText(text);
  // In the reason's place, which a solved board, without a hint, leaves empty.
  ScrollReason->hide();
  LabelFinish->show();
}

void TFormMain::ResetFinish() {
  if (LabelFinish->isHidden()) return;
  LabelFinish->hide();
  ScrollReason->show();
}

}  // namespace ui
