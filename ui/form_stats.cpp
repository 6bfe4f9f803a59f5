// The history of finished games and "統計", its pictures: the line each
// finish appends, and the command that shows them.
#include <QAction>
#include <QMenu>
#include <QShortcut>

#include "files/history.h"
#include "ui/form_main.h"
#include "ui/stats_view.h"

namespace ui {

void TFormMain::UseHistory(const std::string& path, const std::string& cacheFile) {
  history_ = std::make_unique<HistoryWriter>(path, cacheFile);
}

void TFormMain::GameFinished(const files::HistoryEntry& entry) {
  if (!history_) return;
  // The answer comes from the worker: a failure is shown on the window's
  // thread, and play goes on meanwhile; the pictures on view take the game in.
  history_->Record(session_.board(), entry, [this](std::exception_ptr error) {
    QMetaObject::invokeMethod(
        this,
        [this, error] {
          if (error) return Failed(error);
          if (findChild<StatsDialog*>()) Guard([this] { ShowStats(); });
        },
        Qt::QueuedConnection);
  });
}

void TFormMain::BuildStatsMenu() {
  ActionTokei = new QAction(QStringLiteral("統計"), this);
  ActionTokei->setObjectName(QStringLiteral("ActionTokei"));
  ActionTokei->setShortcut(QKeySequence(Qt::Key_F9));
  ActionTokei->setToolTip(QStringLiteral("解き終えたパズルの記録を図で示します（F9）"));
  // On the window as well as in the menu, so that F9 works with the menu shut.
  addAction(ActionTokei);
  MenuMain->insertAction(MenuMain->actions().value(MenuMain->actions().size() - 1), ActionTokei);
  ButtonMenu->setToolTip(ButtonMenu->toolTip() + QStringLiteral("，統計（F9）"));
  connect(ActionTokei, &QAction::triggered, this, [this] { Guard([this] { ShowStats(); }); });
}

void TFormMain::ShowStats() {
  const std::string path = history_ ? history_->Path() : std::string();
  const files::HistoryRead history = path.empty() ? files::HistoryRead() : files::ReadHistory(path);
  // One box: shown again, it is brought up with the history as it is now.
  if (auto* open = findChild<StatsDialog*>()) {
    open->ShowHistory(history, path, files::DayOf(session_.UtcNow()));
    open->raise();
    open->activateWindow();
    return;
  }
  auto* dialog = new StatsDialog(history, path, files::DayOf(session_.UtcNow()), colors_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // F8 goes on cycling the themes with the box in front, the pictures with them.
  auto* themeKey = new QShortcut(QKeySequence(Qt::Key_F8), dialog);
  connect(themeKey, &QShortcut::activated, this, [this] { Guard([this] { CycleTheme(); }); });
  // Not modal: the board stays in reach, and a finish while it is up is
  // seen when it is opened again.
  dialog->show();
}

}  // namespace ui
