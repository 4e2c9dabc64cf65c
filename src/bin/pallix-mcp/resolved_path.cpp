/*
 * Resolves a path in two parts. Components are dropped from the end until lstat finds an entry,
 * realpath resolves what is left, and the dropped components are then appended as plain text.
 */
#include "resolved_path.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "agent-files/reach.h"

namespace pallix::mcp {
namespace {

std::string joined(const std::vector<std::string_view>& parts, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) {
    path += '/';
    path += parts[i];
  }
  // With no components left the result is the root, so the search for an existing prefix ends at
  // "/".
  return path.empty() ? "/" : path;
}

}  // namespace

std::optional<std::string> resolve_existing(const std::string& path) {
  // The system calls below take C strings and would stop at a NUL, checking a different path.
  if (!path.starts_with('/') || path.find('\0') != std::string::npos) return std::nullopt;
  const auto parts = agent_files::path_components(path);
  std::size_t existing = parts.size();
  struct stat st {};
  // lstat, not stat: a link that exists but leads nowhere must stop here.
  while (existing > 0 && ::lstat(joined(parts, existing).c_str(), &st) != 0) --existing;
  char buffer[PATH_MAX];
  if (!::realpath(joined(parts, existing).c_str(), buffer)) return std::nullopt;
  std::string resolved = buffer;
  // If /a/link leads to /b and holds no "new", then /a/link/new/x becomes /b/new/x. A prefix that
  // resolved to "/" gets no second slash.
  for (std::size_t i = existing; i < parts.size(); ++i) {
    if (!resolved.ends_with('/')) resolved += '/';
    resolved += parts[i];
  }
  return resolved;
}

}  // namespace pallix::mcp
