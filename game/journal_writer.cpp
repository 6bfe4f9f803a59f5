// The journal on disk: an advisory lock beside it keeps a second window off
// it, and O_APPEND writes keep each line whole at the end.
#include "game/journal_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace game {

namespace {

constexpr char kJournalName[] = "/journal";
constexpr char kLockName[] = "/lock";
// Larger than any game could write; a bigger file is no journal of ours.
constexpr off_t kMaxJournalSize = 64 << 20;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string JournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/tesuna";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/tesuna";
  return {};
}

JournalWriter::JournalWriter(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  path_ = folder_ + kJournalName;
  const std::string lock = folder_ + kLockName;
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
  if (Owned()) syncer_ = std::thread([this] { SyncLoop(); });
}

JournalWriter::~JournalWriter() {
  if (syncer_.joinable()) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    syncer_.join();
  }
  CloseJournal();
  if (lockFd_ >= 0) ::close(lockFd_);  // and with it the lock
}

std::optional<std::string> JournalWriter::Kept() const {
  if (!Owned()) return std::nullopt;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size > 0 && size <= kMaxJournalSize && ::lseek(fd, 0, SEEK_SET) == 0) {
    text.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
  } else if (size > kMaxJournalSize) {
    text = "(too large)";  // reads as damaged
  }
  ::close(fd);
  return text;
}

bool JournalWriter::Begin(const std::string& head) {
  if (!Owned()) return false;
  CloseJournal();
  const std::string aside = path_ + ".new";
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (!WriteAll(fd, head.data(), head.size()) || ::fdatasync(fd) != 0 ||
      std::rename(aside.c_str(), path_.c_str()) != 0) {
    ::close(fd);
    std::remove(aside.c_str());
    return false;
  }
  // The same file, now under its name; appends go to its end.
  if (::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return false;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  fd_ = fd;
  return true;
}

void JournalWriter::Append(const std::string& line) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (fd_ < 0) return;
  if (!WriteAll(fd_, line.data(), line.size())) {
    // A full disk: the journal stops rather than keep a hole in its moves.
    ::close(fd_);
    fd_ = -1;
    std::remove(path_.c_str());
    return;
  }
  pending_ = true;
  wake_.notify_one();
}

void JournalWriter::End() {
  if (!Owned()) return;
  CloseJournal();
  std::remove(path_.c_str());
}

void JournalWriter::SetAside() {
  if (!Owned()) return;
  CloseJournal();
  std::rename(path_.c_str(), (path_ + ".damaged").c_str());
}

void JournalWriter::Flush() {
  std::unique_lock<std::mutex> hold(mutex_);
  synced_.wait(hold, [this] { return !pending_ && !syncing_; });
}

void JournalWriter::CloseJournal() {
  std::unique_lock<std::mutex> hold(mutex_);
  // The thread may be flushing this file; it closes its own copy.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_ = false;
  synced_.notify_all();
}

void JournalWriter::SyncLoop() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return quit_ || pending_; });
    if (quit_) return;
    // A copy of the descriptor, so that the file may be closed or replaced
    // meanwhile without the flush touching another one.
    const int fd = ::dup(fd_);
    pending_ = false;
    syncing_ = true;
    hold.unlock();
    if (fd >= 0) {
      ::fdatasync(fd);
      ::close(fd);
    }
    hold.lock();
    syncing_ = false;
    synced_.notify_all();
  }
}

}  // namespace game
