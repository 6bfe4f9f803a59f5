// A batch of puzzles of one size and grade, made on several threads and
// handed over in their order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "generate/generator.h"
#include "model/board.h"

namespace generate {

// The seed of puzzle index (from 0) of a batch: puzzle n of a seed is the
// same whatever the count, so one file of a batch can be made again alone.
// Precondition: none.
uint64_t BatchSeed(uint64_t seed, size_t index);

// Makes count puzzles as options asks, puzzle i with BatchSeed(options.Seed,
// i), on jobs threads that share the candidates of every puzzle of the
// batch. Each is handed to take(i, board, result) on the calling thread, in
// order; when take returns false the puzzles after it are given up and the
// threads joined. The puzzles are the same whatever jobs, and each is the
// one Generate makes alone with its seed. options.Jobs is not read.
// Precondition: 3 <= Rows, Cols <= 126, 0 <= Grade <= 5, jobs >= 1.
void GenerateBatch(const GeneratorOptions& options, size_t count, int jobs,
                   const std::function<bool(size_t, model::Board&, const GenerateResult&)>& take);

// GenerateBatch's pool, which Generate shares for its one puzzle: puzzle i
// made with seed seedOf(i) by generator's workshops on jobs threads, the
// idle ones helping the gradings under way before they try a candidate
// that may be thrown away. Puzzle 0 is made in first when it is not null,
// the others in boards of their own. Handed over as by GenerateBatch.
// Precondition: jobs >= 1; generator is not otherwise in use meanwhile.
void MakeInTurn(Generator& generator, const GeneratorOptions& options, size_t count, int jobs,
                const std::function<uint64_t(size_t)>& seedOf, model::Board* first,
                const std::function<bool(size_t, model::Board&, const GenerateResult&)>& take);

}  // namespace generate
