// A batch of puzzles whose candidates share one pool of threads, the
// puzzles taken in order.
#include "generate/batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "solver/work_share.h"

using namespace model;

namespace generate {

namespace {

// One puzzle of the batch while it is being made. Its candidates are judged
// in their order as they come in; once judged to be done, the candidates
// still under way are no longer wanted.
struct Puzzle {
  GeneratorOptions options;
  std::unique_ptr<Board> own;
  Board* board = nullptr;  // own, or the caller's board for the first puzzle
  std::optional<CandidateJudge> judge;
  std::vector<std::optional<Candidate>> made;  // by candidate, until judged
  size_t started = 0, judged = 0;
  int running = 0;
  bool done = false;
  GenerateResult result;
  std::exception_ptr error;
  std::atomic<bool> unwanted{false};
};

}  // namespace

uint64_t BatchSeed(uint64_t seed, size_t index) {
  return seed * 0x100000001B3ull + (static_cast<uint64_t>(index) + 1);
}

void GenerateBatch(const GeneratorOptions& options, size_t count, int jobs,
                   const std::function<bool(size_t, model::Board&, const GenerateResult&)>& take) {
  Generator generator;
  if (jobs <= 1 || count == 0) {
    Board board;
    for (size_t i = 0; i < count; ++i) {
      GeneratorOptions mine = options;
      mine.Seed = BatchSeed(options.Seed, i);
      mine.Jobs = 1;
      const GenerateResult result = generator.Generate(board, mine);
      if (!take(i, board, result)) return;
    }
    return;
  }
  MakeInTurn(
      generator, options, count, jobs, [&options](size_t i) { return BatchSeed(options.Seed, i); },
      nullptr, take);
}

void MakeInTurn(Generator& generator, const GeneratorOptions& options, size_t count, int jobs,
                const std::function<uint64_t(size_t)>& seedOf, model::Board* first,
                const std::function<bool(size_t, model::Board&, const GenerateResult&)>& take) {
  if (count == 0) return;
  // A puzzle's candidates after the one that settles it are wasted, so
  // every thread first takes a candidate sure to be judged: the next one of
  // a puzzle whose candidates so far are all judged, which includes the
  // first of a puzzle not yet begun. Only a thread that finds none tries a
  // later candidate of an open puzzle ahead of its turn, of the puzzle with
  // the fewest under way, so that no thread idles while a slow puzzle is
  // open. Puzzles begin at most twice the threads ahead of the one being
  // taken, which bounds what is held. A puzzle's candidates run ahead of
  // its judged ones only when the batch has fewer puzzles than threads, by
  // their share of the threads, doubled: with as many puzzles as threads,
  // 8 of 21 x 21 on a loaded machine, even one candidate a puzzle ahead
  // made the batch slower, the wasted ones taking cores from those that
  // mattered and keeping their threads to the end of their step.
  const size_t threads = static_cast<size_t>(jobs);
  const size_t ahead = 2 * threads;
  const size_t spread = count >= threads ? 1 : ahead / count;
  std::vector<Puzzle> puzzles(count);
  std::mutex mutex;
  std::condition_variable changed;
  // With any grade a puzzle is settled by its first graded candidate, so
  // the batch lasts at least as long as its slowest candidate, most of
  // which is a hard puzzle's trials in the grading. Threads with no
  // candidate to try help there instead of waiting.
  solver::WorkShare share(mutex, changed);
  size_t taken = 0;
  bool stop = false;
  // The puzzle whose next candidate a thread should try, count when none;
  // sure tells whether that candidate is sure to be judged.
  const auto pick = [&](bool& sure) -> size_t {
    sure = false;
    const size_t end = std::min(count, taken + ahead);
    size_t speculative = count;
    for (size_t i = taken; i < end; ++i) {
      Puzzle& p = puzzles[i];
      if (p.done) continue;
      const size_t limit = p.judge ? p.judge->Candidates() : 1;
      // The first candidate nearly always settles its puzzle (seeds 1 to 4
      // at 21 x 21, grades 0, 3 and 5, and at 40 x 40, grade 0; one of them
      // took a second at 40 x 40, grade 3): until it has not, the threads
      // it leaves help its grading rather than make candidates to throw
      // away, which took their cores from it.
      const size_t reach = p.judged == 0 ? 1 : spread;
      if (p.started >= limit || p.started >= p.judged + reach) continue;
      if (p.started == p.judged) {
        sure = true;
        return i;
      }
      if (speculative == count || p.running < puzzles[speculative].running) speculative = i;
    }
    return speculative;
  };
  // Judges what has come in of a puzzle, in order. Called under the lock:
  // a judgement copies one board, and the order must hold.
  const auto judgeMade = [&](Puzzle& p) {
    while (!p.done && p.judged < p.made.size() && p.made[p.judged]) {
      Candidate c = std::move(*p.made[p.judged]);
      p.made[p.judged].reset();
      ++p.judged;
      if (!p.judge->Take(c) || p.judged >= p.judge->Candidates()) {
        p.result = p.judge->Finish();
        p.done = true;
      }
    }
    if (p.done) {
      p.unwanted = true;
      p.made.clear();
    }
  };
  const auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      size_t i = count;
      bool sure = false;
      share.Wait(lock, [&] {
        return stop || (i = pick(sure)) < count || taken >= count || share.HasWork();
      });
      if (stop) return;
      // A search under way first, then a candidate ahead of its turn.
      if (!sure && share.HasWork()) {
        if (generator.Helping()) generator.Helping()();
        share.Help(lock);
        continue;
      }
      if (i >= count) {
        // The search was taken up by others meanwhile.
        if (taken >= count) return;
        continue;
      }
      Puzzle& p = puzzles[i];
      if (!p.judge) {
        p.options = options;
        p.options.Seed = seedOf(i);
        p.options.Jobs = 1;
        if (i == 0 && first != nullptr) {
          p.board = first;
        } else {
          p.own = std::make_unique<Board>();
          p.board = p.own.get();
        }
        try {
          p.judge.emplace(*p.board, p.options);
          p.made.resize(p.judge->Candidates());
        } catch (...) {
          p.error = std::current_exception();
          p.done = true;
          changed.notify_all();
          continue;
        }
      }
      const size_t index = p.started++;
      ++p.running;
      lock.unlock();
      std::optional<Candidate> c;
      std::exception_ptr error;
      try {
        c.emplace(generator.Try(p.options, index, p.unwanted));
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      --p.running;
      if (!p.done) {
        if (error) {
          p.error = error;
          p.done = true;
          p.unwanted = true;
        } else {
          p.made[index] = std::move(c);
          judgeMade(p);
        }
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  // Joins the threads however the taking ends, an exception included.
  struct Joiner {
    Generator& generator;
    std::vector<std::thread>& pool;
    std::vector<Puzzle>& puzzles;
    bool& stop;
    std::mutex& mutex;
    std::condition_variable& changed;
    ~Joiner() {
      {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        for (Puzzle& p : puzzles) p.unwanted = true;
      }
      changed.notify_all();
      for (std::thread& t : pool) t.join();
      // The share ends with this call; the generator outlives it.
      generator.ShareWith(nullptr);
    }
  } joiner{generator, pool, puzzles, stop, mutex, changed};
  generator.ShareWith(&share);
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (size_t i = 0; i < count; ++i) {
    Puzzle& p = puzzles[i];
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return p.done; });
    }
    if (p.error) std::rethrow_exception(p.error);
    if (!take(i, *p.board, p.result)) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      p.own.reset();
      p.judge.reset();
      taken = i + 1;
    }
    changed.notify_all();
  }
}

}  // namespace generate
