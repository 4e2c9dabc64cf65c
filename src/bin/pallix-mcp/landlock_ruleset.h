// A Landlock ruleset that lets a process reach only the engine's places and
// no network. Built by the server before it starts the engine; the engine's
// process enforces it on itself just before it becomes the engine.
#pragma once

#include <expected>
#include <string>

#include "engine_places.h"
#include "owned_fd.h"

namespace pallix::mcp {

// The ruleset's descriptor (close-on-exec), or why none can be had: the kernel
// has no Landlock or has it switched off, or a place could not be added. A
// place that does not exist, or that the server itself may not open, is left
// out: the engine could not have used it either.
std::expected<OwnedFd, std::string> landlock_ruleset(const EnginePlaces& places);

}  // namespace pallix::mcp
