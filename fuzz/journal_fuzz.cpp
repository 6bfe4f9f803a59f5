// Fuzz target: a kept game's journal. The input is the journal's text; one
// that reads must read back the same after it is written again, and its
// position must load (or be refused with an error) and take its entries as
// a resumed game does, without a fault the sanitizers see.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/journal.h"
#include "files/puzzle_reader.h"
#include "fuzz/fuzz_support.h"
#include "model/errors.h"
#include "model/marks.h"
#include "model/moves.h"

using namespace files;

namespace {

bool SameEntries(const JournalGame& a, const JournalGame& b) {
  if (a.Entries.size() != b.Entries.size()) return false;
  for (size_t i = 0; i < a.Entries.size(); ++i) {
    const JournalEntry &x = a.Entries[i], &y = b.Entries[i];
    if (x.What != y.What || x.Row != y.Row || x.Col != y.Col || x.Digit != y.Digit ||
        x.Seconds != y.Seconds) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<JournalGame> game = ParseJournal(text);
  if (!game) return 0;
  std::string again = JournalHead(*game);
  for (const JournalEntry& e : game->Entries) again += JournalLine(e);
  const std::optional<JournalGame> back = ParseJournal(again);
  FUZZ_CHECK(back, "a journal written from one that read must read");
  FUZZ_CHECK(back->File == game->File && back->Name == game->Name &&
                 back->Unnamed == game->Unnamed && back->Position == game->Position &&
                 SameEntries(*back, *game),
             "a journal must read back as it was written");

  static game::Game position;
  Fresh(position);
  LoadObserver none;
  try {
    LoadPuzzleFromLines(position, none, game->Position, true);
  } catch (const model::TesunaError&) {
    return 0;
  }
  // The entries on the position, as the session replays them: cells it
  // does not play are passed over.
  model::Board& b = *position.board;
  for (const JournalEntry& e : game->Entries) {
    const bool played = model::IsPlayCell(b, e.Row, e.Col);
    if (e.What == JournalEntry::Move && played) {
      model::PlaceDigit(b, none, e.Row, e.Col, e.Digit);
    } else if (e.What == JournalEntry::Undo) {
      model::UndoMove(b, none);
    } else if (e.What == JournalEntry::Mark && played && e.Digit >= 1) {
      model::ToggleMark(*position.marks, e.Row, e.Col, e.Digit);
    }
  }
  return 0;
}
