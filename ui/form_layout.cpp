// The window's controls: what each is, where it sits, how it looks and which
// handler each event reaches. Sizes are pixels at 96 dots per inch.
#include <QApplication>
#include <QPalette>
#include <QScrollArea>
#include <QShortcut>

#include "model/board_geometry.h"
#include "ui/form_main.h"
#include "ui/rules_text.h"
#include "ui/texts.h"

using namespace model;
using namespace files;
using namespace widgets;
namespace ui {

namespace {

// The Japanese faces of Debian's fonts-noto-cjk stand in for the Windows
// ones the layout was drawn with, at the same pixel heights.
const char* const kProportional = "Noto Sans CJK JP";
const char* const kFixed = "Noto Sans Mono CJK JP";

QFont Font(const char* face, int pixels, bool bold) {
  QFont f(face);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

void SetColours(QWidget* w, const QColor& background, const QColor& text) {
  QPalette p = w->palette();
  if (background.isValid()) {
    w->setAutoFillBackground(true);
    p.setColor(QPalette::Window, background);
  }
  if (text.isValid()) {
    // Disabled controls keep the style's grey, so that they look disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
      p.setColor(g, QPalette::WindowText, text);
      p.setColor(g, QPalette::ButtonText, text);
      p.setColor(g, QPalette::Text, text);
    }
  }
  w->setPalette(p);
}

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = Named(new QLabel(caption, parent), name);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at) {
  auto* b = Named(new QPushButton(caption, parent), name);
  b->setGeometry(at);
  b->setEnabled(false);
  b->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  return b;
}

const QColor kInactiveCaption(191, 205, 219);

}  // namespace

void TFormMain::BuildControls() {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setFont(Font(kProportional, 12, false));
  SetColours(this, QColor(), QColor(Qt::yellow));
  resize(900, 501);

  // The board area: track bar left, scroll bars bottom and right, the
  // drawing surface (made at the first resize) in what they leave.
  PanelImage = Named(new DockPanel(this), "PanelImage");
  // The yellow is for the window's own texts only: the board side has none,
  // and its bars and track bar would draw their arrows and ticks in it.
  SetColours(PanelImage, QColor(), QApplication::palette().color(QPalette::WindowText));
  TrackBarUnit = Named(new QSlider(Qt::Vertical, PanelImage), "TrackBarUnit");
  TrackBarUnit->setRange(kMinUnit, kMaxUnit);
  TrackBarUnit->setValue(20);
  TrackBarUnit->setPageStep(4);
  TrackBarUnit->setTickInterval(1);
  TrackBarUnit->setTickPosition(QSlider::TicksLeft);
  TrackBarUnit->setInvertedAppearance(true);  // the smallest unit at the top
  TrackBarUnit->setToolTip(QStringLiteral("爪を移動すると拡大・縮小します"));
  PanelImage->Dock(TrackBarUnit, DockPanel::Left, 33);

  QStringList sums = {QStringLiteral("□"), QString(), QString()};
  for (int s = 3; s <= 45; ++s) sums << QString::number(s);
  RadioGroupSum =
      Named(new TRadioGroup(QStringLiteral("下方向の和"), sums, 5, PanelImage), "RadioGroupSum");
  RadioGroupSum->resize(206, 201);
  RadioGroupSum->hide();
  RadioGroupSum->Tag = 1;
  RadioGroupSum->SetBackground(QColor(255, 224, 224));
  RadioGroupSum->setFont(Font(kProportional, 13, true));
  SetColours(RadioGroupSum, QColor(), QColor(Qt::black));

  ScrollBarYoko = Named(new TScrollBar(Qt::Horizontal, PanelImage), "ScrollBarYoko");
  ScrollBarTate = Named(new TScrollBar(Qt::Vertical, PanelImage), "ScrollBarTate");
  for (TScrollBar* bar : {ScrollBarYoko, ScrollBarTate}) {
    bar->setSingleStep(1);
    bar->setPageStep(5);
  }
  PanelImage->Dock(ScrollBarYoko, DockPanel::Bottom, 17);
  PanelImage->Dock(ScrollBarTate, DockPanel::Right, 17);

  // The command column on the right.
  PanelMain = Named(new DockPanel, "PanelMain");
  PanelMain->setFont(Font(kFixed, 16, true));
  SetColours(PanelMain, QColor(), QApplication::palette().color(QPalette::WindowText));

  RadioGroupMenu =
      Named(new TRadioGroup(QString(), {QStringLiteral("問題編集"), QStringLiteral("パズル実行")},
                            1, PanelMain),
            "RadioGroupMenu");
  PanelMain->Dock(RadioGroupMenu, DockPanel::Top, 65);

  PanelMondai = Named(new DockPanel(PanelMain), "PanelMondai");
  SetColours(PanelMondai, kInactiveCaption, QColor());
  PanelMondai->hide();
  LabelMondai = Label(PanelMondai, "LabelMondai", QStringLiteral("問題編集"));
  SetColours(LabelMondai, QColor(), QColor(Qt::black));
  PanelMondai->Dock(LabelMondai, DockPanel::Top, 27);
  ButtonOpen = Button(PanelMondai, "ButtonOpen", QStringLiteral("開く"), {8, 26, 120, 29});
  ButtonOpen->setProperty("Tag", 1);
  ButtonNew = Button(PanelMondai, "ButtonNew", QStringLiteral("新規"), {8, 60, 120, 29});
  ButtonSave = Button(PanelMondai, "ButtonSave", QStringLiteral("保存"), {8, 94, 120, 29});
  ButtonSave->setProperty("Tag", 1);
  // Not one of the nine command buttons: it is usable whenever the editing
  // panel is shown.
  ButtonKensho = Button(PanelMondai, "ButtonKensho", QStringLiteral("検証"), {8, 128, 120, 29});
  ButtonKensho->setEnabled(true);
  ButtonKensho->setToolTip(
      QStringLiteral("解が一つか，ないか，複数かを調べ，問題のあるマスを盤に示します"));
  // Below the spaced buttons rather than beside "新規": the panel is too
  // narrow for two captions in a row. Usable whenever the panel is shown.
  ButtonJidoSakusei =
      Button(PanelMondai, "ButtonJidoSakusei", QStringLiteral("自動作成"), {8, 162, 120, 29});
  ButtonJidoSakusei->setEnabled(true);
  ButtonJidoSakusei->setToolTip(
      QStringLiteral("大きさと難しさを選んで，解が一つの問題を作ります（作成中は Esc で中止）"));
  CheckBoxTaisho = Named(new QCheckBox(QStringLiteral("対称"), PanelMondai), "CheckBoxTaisho");
  CheckBoxTaisho->setGeometry(12, 196, 116, 24);
  CheckBoxTaisho->setFocusPolicy(Qt::ClickFocus);
  SetColours(CheckBoxTaisho, QColor(), QColor(Qt::black));
  CheckBoxTaisho->setToolTip(QStringLiteral("黒マス・白マスを盤の中心について点対称に置きます"));
  // Only as high as its controls, so that the size chooser docks right
  // under them.
  PanelMain->Dock(PanelMondai, DockPanel::Top, kEditPanelHeight);

  QStringList sizes;
  for (const char* caption : SizeCaptions) sizes << QString::fromUtf8(caption);
  RadioGroupSize =
      Named(new TRadioGroup(QStringLiteral("サイズ"), sizes, 1, PanelMain), "RadioGroupSize");
  RadioGroupSize->SetBackground(QColor(0, 255, 0));
  RadioGroupSize->setFont(Font(kFixed, 16, false));
  SetColours(RadioGroupSize, QColor(), QColor(Qt::black));
  RadioGroupSize->hide();
  PanelMain->Dock(RadioGroupSize, DockPanel::Top, 137);

  // Under the size chooser rather than in the editing panel: shown only
  // while marks are on the board, it would otherwise keep the chooser from
  // the buttons that open it.
  LabelLegend = Named(new QLabel(PanelMain), "LabelLegend");
  LabelLegend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelLegend->setMargin(4);
  LabelLegend->setFont(Font(kProportional, 12, false));
  SetColours(LabelLegend, kInactiveCaption, QColor(Qt::black));
  LabelLegend->hide();
  PanelMain->Dock(LabelLegend, DockPanel::Top, 96);
  // What "自動作成" made, until the board changes.
  LabelMade = Named(new QLabel(PanelMain), "LabelMade");
  LabelMade->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelMade->setWordWrap(true);
  LabelMade->setMargin(4);
  LabelMade->setFont(Font(kProportional, 13, false));
  SetColours(LabelMade, kInactiveCaption, QColor(0, 0, 128));
  LabelMade->hide();
  PanelMain->Dock(LabelMade, DockPanel::Top, 80);
  // The repair proposals of "検証": what the one on the board changes, and
  // the buttons that step through them, keep one or take it back.
  PanelShusei = Named(new DockPanel(PanelMain), "PanelShusei");
  SetColours(PanelShusei, kInactiveCaption, QColor());
  PanelShusei->hide();
  ButtonShuseiPrev = Button(PanelShusei, "ButtonShuseiPrev", QStringLiteral("前"), {8, 4, 59, 26});
  ButtonShuseiNext = Button(PanelShusei, "ButtonShuseiNext", QStringLiteral("次"), {69, 4, 59, 26});
  ButtonShuseiApply =
      Button(PanelShusei, "ButtonShuseiApply", QStringLiteral("適用"), {8, 32, 59, 26});
  ButtonShuseiCancel =
      Button(PanelShusei, "ButtonShuseiCancel", QStringLiteral("取消"), {69, 32, 59, 26});
  ButtonShuseiPrev->setToolTip(QStringLiteral("前の修正案（PageUp）"));
  ButtonShuseiNext->setToolTip(QStringLiteral("次の修正案（PageDown）"));
  ButtonShuseiApply->setToolTip(QStringLiteral("この修正案で盤を直します（Enter）"));
  ButtonShuseiCancel->setToolTip(QStringLiteral("修正案を取り消して元の盤に戻します（Esc）"));
  for (QPushButton* b : {ButtonShuseiPrev, ButtonShuseiNext, ButtonShuseiApply, ButtonShuseiCancel})
    b->setFont(Font(kFixed, 13, true));
  LabelShusei = Named(new QLabel(PanelShusei), "LabelShusei");
  LabelShusei->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelShusei->setWordWrap(true);
  LabelShusei->setMargin(4);
  LabelShusei->setFont(Font(kProportional, 12, false));
  LabelShusei->setGeometry(3, 60, 128, 120);  // as wide as the hint's reason
  SetColours(LabelShusei, QColor(), QColor(0, 0, 128));
  PanelMain->Dock(PanelShusei, DockPanel::Top, 180);

  PanelPuzzle = Named(new DockPanel(PanelMain), "PanelPuzzle");
  SetColours(PanelPuzzle, kInactiveCaption, QColor());
  PanelPuzzle->hide();
  LabelPuzzle = Label(PanelPuzzle, "LabelPuzzle", QStringLiteral("パズル実行"));
  SetColours(LabelPuzzle, QColor(), QColor(Qt::black));
  PanelPuzzle->Dock(LabelPuzzle, DockPanel::Top, 27);
  ButtonOpenAll = Button(PanelPuzzle, "ButtonOpenAll", QStringLiteral("開く"), {8, 31, 120, 28});
  ButtonOpenAll->setProperty("Tag", 2);
  ButtonStart = Button(PanelPuzzle, "ButtonStart", QStringLiteral("開始"), {8, 64, 120, 28});
  ButtonContinue = Button(PanelPuzzle, "ButtonContinue", QStringLiteral("続行"), {8, 98, 120, 28});
  // Undo and redo share the row of undo, so that nothing below moves.
  ButtonUndo = Button(PanelPuzzle, "ButtonUndo", QStringLiteral("一手戻る"), {8, 131, 59, 28});
  ButtonUndo->setToolTip(QStringLiteral("最後の一手を戻します（Ctrl+Z）"));
  ButtonRedo = Button(PanelPuzzle, "ButtonRedo", QStringLiteral("一手進む"), {69, 131, 59, 28});
  ButtonRedo->setToolTip(QStringLiteral("戻した一手を打ち直します（Ctrl+Shift+Z，Ctrl+Y）"));
  // At half the width, the aids' smaller face holds their four characters.
  for (QPushButton* b : {ButtonUndo, ButtonRedo}) b->setFont(Font(kFixed, 13, true));
  ButtonPause = Button(PanelPuzzle, "ButtonPause", QStringLiteral("中断"), {8, 165, 120, 28});
  ButtonSaveAll = Button(PanelPuzzle, "ButtonSaveAll", QStringLiteral("保存"), {8, 198, 120, 28});
  ButtonSaveAll->setProperty("Tag", 2);
  PanelTime = Label(PanelPuzzle, "PanelTime", QStringLiteral("  00分00秒"));
  PanelTime->setGeometry(7, 228, 120, 28);
  PanelTime->setFont(Font(kFixed, 16, true));
  PanelTime->setFrameShape(QFrame::Panel);
  PanelTime->setFrameShadow(QFrame::Raised);
  SetColours(PanelTime, QColor(), QColor(Qt::red));
  // Enabled while the clock runs (see StateChanged).
  ButtonHint = Button(PanelPuzzle, "ButtonHint", QStringLiteral("ヒント"), {8, 262, 120, 28});
  ButtonHint->setToolTip(
      QStringLiteral("次の一手の手筋と列を示します。もう一度押すとマスを盤に示して理由を下に"
                     "書き，さらに押すとその手を打ちます"));
  // The reason has a place of its own, kept while no hint is shown and
  // scrolled when the reason is longer: nothing below moves when a hint
  // comes or goes.
  ScrollReason = Named(new QScrollArea(PanelPuzzle), "ScrollReason");
  ScrollReason->setGeometry(3, kHintTextTop, 128, kReasonHeight);
  ScrollReason->setFrameShape(QFrame::NoFrame);
  ScrollReason->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollReason->setWidgetResizable(true);
  ScrollReason->setFocusPolicy(Qt::NoFocus);
  ScrollReason->viewport()->setAutoFillBackground(false);
  LabelReason = Named(new QLabel, "LabelReason");
  LabelReason->setWordWrap(true);
  LabelReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelReason->setFont(Font(kProportional, 13, false));
  SetColours(LabelReason, QColor(), QColor(0, 0, 128));
  ScrollReason->setWidget(LabelReason);
  LabelReason->setAutoFillBackground(false);
  LabelReason->hide();
  LabelHint = Label(PanelPuzzle, "LabelHint", QStringLiteral(" "));
  LabelHint->setFont(Font(kFixed, 16, false));
  SetColours(LabelHint, QColor(), QColor(0, 0, 128));
  // The player's aids go below the commands and the hint, which keep their
  // places: docked to the bottom first, so under the hint.
  auto* aids = new QWidget(PanelPuzzle);
  CheckBoxAyamari = Named(new QCheckBox(QStringLiteral("誤り表示"), aids), "CheckBoxAyamari");
  CheckBoxAyamari->setGeometry(10, 0, 118, kAidsHeight - 4);  // in line with the buttons
  SetColours(CheckBoxAyamari, QColor(), QColor(Qt::black));
  CheckBoxAyamari->setFocusPolicy(Qt::ClickFocus);
  CheckBoxAyamari->setToolTip(QStringLiteral("和の合わない列と，正解と違う数を橙色で示します"));
  // The column has no row to spare: "強調表示" goes beside "誤り表示", a
  // button that stays down while on, in two lines a size smaller; "誤り表示"
  // keeps only the width it shows.
  CheckBoxAyamari->resize(CheckBoxAyamari->sizeHint().width(), CheckBoxAyamari->height());
  ButtonKyocho = Named(new QPushButton(QStringLiteral("強調\n表示"), aids), "ButtonKyocho");
  ButtonKyocho->setCheckable(true);
  ButtonKyocho->setFont(Font(kFixed, 10, true));
  const int kyochoLeft = CheckBoxAyamari->geometry().right() + 2;
  ButtonKyocho->setGeometry(kyochoLeft, 0, 130 - kyochoLeft, kAidsHeight - 1);
  ButtonKyocho->setFocusPolicy(Qt::ClickFocus);
  ButtonKyocho->setToolTip(
      QStringLiteral("強調表示: マウスかカーソルのマスと，その縦横の列，同じ数を色で示し，"
                     "和の残りと空きマスの数を添えます（Ctrl+H）"));
  PanelPuzzle->Dock(aids, DockPanel::Bottom, kAidsHeight);
  PanelPuzzle->Dock(LabelHint, DockPanel::Bottom, 47);
  PanelMain->Dock(PanelPuzzle, DockPanel::Top, kPlayPanelHeight);

  // Below the play panel, so that its own controls keep their places.
  PanelHojo = Named(new DockPanel(PanelMain), "PanelHojo");
  SetColours(PanelHojo, kInactiveCaption, QColor());
  PanelHojo->setFont(Font(kFixed, 13, true));
  PanelHojo->hide();
  ButtonKouho = Button(PanelHojo, "ButtonKouho", QStringLiteral("候補"), {8, 2, 46, 28});
  ButtonKouho->setToolTip(
      QStringLiteral("空いたマスに入りうる数字をメモします（一つずつは Shift+数字で付け外し）"));
  ButtonKouhoClear =
      Button(PanelHojo, "ButtonKouhoClear", QStringLiteral("候補を消す"), {58, 2, 70, 28});
  ButtonKouhoClear->setToolTip(QStringLiteral("メモをすべて消します"));
  PanelMain->Dock(PanelHojo, DockPanel::Top, 33);

  // A trial and the way back to the first mistake, one row below the aids,
  // shown with them in play: the column has room for one more row before it
  // scrolls in a roomy window. While a trial runs, its two ends take the
  // row's places; the way back to the first mistake would undo past it.
  PanelKari = Named(new DockPanel(PanelMain), "PanelKari");
  SetColours(PanelKari, kInactiveCaption, QColor());
  PanelKari->setFont(Font(kFixed, 13, true));
  PanelKari->hide();
  ButtonKari = Button(PanelKari, "ButtonKari", QStringLiteral("仮置き"), {8, 2, 46, 28});
  ButtonKari->setToolTip(QStringLiteral("ここから置く数を仮の数として紫で示します（Ctrl+T）"));
  // Nine characters: in two lines, a size smaller, to fit beside it.
  ButtonAyamariModoru = Button(PanelKari, "ButtonAyamariModoru",
                               QStringLiteral("最初の誤り\nまで戻る"), {58, 2, 70, 28});
  ButtonAyamariModoru->setFont(Font(kFixed, 11, true));
  ButtonAyamariModoru->setToolTip(
      QStringLiteral("正解と違う数を最初に置いた手の直前まで戻します（Ctrl+E）"));
  ButtonKakutei = Button(PanelKari, "ButtonKakutei", QStringLiteral("確定"), {8, 2, 46, 28});
  ButtonKakutei->setToolTip(QStringLiteral("仮の数をそのまま残します（Ctrl+Enter）"));
  ButtonKakutei->hide();
  ButtonTorikeshi =
      Button(PanelKari, "ButtonTorikeshi", QStringLiteral("取り消し"), {58, 2, 70, 28});
  ButtonTorikeshi->setToolTip(
      QStringLiteral("仮置きを始めた所まで一手ずつ戻します（Ctrl+BackSpace）"));
  ButtonTorikeshi->hide();
  PanelMain->Dock(PanelKari, DockPanel::Top, 33);
  // The finish, from the congratulation until the next game, in the place
  // of the hint's reason: a solved board has no hint, and the column keeps
  // its picture.
  LabelFinish = Named(new QLabel(PanelPuzzle), "LabelFinish");
  LabelFinish->setGeometry(3, kHintTextTop, 128, kReasonHeight);
  LabelFinish->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelFinish->setMargin(2);
  LabelFinish->setFont(Font(kProportional, 12, true));
  SetColours(LabelFinish, QColor(), QColor(0, 0, 128));
  LabelFinish->hide();

  // At the foot of the column, outside what scrolls: closing, the rules,
  // the whole board and the menu are at hand whatever the column shows.
  PanelClose = Named(new DockPanel(this), "PanelClose");
  PanelClose->setFont(Font(kFixed, 13, true));
  SetColours(PanelClose, QColor(), QApplication::palette().color(QPalette::WindowText));
  const int below = kCloseHeight - 83;  // the two buttons keep their distance to the bottom
  ButtonZentai = Named(new QPushButton(QStringLiteral("全体表示"), PanelClose), "ButtonZentai");
  // Half the column's width, in the aids' smaller face: "メニュー" takes
  // the other half of its row (see BuildMenu).
  ButtonZentai->setGeometry(8, 12, 59, 30);
  ButtonZentai->setFont(Font(kFixed, 13, true));
  ButtonZentai->setFocusPolicy(Qt::ClickFocus);
  ButtonZentai->setToolTip(QStringLiteral("盤全体を画面に合わせて表示します（Ctrl+0）"));
  ButtonSetsumei = Named(new QPushButton(QStringLiteral("説明表示"), PanelClose), "ButtonSetsumei");
  ButtonSetsumei->setGeometry(19, 12 + below, 96, 30);
  ButtonSetsumei->setFont(Font(kFixed, 16, true));
  ButtonSetsumei->setToolTip(
      QStringLiteral("押している間，説明を表示します（押したままホイールで続きを送れます）"));
  ButtonClose = Named(new QPushButton(QStringLiteral("終了"), PanelClose), "ButtonClose");
  ButtonClose->setGeometry(20, 45 + below, 96, 30);
  ButtonClose->setFont(Font(kFixed, 16, true));
  ButtonClose->setFocusPolicy(Qt::ClickFocus);

  // The combinations of a run take what the panels above leave, in editing
  // as in play; a scroll bar shows when the window is too low for them.
  MemoKumiawase = Named(new QTextEdit(PanelMain), "MemoKumiawase");
  MemoKumiawase->setReadOnly(true);
  MemoKumiawase->setFocusPolicy(Qt::NoFocus);
  MemoKumiawase->setFrameShape(QFrame::NoFrame);
  MemoKumiawase->setFont(Font(kFixed, 14, false));
  MemoKumiawase->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoKumiawase->document()->setDocumentMargin(4);
  SetColours(MemoKumiawase, QColor(), QColor(Qt::black));
  // On the panel's own grey, so that the column looks as before while the
  // pointer is on no white cell.
  QPalette clear = MemoKumiawase->palette();
  clear.setColor(QPalette::Base, PanelMain->palette().color(QPalette::Window));
  MemoKumiawase->setPalette(clear);
  // A few lines at least; where the window is lower, the column scrolls.
  MemoKumiawase->setMinimumHeight(kCombosMinHeight);
  PanelMain->Dock(MemoKumiawase, DockPanel::Fill);

  // The column scrolls where the window is too low for it (see PlaceColumn).
  ScrollMain = Named(new QScrollArea(this), "ScrollMain");
  SetColours(ScrollMain, QColor(), QApplication::palette().color(QPalette::WindowText));
  ScrollMain->setFrameShape(QFrame::NoFrame);
  ScrollMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollMain->setFocusPolicy(Qt::NoFocus);
  ScrollMain->setWidget(PanelMain);
  PanelMain->OnNeedsChanged = [this] { Guard([this] { ColumnNeedsChanged(); }); };

  MemoSetsumei = Named(new QPlainTextEdit(this), "MemoSetsumei");
  MemoSetsumei->setReadOnly(true);
  MemoSetsumei->setFont(Font(kProportional, 17, true));
  SetColours(MemoSetsumei, QColor(), QApplication::palette().color(QPalette::WindowText));
  MemoSetsumei->setPlainText(RulesText());
  // Its lines wrap; a horizontal bar would only take room from the last one.
  MemoSetsumei->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoSetsumei->resize(682, 409);  // grown to the text where it is placed
  MemoSetsumei->hide();

  RadioGroupKazu =
      Named(new TRadioGroup(QStringLiteral("数"),
                            {QStringLiteral("□"), QStringLiteral("１"), QStringLiteral("２"),
                             QStringLiteral("３"), QStringLiteral("４"), QStringLiteral("５"),
                             QStringLiteral("６"), QStringLiteral("７"), QStringLiteral("８"),
                             QStringLiteral("９")},
                            2, this),
            "RadioGroupKazu");
  RadioGroupKazu->resize(105, 145);
  RadioGroupKazu->setFont(Font(kProportional, 12, true));
  SetColours(RadioGroupKazu, QColor(), QColor(Qt::black));
  RadioGroupKazu->setAutoFillBackground(true);
  RadioGroupKazu->hide();

  Timer = Named(new QTimer(this), "Timer");
  FlashTimer = Named(new QTimer(this), "FlashTimer");
  FlashTimer->setSingleShot(true);
  Timer->setInterval(1000);

  dialogs_.OpenDialog.filters = {QStringLiteral("テスナ（すべて）"), QStringLiteral("Tesuna*.txt"),
                                 QStringLiteral("テスナ（中）"),     QStringLiteral("TesunaG*.txt"),
                                 QStringLiteral("テスナ（大）"),     QStringLiteral("TesunaH*.txt"),
                                 QStringLiteral("テスナ（特大）"),   QStringLiteral("TesunaS*.txt"),
                                 QStringLiteral("すべて"),           QStringLiteral("*.*")};
  dialogs_.OpenDialog.fileName = QStringLiteral("Tesuna*");
  dialogs_.SaveDialog.save = true;
  // The engine's format last, so that the first two keep their places.
  dialogs_.SaveDialog.filters = {QStringLiteral("テスナ問題"),
                                 QStringLiteral("Tesuna*.txt"),
                                 QStringLiteral("すべて"),
                                 QStringLiteral("*.*"),
                                 QString::fromUtf8(kPzprv3FilterCaption),
                                 QStringLiteral("*.txt")};
  dialogs_.SaveDialog.fileName = QStringLiteral("Tesuna");
  dialogs_.PictureDialog.filters = {QStringLiteral("画像（PNG，JPEG）"),
                                    QStringLiteral("*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"),
                                    QStringLiteral("すべて"), QStringLiteral("*.*")};
  dialogs_.PictureDialog.defaultSuffix.clear();

  // Events to handlers.
  connect(TrackBarUnit, &QSlider::valueChanged, this,
          [this] { Guard([this] { TrackBarUnitChange(); }); });
  RadioGroupSum->OnClick = [this] { Guard([this] { RadioGroupSumClick(); }); };
  RadioGroupSum->OnExit = [this] { Guard([this] { RadioGroupSumExit(); }); };
  ScrollBarYoko->OnEndScroll = [this] { Guard([this] { ScrollBarTateScroll(); }); };
  ScrollBarTate->OnEndScroll = [this] { Guard([this] { ScrollBarTateScroll(); }); };
  RadioGroupMenu->OnClick = [this] { Guard([this] { RadioGroupMenuClick(); }); };
  RadioGroupKazu->OnClick = [this] { Guard([this] { RadioGroupKazuClick(); }); };
  RadioGroupKazu->OnExit = [this] { Guard([this] { RadioGroupKazuExit(); }); };
  auto onClick = [this](QPushButton* button, void (TFormMain::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
  };
  onClick(ButtonUndo, &TFormMain::ButtonUndoClick);
  onClick(ButtonRedo, &TFormMain::ButtonRedoClick);
  onClick(ButtonClose, &TFormMain::ButtonCloseClick);
  onClick(ButtonStart, &TFormMain::ButtonStartClick);
  onClick(ButtonPause, &TFormMain::ButtonPauseClick);
  onClick(ButtonContinue, &TFormMain::ButtonContinueClick);
  onClick(ButtonNew, &TFormMain::ButtonNewClick);
  onClick(ButtonKensho, &TFormMain::ButtonKenshoClick);
  onClick(ButtonShuseiPrev, &TFormMain::ButtonShuseiPrevClick);
  onClick(ButtonShuseiNext, &TFormMain::ButtonShuseiNextClick);
  onClick(ButtonShuseiApply, &TFormMain::KeepRepair);
  onClick(ButtonShuseiCancel, &TFormMain::TakeBackRepair);
  onClick(ButtonKouho, &TFormMain::ButtonKouhoClick);
  onClick(ButtonKouhoClear, &TFormMain::ButtonKouhoClearClick);
  onClick(ButtonZentai, &TFormMain::ButtonZentaiClick);
  connect(CheckBoxTaisho, &QCheckBox::toggled, this,
          [this] { Guard([this] { CheckBoxTaishoClick(); }); });
  auto onKeys = [this](QKeySequence::StandardKey keys, void (TFormMain::*handler)()) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, handler] { Guard([this, handler] { (this->*handler)(); }); });
  };
  onKeys(QKeySequence::Copy, &TFormMain::CopyProblemUrl);
  onKeys(QKeySequence::Paste, &TFormMain::PasteProblemUrl);
  auto* fitKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this);
  connect(fitKeys, &QShortcut::activated, this, [this] { Guard([this] { ButtonZentaiClick(); }); });
  onClick(ButtonJidoSakusei, &TFormMain::ButtonJidoSakuseiClick);
  onClick(ButtonHint, &TFormMain::ButtonHintClick);
  // The open and save buttons of both panels share a handler; their Tag
  // tells the problem (1) from the position (2).
  for (QPushButton* b : {ButtonOpen, ButtonOpenAll}) {
    connect(b, &QPushButton::clicked, this,
            [this, b] { Guard([this, b] { ButtonOpenClick(b->property("Tag").toInt()); }); });
  }
  for (QPushButton* b : {ButtonSave, ButtonSaveAll}) {
    connect(b, &QPushButton::clicked, this,
            [this, b] { Guard([this, b] { ButtonSaveClick(b->property("Tag").toInt()); }); });
  }
  connect(Timer, &QTimer::timeout, this, [this] { Guard([this] { TimerTimer(); }); });
  RadioGroupSize->OnClick = [this] { Guard([this] { RadioGroupSizeClick(); }); };
  connect(CheckBoxAyamari, &QCheckBox::toggled, this,
          [this] { Guard([this] { CheckBoxAyamariClick(); }); });
  onClick(ButtonKari, &TFormMain::ButtonKariClick);
  onClick(ButtonKakutei, &TFormMain::ButtonKakuteiClick);
  onClick(ButtonTorikeshi, &TFormMain::ButtonTorikeshiClick);
  onClick(ButtonAyamariModoru, &TFormMain::ButtonAyamariModoruClick);
  // The keys act as the buttons do, and only while those are enabled.
  auto buttonKeys = [this](QPushButton* button, std::initializer_list<QKeySequence> keys) {
    for (const QKeySequence& key : keys) {
      connect(new QShortcut(key, this), &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisible()) button->click();
      });
    }
  };
  buttonKeys(ButtonKari, {QKeySequence(Qt::CTRL | Qt::Key_T)});
  buttonKeys(ButtonKakutei,
             {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  buttonKeys(ButtonTorikeshi, {QKeySequence(Qt::CTRL | Qt::Key_Backspace)});
  buttonKeys(ButtonAyamariModoru, {QKeySequence(Qt::CTRL | Qt::Key_E)});
  auto* themeKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
  connect(themeKey, &QShortcut::activated, this, [this] { Guard([this] { CycleTheme(); }); });
  connect(ButtonKyocho, &QPushButton::toggled, this,
          [this] { Guard([this] { ButtonKyochoClick(); }); });
  auto* kyochoKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
  connect(kyochoKeys, &QShortcut::activated, this, [this] {
    if (ButtonKyocho->isVisible()) ButtonKyocho->toggle();
  });
  connect(FlashTimer, &QTimer::timeout, this, [this] { Guard([this] { EndFlash(); }); });
  // "説明表示" reacts to the mouse buttons themselves: see eventFilter.
}

}  // namespace ui
