// The game picked up where it was left: the journal the window keeps and
// the question at start-up.
#include <optional>
#include <string>

#include "files/journal.h"
#include "ui/form_main.h"
#include "ui/texts.h"

namespace ui {

void TFormMain::UseJournal(const std::string& folder) {
  journal_ = std::make_unique<game::JournalWriter>(folder);
  session_.SetJournal(journal_.get());
}

void TFormMain::OfferResume() {
  // Another window owns the journal: Kept() has nothing for this one.
  const std::optional<std::string> kept = journal_->Kept();
  if (!kept) return;
  const auto refuse = [this] {
    journal_->SetAside();
    prompter_->ShowError(this, QString::fromUtf8(kJournalDamaged) +
                                   QString::fromStdString(journal_->Path() + ".damaged"));
  };
  // Nobody is asked to take up a game that cannot come back.
  if (!files::ParseJournal(*kept)) return refuse();
  if (!prompter_->Ask(this, QString::fromUtf8(kAskResume))) {
    journal_->End();
    return;
  }
  if (menuItem_ != 1) {
    RadioGroupMenu->SetItemIndex(1);
    RadioGroupMenuClick();
    if (menuItem_ != 1) return;  // unsaved changes kept; the journal stays
  }
  RadioGroupKazu->Hide();
  if (!session_.Resume(memoMondai_, *kept)) refuse();
}

}  // namespace ui
