// The desktop's standard keys, which reach the buttons they stand for only
// while those buttons could be pressed, and the small menu at the column's
// foot: the recent files and the version box. What the file dialogs and the
// recent files remember outlives the program in the user's settings.
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>

#include "ui/form_main.h"
#include "ui/texts.h"

using namespace model;
using namespace game;
namespace ui {

namespace {

constexpr int kRecentCount = 8;

const char kRecentKey[] = "RecentFiles";

// The shown and enabled one of the buttons a key stands for, if any: a
// key never does what no button on view could.
QPushButton* Pressable(std::initializer_list<QPushButton*> buttons) {
  for (QPushButton* b : buttons) {
    if (b->isVisible() && b->isEnabled()) return b;
  }
  return nullptr;
}

void LoadDialog(QSettings& settings, const QString& group, FileDialogState& dialog) {
  settings.beginGroup(group);
  dialog.folder = settings.value(QStringLiteral("Folder")).toString();
  const int filter = settings.value(QStringLiteral("Filter"), 0).toInt();
  if (filter >= 0 && filter < dialog.filters.size() / 2) dialog.filterIndex = filter;
  settings.endGroup();
}

QString DialogGroup(const FileDialogState& dialog) {
  return dialog.save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog");
}

void StoreDialog(QSettings& settings, const QString& group, const FileDialogState& dialog) {
  settings.beginGroup(group);
  settings.setValue(QStringLiteral("Folder"), QFileInfo(dialog.fileName).absolutePath());
  settings.setValue(QStringLiteral("Filter"), dialog.filterIndex);
  settings.endGroup();
}

QString AboutText() {
  return QStringLiteral(
             "ヨムラパズル　テスナ\n\nバージョン　%1\nライセンス　MIT ライセンス\n"
             "Qt バージョン　%2（作成時 %3）")
      .arg(QStringLiteral(TESUNA_VERSION), QString::fromLatin1(qVersion()),
           QStringLiteral(QT_VERSION_STR));
}

}  // namespace

void TFormMain::BuildMenu() {
  ButtonMenu = new QToolButton(PanelClose);
  ButtonMenu->setObjectName(QStringLiteral("ButtonMenu"));
  ButtonMenu->setText(QStringLiteral("メニュー"));
  // A button of its own size beside "全体表示", where a player looks for
  // the window's commands; the sliver right of "終了" it once had was
  // found by nobody. The foot keeps its height, so the column above keeps
  // its room.
  const QRect fit = ButtonZentai->geometry();
  ButtonMenu->setGeometry(fit.right() + 3, fit.y(), fit.width(), fit.height());
  ButtonMenu->setFont(ButtonZentai->font());
  ButtonMenu->setToolTip(QStringLiteral(
      "メニュー（F10）：最近使ったファイル，ライブラリ，画像から読み込む，バージョン情報"));
  ButtonMenu->setFocusPolicy(Qt::ClickFocus);
  ButtonMenu->setPopupMode(QToolButton::InstantPopup);
  // The arrow the style adds for a menu leaves no room for the caption.
  ButtonMenu->setStyleSheet(
      QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  MenuMain = new QMenu(ButtonMenu);
  MenuRecent = MenuMain->addMenu(QStringLiteral("最近使ったファイル"));
  QAction* library = MenuMain->addAction(QStringLiteral("ライブラリ\tCtrl+L"));
  library->setObjectName(QStringLiteral("ActionLibrary"));
  library->setToolTip(QStringLiteral("付属の問題集と加えたフォルダの問題を一覧にします（Ctrl+L）"));
  MenuMain->setToolTipsVisible(true);
  connect(library, &QAction::triggered, this, [this] { Guard([this] { ShowLibrary(); }); });
  QAction* picture = MenuMain->addAction(QStringLiteral("画像から読み込む…"));
  picture->setObjectName(QStringLiteral("ActionGazo"));
  picture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  picture->setToolTip(
      QStringLiteral("写真・スキャン・画面写しの画像から問題を読み取り、確かめてから開きます（Ctrl+"
                     "I，画像は Ctrl+V でも）"));
  // The window holds it too, so that its key works with the menu closed.
  addAction(picture);
  connect(picture, &QAction::triggered, this, [this] { Guard([this] { ReadPictureFile(); }); });
  QAction* about = MenuMain->addAction(QStringLiteral("バージョン情報"));
  connect(about, &QAction::triggered, this, [this] { Guard([this] { ShowAbout(); }); });
  // Filled as it opens, so that it tells the files and the state of now.
  connect(MenuMain, &QMenu::aboutToShow, this, [this] { Guard([this] { FillRecentMenu(); }); });
  ButtonMenu->setMenu(MenuMain);
  // F10, the desktop's key for a menu, opens it too. A popup rather than
  // the button's own, which would wait.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    MenuMain->popup(
        ButtonMenu->mapToGlobal(QPoint(0, 0)) -
        QPoint(MenuMain->sizeHint().width() - ButtonMenu->width(), MenuMain->sizeHint().height()));
  });

  QSettings settings;
  LoadDialog(settings, DialogGroup(dialogs_.OpenDialog), dialogs_.OpenDialog);
  LoadDialog(settings, DialogGroup(dialogs_.SaveDialog), dialogs_.SaveDialog);
}

void TFormMain::ShowAbout() {
  prompter_->Tell(this, AboutText());
}

QStringList TFormMain::RecentFiles() const {
  return QSettings().value(QString::fromLatin1(kRecentKey)).toStringList();
}

void TFormMain::AddRecentFile(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(file);
  files.prepend(file);
  while (files.size() > kRecentCount) files.removeLast();
  QSettings().setValue(QString::fromLatin1(kRecentKey), files);
}

void TFormMain::RememberDialog(FileDialogState& dialog) {
  QSettings settings;
  StoreDialog(settings, DialogGroup(dialog), dialog);
  // From now on the chosen file's folder is the current one, or the one
  // the user left it for: the dialog starts there again, as it always did.
  dialog.folder.clear();
}

void TFormMain::FillRecentMenu() {
  MenuRecent->clear();
  // Where the play panel's "開く" could be pressed, or would be once the
  // mode is chosen: not while the clock runs or a puzzle is being made.
  const bool canOpen = session_.game().Mode != mdPlay && !Making();
  const QStringList files = RecentFiles();
  for (const QString& file : files) {
    QAction* a = MenuRecent->addAction(QFileInfo(file).fileName());
    a->setToolTip(file);
    a->setEnabled(canOpen);
    connect(a, &QAction::triggered, this,
            [this, file] { Guard([this, file] { OpenRecent(file); }); });
  }
  MenuRecent->setEnabled(!files.isEmpty());
}

void TFormMain::OpenRecent(const QString& file) {
  if (session_.game().Mode == mdPlay || Making()) return;
  if (session_.Unsaved() && !prompter_->Ask(this, QString::fromUtf8(kAskOpenUnsaved))) return;
  OpenInPlay(file);
}

bool TFormMain::StandardKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (Key == Qt::Key_F1 && !(Shift & (Qt::ControlModifier | Qt::AltModifier))) {
    if (MemoSetsumei->isVisible()) {
      ButtonSetsumeiMouseUp();
    } else {
      ButtonSetsumeiMouseDown();
    }
    return true;
  }
  if (Key == Qt::Key_Escape && MemoSetsumei->isVisible()) {
    ButtonSetsumeiMouseUp();
    return true;
  }
  if (!(Shift & Qt::ControlModifier) || (Shift & (Qt::AltModifier | Qt::MetaModifier)))
    return false;
  // "+" is a shifted key on most layouts, and "=" shares it on many.
  if (Key == Qt::Key_Plus || Key == Qt::Key_Equal || Key == Qt::Key_Minus) {
    if (!view_.Image) return false;
    const int step = TrackBarUnit->singleStep();
    TrackBarUnit->setValue(TrackBarUnit->value() + (Key == Qt::Key_Minus ? -step : step));
    return true;
  }
  if (Shift & Qt::ShiftModifier) return false;
  QPushButton* button = nullptr;
  switch (Key) {
    case Qt::Key_O:
      button = Pressable({ButtonOpen, ButtonOpenAll});
      break;
    case Qt::Key_S:
      button = Pressable({ButtonSave, ButtonSaveAll});
      break;
    case Qt::Key_N:
      button = Pressable({ButtonNew});
      break;
    case Qt::Key_Q:
      button = ButtonClose;
      break;
    case Qt::Key_L:
      ShowLibrary();
      return true;
    default:
      return false;
  }
  if (button) button->click();
  return true;
}

}  // namespace ui
