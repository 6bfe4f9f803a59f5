// The portfolio's SAT side: CaDiCaL on a region, on threads of its own
// beside our search, until one of them settles the region's count.
// Private to the solver's sources.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "solver/sat_encoding.h"

namespace solver {

struct SolverScratch;

class SatMember {
 public:
  SatMember();
  ~SatMember();  // stops and joins a member still running
  SatMember(const SatMember&) = delete;
  SatMember& operator=(const SatMember&) = delete;

  // Starts counting the region's solutions up to two from the candidates
  // mask, by the scratch's cell numbers, with a CaDiCaL solver and as many
  // more as s.SatSpare has threads left (each on a thread of its own, with
  // a seed of its own; Finish gives them back); settled is set when the
  // first of them knows the count, and a set s.Cancel stops them. The
  // encoding is built on a new thread, so our search goes on meanwhile.
  // Precondition: not running; s's layout and mask stay unchanged until
  // Finish returns.
  void Start(const SolverScratch& s, int32_t region, const uint16_t* mask,
             std::atomic<bool>& settled);

  // Whether Start was called since the last Finish.
  // Precondition: none.
  bool Running() const { return thread_.joinable(); }

  // Stops the member when stop is set (CaDiCaL asks its terminator often
  // enough to end within milliseconds), else waits for its count or a
  // cancel, and joins it. Returns the count, 0 to 2, when it was settled, else -1;
  // with 1 or 2 the region's first solution goes to first and with 2 the
  // second to second, by the scratch's cell numbers.
  // Precondition: none (-1 when not running).
  int Finish(bool stop, uint8_t* first, uint8_t* second);

 private:
  struct Run;
  static void Count(Run& run, int seed, std::atomic<bool>& settled);
  std::unique_ptr<Run> run_;
  std::atomic<int>* spare_ = nullptr;  // where the extra members' threads go back
  int extra_ = 0;
  std::thread thread_;
};

}  // namespace solver
