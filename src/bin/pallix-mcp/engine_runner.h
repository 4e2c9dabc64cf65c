// Runs the conversion engine once and collects what it printed. The only place
// where the server starts another program.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "confined_spawn.h"
#include "protocol/host.h"

namespace pallix::mcp {

// Starts `engine` with `args` (no shell; the null device as standard input;
// no descriptor of the server inherited), drains standard output and standard
// error together, and waits for it. Standard error is thrown away but for the
// page reports, which go to the context's progress sink; the context's cancel
// descriptor stops the engine (see engine_drain.h). The error is the sentence
// the assistant sees. `confinement` holds the engine in; an engine ended by a
// signal it was not sent on cancelling says which, and whether it had run out
// of memory.
std::expected<protocol::EngineRun, std::string> run_engine(const std::string& engine,
                                                           const std::vector<std::string>& args,
                                                           const Confinement& confinement = {},
                                                           const protocol::CallContext& context = {});

}  // namespace pallix::mcp
