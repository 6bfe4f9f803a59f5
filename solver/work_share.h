// Threads with nothing of their own to do lending a hand to a long search of
// another's: the search is split into items in a fixed order, and its answer
// is the first item that finds something, whichever thread ran which item.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace solver {

// What an item of FindFirst is handed besides its number: the lowest item
// found so far (the count while none is), so that it can give up once an
// earlier one has found.
using FirstSoFar = std::atomic<size_t>;
using FindItem = std::function<bool(size_t, const FirstSoFar&)>;

// The searches posted by threads of one owner (a batch of puzzles) for the
// owner's other threads to help with. The mutex and condition variable are
// the owner's, so that its idle threads wait for their own work and for a
// search to help with at once.
class WorkShare {
 public:
  WorkShare(std::mutex& mutex, std::condition_variable& changed);
  WorkShare(const WorkShare&) = delete;
  WorkShare& operator=(const WorkShare&) = delete;

  // Whether a search posted here has items nobody has begun.
  // Precondition: the caller holds the owner's mutex.
  bool HasWork() const;

  // Runs items of the searches posted until none is left to begin, letting
  // go of lock while they run. Precondition: lock holds the owner's mutex.
  void Help(std::unique_lock<std::mutex>& lock);

  // Waits on the owner's condition variable until ready() holds.
  // Precondition: lock holds the owner's mutex.
  template <typename Ready>
  void Wait(std::unique_lock<std::mutex>& lock, Ready ready) {
    changed_.wait(lock, ready);
  }

 private:
  friend size_t FindFirst(WorkShare* share, size_t count, const FindItem& item);
  struct Search;
  static void RunItems(Search& s);

  std::mutex& mutex_;
  std::condition_variable& changed_;
  // Posted and not yet finished, oldest first. A helper holds its own
  // reference: it may still be in an item when the poster has returned.
  std::vector<std::shared_ptr<Search>> searches_;
};

// The lowest i below count for which item(i, first) is true; count when
// there is none. With a share the owner's idle threads may run items too,
// several at once, out of order; without, they run in order on this thread
// and stop at the first found. The search is posted even when no thread
// waits: a batch's threads finish their candidates one by one during a
// grading's longest trials, and a trial posted only when one waited ran on
// its own thread to the end. Either way the answer is the same, provided
// each item's answer depends on its number alone, or on nothing once an
// item before it has found (first < i), where it may give up. An item a
// helper has begun but not finished when this thread has run out of items
// is run again here rather than waited for: a helper that has lost its
// core would hold the search up. So a helper may still be in an item, on
// a copy of it, after the answer is returned; first then reads 0, nothing
// of the search being wanted any more. An exception from an item is
// thrown again from here once this thread has run or seen the end of
// every item before the first found.
// Precondition: item is safe to call from several threads at once, twice
// with the same number, and owns what it reads (captures by value or by
// shared ownership), as its copies may outlive the call.
size_t FindFirst(WorkShare* share, size_t count, const FindItem& item);

}  // namespace solver
