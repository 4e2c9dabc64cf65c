// How much memory the engine may take: a share of the machine's, capped.
#pragma once

#include <cstdint>

namespace pallix::mcp {

// One PDF must never take the user's computer down with it: the engine gets
// at most this share of physical memory...
inline constexpr std::uint64_t kEngineMemoryShareDivisor = 2;
// ...and never more than this, which the largest honest statements stay far below.
inline constexpr std::uint64_t kEngineMemoryCap = 4ULL << 30;

// The engine's data size limit in bytes on this machine; the cap when the
// machine's memory cannot be read.
std::uint64_t engine_memory_limit();

}  // namespace pallix::mcp
