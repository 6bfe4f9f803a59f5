// A search shared with the idle threads of its owner, its items claimed in
// their order one at a time, and those left unfinished by a helper run
// again by the poster.
#include "solver/work_share.h"

#include <exception>

namespace solver {

struct WorkShare::Search {
  size_t count = 0;
  FindItem item;                // a copy: the poster's may be gone while a helper runs
  std::atomic<size_t> next{0};  // the next item nobody has begun
  FirstSoFar first{0};
  // Whether item i has been run to its end by some thread, set after its
  // answer has gone into first.
  std::unique_ptr<std::atomic<bool>[]> finished;
  std::exception_ptr error;
  std::mutex errorMutex;

  bool ItemsLeft() const {
    const size_t n = next.load(std::memory_order_relaxed);
    return n < count && n < first.load(std::memory_order_relaxed);
  }

  // Runs item i and records its answer. False when it threw: then nothing
  // after it is wanted, its answer being lost.
  bool Run(size_t i) {
    bool found = false;
    try {
      found = item(i, first);
    } catch (...) {
      {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error) error = std::current_exception();
      }
      first.store(0, std::memory_order_release);
      return false;
    }
    if (found) {
      size_t seen = first.load(std::memory_order_relaxed);
      while (i < seen && !first.compare_exchange_weak(seen, i, std::memory_order_acq_rel)) {
      }
    }
    finished[i].store(true, std::memory_order_release);
    return true;
  }
};

WorkShare::WorkShare(std::mutex& mutex, std::condition_variable& changed)
    : mutex_(mutex), changed_(changed) {}

bool WorkShare::HasWork() const {
  for (const std::shared_ptr<Search>& s : searches_) {
    if (s->ItemsLeft()) return true;
  }
  return false;
}

void WorkShare::RunItems(Search& s) {
  for (;;) {
    const size_t i = s.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= s.count || i >= s.first.load(std::memory_order_acquire)) return;
    if (!s.Run(i)) return;
  }
}

void WorkShare::Help(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    std::shared_ptr<Search> s;
    for (const std::shared_ptr<Search>& posted : searches_) {
      if (posted->ItemsLeft()) {
        s = posted;
        break;
      }
    }
    if (!s) return;
    lock.unlock();
    RunItems(*s);
    s.reset();  // the last reference may be this one, freed without the lock
    lock.lock();
  }
}

size_t FindFirst(WorkShare* share, size_t count, const FindItem& item) {
  if (share == nullptr || count < 2) {
    FirstSoFar first{count};
    for (size_t i = 0; i < count; ++i) {
      if (item(i, first)) return i;
    }
    return count;
  }
  const std::shared_ptr<WorkShare::Search> shared = std::make_shared<WorkShare::Search>();
  WorkShare::Search& s = *shared;
  s.count = count;
  s.item = item;
  s.finished = std::make_unique<std::atomic<bool>[]>(count);
  for (size_t i = 0; i < count; ++i) s.finished[i].store(false, std::memory_order_relaxed);
  s.first.store(count, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(share->mutex_);
    share->searches_.push_back(shared);
  }
  share->changed_.notify_all();
  WorkShare::RunItems(s);
  {
    // Unlisted first, so that no helper begins on it from now on.
    std::lock_guard<std::mutex> lock(share->mutex_);
    std::vector<std::shared_ptr<WorkShare::Search>>& posted = share->searches_;
    for (size_t i = 0; i < posted.size(); ++i) {
      if (posted[i] == shared) {
        posted.erase(posted.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  // Every item before the first found has been begun; those a helper has
  // not finished are run again here, each with the answer it would give
  // there, whichever ends first.
  for (size_t i = 0; i < s.first.load(std::memory_order_acquire); ++i) {
    if (!s.finished[i].load(std::memory_order_acquire) && !s.Run(i)) break;
  }
  {
    std::lock_guard<std::mutex> lock(s.errorMutex);
    if (s.error) std::rethrow_exception(s.error);
  }
  const size_t answer = s.first.load(std::memory_order_acquire);
  // What the helpers still do is no longer wanted.
  s.first.store(0, std::memory_order_release);
  return answer;
}

}  // namespace solver
