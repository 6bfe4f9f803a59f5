// A search shared with the idle threads of its owner, its items claimed in
// their order one at a time.
#include "solver/work_share.h"

#include <exception>

namespace solver {

struct WorkShare::Search {
  size_t count = 0;
  const FindItem* item = nullptr;
  std::atomic<size_t> next{0};  // the next item nobody has begun
  FirstSoFar first{0};
  int helpers = 0;  // threads of the owner running its items; under the mutex
  std::exception_ptr error;
  std::mutex errorMutex;

  bool ItemsLeft() const {
    const size_t n = next.load(std::memory_order_relaxed);
    return n < count && n < first.load(std::memory_order_relaxed);
  }
};

WorkShare::WorkShare(std::mutex& mutex, std::condition_variable& changed)
    : mutex_(mutex), changed_(changed) {}

bool WorkShare::HasWork() const {
  for (const Search* s : searches_) {
    if (s->ItemsLeft()) return true;
  }
  return false;
}

void WorkShare::RunItems(Search& s) {
  for (;;) {
    const size_t i = s.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= s.count || i >= s.first.load(std::memory_order_acquire)) return;
    bool found = false;
    try {
      found = (*s.item)(i, s.first);
    } catch (...) {
      {
        std::lock_guard<std::mutex> lock(s.errorMutex);
        if (!s.error) s.error = std::current_exception();
      }
      // Nothing after a failed item is wanted: its answer is lost.
      s.first.store(0, std::memory_order_release);
      return;
    }
    if (!found) continue;
    size_t seen = s.first.load(std::memory_order_relaxed);
    while (i < seen && !s.first.compare_exchange_weak(seen, i, std::memory_order_acq_rel)) {
    }
  }
}

void WorkShare::Help(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    Search* s = nullptr;
    for (Search* posted : searches_) {
      if (posted->ItemsLeft()) {
        s = posted;
        break;
      }
    }
    if (s == nullptr) return;
    ++s->helpers;
    lock.unlock();
    RunItems(*s);
    lock.lock();
    --s->helpers;
    changed_.notify_all();
  }
}

size_t FindFirst(WorkShare* share, size_t count, const FindItem& item) {
  if (share == nullptr || count < 2 || share->idle_.load(std::memory_order_relaxed) == 0) {
    FirstSoFar first{count};
    for (size_t i = 0; i < count; ++i) {
      if (item(i, first)) return i;
    }
    return count;
  }
  WorkShare::Search s;
  s.count = count;
  s.item = &item;
  s.first.store(count, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(share->mutex_);
    share->searches_.push_back(&s);
  }
  share->changed_.notify_all();
  WorkShare::RunItems(s);
  {
    // Unlisted first, so that no helper begins on it while it is waited for.
    std::unique_lock<std::mutex> lock(share->mutex_);
    std::vector<WorkShare::Search*>& posted = share->searches_;
    for (size_t i = 0; i < posted.size(); ++i) {
      if (posted[i] == &s) {
        posted.erase(posted.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    share->changed_.wait(lock, [&] { return s.helpers == 0; });
  }
  if (s.error) std::rethrow_exception(s.error);
  return s.first.load(std::memory_order_relaxed);
}

}  // namespace solver
