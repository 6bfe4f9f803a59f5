// Idle threads of an owner, as a batch's are, helping with whatever search
// is posted to their share; with cancel, each sets it as soon as it sees a
// search, so that a cancel can land in the middle of one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/work_share.h"

class ShareHelpers {
 public:
  explicit ShareHelpers(int count, std::atomic<bool>* cancel = nullptr) : share(mutex, changed) {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back([this, cancel] {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting_;
        ready_.notify_all();
        for (;;) {
          share.Wait(lock, [this] { return stop_ || share.HasWork(); });
          if (stop_) return;
          if (cancel != nullptr) *cancel = true;
          share.Help(lock);
        }
      });
    }
    // Every helper is waiting, its mutex let go, before a test posts.
    std::unique_lock<std::mutex> lock(mutex);
    ready_.wait(lock, [this, count] { return waiting_ == count; });
  }
  ~ShareHelpers() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop_ = true;
    }
    changed.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  std::mutex mutex;
  std::condition_variable changed;
  solver::WorkShare share;

 private:
  bool stop_ = false;
  int waiting_ = 0;
  std::condition_variable ready_;
  std::vector<std::thread> threads_;
};
