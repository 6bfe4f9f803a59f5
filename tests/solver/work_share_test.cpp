// The first found item of a search shared with idle threads: the same as on
// one thread, whoever runs which item, errors included.
#include "solver/work_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "share_helpers.h"

using namespace solver;

namespace {}  // namespace

TEST(WorkShareTest, FirstFoundWhateverTheHelpers) {
  const struct {
    const char* name;
    size_t count;
    std::set<size_t> found;
  } cases[] = {
      {"none", 200, {}},        {"the first", 200, {0, 5}},
      {"the last", 200, {199}}, {"several far apart", 300, {170, 40, 260}},
      {"one item", 1, {0}},     {"no items", 0, {}},
  };
  for (const auto& c : cases) {
    const size_t want = c.found.empty() ? c.count : *c.found.begin();
    // Alone the items run in order and stop at the first found.
    size_t ran = 0;
    EXPECT_EQ(FindFirst(nullptr, c.count,
                        [&](size_t i, const FirstSoFar&) {
                          EXPECT_EQ(i, ran) << c.name;
                          ++ran;
                          return c.found.count(i) > 0;
                        }),
              want)
        << c.name;
    EXPECT_EQ(ran, std::min(c.count, want + 1)) << c.name;
    for (const int helpers : {1, 3, 7}) {
      ShareHelpers h(helpers);
      for (int round = 0; round < 10; ++round) {
        const size_t got = FindFirst(&h.share, c.count, [&](size_t i, const FirstSoFar& first) {
          // Some work, so that the helpers take items too; an item after
          // one found may give up halfway.
          volatile unsigned spin = 0;
          for (int k = 0; k < 20000 && first.load() > i; ++k) spin = spin + 1;
          return c.found.count(i) > 0;
        });
        ASSERT_EQ(got, want) << c.name << " with " << helpers << " helpers";
      }
    }
  }
}

// Two items found at once on two threads, the later one finishing last:
// item 0 holds until item 5 has begun, and item 5 until item 0 is the
// first found. The answer is still item 0.
TEST(WorkShareTest, TheEarlierOfTwoFoundAtOnceWins) {
  for (const int helpers : {1, 3}) {
    // Made before the helpers, which may still be in an item when the
    // search has returned, and so outlive them.
    std::mutex mutex;
    std::condition_variable begun;
    bool fifthBegun = false;
    ShareHelpers h(helpers);
    const size_t got = FindFirst(&h.share, 50, [&](size_t i, const FirstSoFar& first) {
      if (i == 0) {
        std::unique_lock<std::mutex> lock(mutex);
        // A guard against items that never run at once, not a measure of
        // time.
        EXPECT_TRUE(begun.wait_for(lock, std::chrono::seconds(60), [&] { return fifthBegun; }));
        return true;
      }
      if (i == 5) {
        {
          std::lock_guard<std::mutex> lock(mutex);
          fifthBegun = true;
        }
        begun.notify_all();
        while (first.load() != 0) std::this_thread::yield();
        return true;
      }
      return false;
    });
    EXPECT_EQ(got, 0u) << helpers;
  }
}

// A helper that stops in the middle of an item, as one that has lost its
// core does: the calling thread runs that item again itself and answers
// without waiting for it. The helper is let go only after the answer.
TEST(WorkShareTest, AHelperHeldInAnItemDoesNotHoldTheSearchUp) {
  std::mutex mutex;
  std::condition_variable changed;
  bool helperBegun = false, answered = false;
  std::vector<size_t> held;  // items the helper was in when held
  ShareHelpers h(1);
  const std::thread::id caller = std::this_thread::get_id();
  const size_t got = FindFirst(&h.share, 20, [&](size_t i, const FirstSoFar&) {
    std::unique_lock<std::mutex> lock(mutex);
    if (std::this_thread::get_id() != caller) {
      helperBegun = true;
      held.push_back(i);
      changed.notify_all();
      // A guard against a search that waits for its helper, not a measure
      // of time: then the answer comes only after this gives up.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return answered; }))
          << "item " << i;
    } else if (i == 0) {
      // The caller's first item waits until the helper is in one.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return helperBegun; }));
    }
    return i == 7 || i == 12;
  });
  EXPECT_EQ(got, 7u);
  {
    std::lock_guard<std::mutex> lock(mutex);
    answered = true;
    ASSERT_EQ(held.size(), 1u);
  }
  changed.notify_all();
}

// A thread that falls idle while a search runs, as a batch's do when their
// candidates end during a long trial, helps with it: the caller's first
// item starts the helper and holds until the helper has run an item.
TEST(WorkShareTest, AThreadIdleOnlyAfterThePostHelps) {
  std::mutex mutex;
  std::condition_variable changed;
  WorkShare share(mutex, changed);
  bool stop = false, helped = false;
  std::thread helper;
  const std::thread::id caller = std::this_thread::get_id();
  const size_t got = FindFirst(&share, 20, [&](size_t i, const FirstSoFar&) {
    if (std::this_thread::get_id() != caller) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        helped = true;
      }
      changed.notify_all();
    } else if (i == 0) {
      helper = std::thread([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
          share.Wait(lock, [&] { return stop || share.HasWork(); });
          if (stop) return;
          share.Help(lock);
        }
      });
      std::unique_lock<std::mutex> lock(mutex);
      // A guard against a search never posted, not a measure of time.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return helped; }));
    }
    return i == 9;
  });
  EXPECT_EQ(got, 9u);
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  changed.notify_all();
  helper.join();
}

// An item that throws: the error comes back from the search, on the calling
// thread, and the share is left with nothing posted.
TEST(WorkShareTest, AnItemsErrorIsThrownFromTheSearch) {
  for (const int helpers : {0, 3}) {
    ShareHelpers h(helpers);
    WorkShare* share = helpers > 0 ? &h.share : nullptr;
    EXPECT_THROW(FindFirst(share, 100,
                           [](size_t i, const FirstSoFar&) {
                             if (i == 40) throw std::runtime_error("item 40");
                             return false;
                           }),
                 std::runtime_error)
        << helpers;
    std::lock_guard<std::mutex> lock(h.mutex);
    EXPECT_FALSE(h.share.HasWork()) << helpers;
  }
}
