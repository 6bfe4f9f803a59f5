// Work items run on several threads with their results taken in the order of
// the items, so that what a caller does with them is the same whatever the
// number of threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace solver {

// The machine's cores, at least 1: the threads a --jobs option or the
// window's generator uses unless told otherwise.
// Precondition: none.
int MachineCores();

// Runs work(i, stop) for i = 0 to count - 1 on up to jobs threads and hands
// each result to take(i, result) on the calling thread, in the order of i.
// When take returns false no later result is taken: stop turns true so that
// items under way can give up early, items not yet begun never begin, and
// the call returns once every thread has been joined. Items run ahead of
// the one being taken by at most twice the threads, which bounds what is
// held. An exception from work is thrown again from here, in its item's
// turn. With jobs 1 everything runs on the calling thread, item by item.
// Precondition: jobs >= 1; work is safe to call from several threads at
// once for different items.
template <typename Result, typename Work, typename Take>
void RunInOrder(size_t count, int jobs, Work work, Take take) {
  std::atomic<bool> stop{false};
  const size_t threads = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) {
      Result r = work(i, static_cast<const std::atomic<bool>&>(stop));
      if (!take(i, r)) return;
    }
    return;
  }
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr error;
    bool ready = false;
  };
  const size_t ahead = 2 * threads;
  std::vector<Slot> slots(count);
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0, taken = 0;
  auto worker = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
        if (stop || next >= count) return;
        i = next++;
      }
      std::optional<Result> r;
      std::exception_ptr error;
      try {
        r.emplace(work(i, static_cast<const std::atomic<bool>&>(stop)));
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(mutex);
      slots[i].result = std::move(r);
      slots[i].error = error;
      slots[i].ready = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  // Joins the threads however the taking ends, an exception included.
  struct Joiner {
    std::vector<std::thread>& pool;
    std::atomic<bool>& stop;
    std::mutex& mutex;
    std::condition_variable& changed;
    ~Joiner() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
      }
      changed.notify_all();
      for (std::thread& t : pool) t.join();
    }
  } joiner{pool, stop, mutex, changed};
  for (size_t i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return slots[i].ready; });
      slot = std::move(slots[i]);
      slots[i] = Slot{};
    }
    if (slot.error) std::rethrow_exception(slot.error);
    if (!take(i, *slot.result)) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      taken = i + 1;
    }
    changed.notify_all();
  }
}

}  // namespace solver
