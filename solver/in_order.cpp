// The machine's cores, for the default number of threads.
#include "solver/in_order.h"

namespace solver {

int MachineCores() {
  // hardware_concurrency may not know, and says 0 then.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace solver
