// What the assistant is told when the engine did not end on its own.
#pragma once

#include <optional>
#include <string>

#include "protocol/host.h"

namespace pallix::protocol {

// A sentence for an engine that a signal ended, saying why when it is known;
// nothing for an engine that exited, whatever its status.
std::optional<std::string> engine_stop_text(const EngineRun& run);

}  // namespace pallix::protocol
