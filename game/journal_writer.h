// Where the game in progress is kept and how it reaches the disk: one
// journal a folder, owned by one window at a time.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace game {

// $XDG_STATE_HOME/tesuna, or ~/.local/state/tesuna when it is unset or not
// absolute, as the base directory rules ask; empty without a home either.
std::string JournalFolder();

class JournalWriter {
 public:
  // Makes folder (and its parents) and takes its lock; Owned() says whether
  // this writer got it. Another window's journal is left alone.
  explicit JournalWriter(std::string folder);
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  bool Owned() const { return lockFd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The kept journal's text; nullopt when none is kept (or not owned).
  std::optional<std::string> Kept() const;
  // A new journal with head as its text, in place of any kept one: written
  // aside and renamed, so that a crash keeps the old or the new, whole.
  // False when it could not be written; the game goes on without one.
  bool Begin(const std::string& head);
  // One line at the end of the journal. The write reaches the kernel at
  // once, which a killed process cannot undo; the flush to the disk, which
  // a power cut needs, is left to a thread so that no move waits on it.
  void Append(const std::string& line);
  // The game is over: no journal is kept.
  void End();
  // A journal that does not read is renamed "journal.damaged" (replacing an
  // older one), out of the way of the next start but there to look at.
  void SetAside();
  // Waits until every appended line is on the disk (for tests and benches).
  void Flush();

 private:
  void SyncLoop();
  void CloseJournal();

  std::string folder_, path_;
  int lockFd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_, synced_;
  int fd_ = -1;           // the journal appended to; -1 between games
  bool pending_ = false;  // lines written since the last flush
  bool syncing_ = false;
  bool quit_ = false;
  std::thread syncer_;
};

}  // namespace game
