/*
 * Lets the signal field alone decide: a non-zero exit code yields no text, and the out-of-memory
 * flag only changes the wording once a signal is set.
 */
#include "protocol/engine_stop.h"

namespace pallix::protocol {

std::optional<std::string> engine_stop_text(const EngineRun& run) {
  if (run.signal == 0) return std::nullopt;
  const std::string cause = run.out_of_memory ? "it ran out of the memory it may use"
                                              : "it was killed by signal " + std::to_string(run.signal);
  return "Pallix's engine stopped before it finished: " + cause +
         ". The records show what it finished; nothing else was converted.";
}

}  // namespace pallix::protocol
