#include "ocr/recognition_threads.h"

#include <omp.h>

#include <climits>

namespace pallix::engine {

void read_on_this_thread_only() {
  // The runtime's limit is what the variable said when the process started:
  // no limit unless the user set one. (The variable itself is set later, for
  // the recognition library, so it cannot tell the two apart.)
  if (omp_get_thread_limit() != INT_MAX) return;
  // No active parallel level: every team the recogniser asks for is of one.
  omp_set_max_active_levels(0);
}

}  // namespace pallix::engine
