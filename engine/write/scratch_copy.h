// For a library that will only write to a named file: it writes a scratch file
// in the output's own folder (the one place the confined engine may write),
// and the finished bytes go to the output through the checked path.
#pragma once

#include <expected>
#include <functional>
#include <string>

#include "write/byte_sink.h"

namespace pallix::engine {

using PathWriter = std::function<std::expected<void, std::string>(const std::string& path)>;

// The scratch file is gone when this returns, whatever happened.
std::expected<void, std::string> write_through_scratch_file(const std::string& folder, ByteSink& out,
                                                            const PathWriter& write);

}  // namespace pallix::engine
