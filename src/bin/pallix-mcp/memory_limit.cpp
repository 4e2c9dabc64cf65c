/*
 * Sets the engine's memory limit from the physical memory.
 */
#include "memory_limit.h"

#include <unistd.h>

#include <algorithm>

namespace pallix::mcp {

std::uint64_t engine_memory_limit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return kEngineMemoryCap;
  const std::uint64_t physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
  // With 6 GiB the half, 3 GiB, applies; with 16 GiB the cap of 4 GiB does.
  return std::min(physical / kEngineMemoryShareDivisor, kEngineMemoryCap);
}

}  // namespace pallix::mcp
