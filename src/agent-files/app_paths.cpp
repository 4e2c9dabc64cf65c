#include "agent-files/app_paths.h"

#include <cstddef>

#ifndef PALLIX_BUNDLE_ID
#error "PALLIX_BUNDLE_ID must be set by the build"
#endif

namespace pallix::agent_files {
namespace {

constexpr std::string_view kEngineInBundle = "Helpers/pallix-core.app/Contents/MacOS/pallix-core";

// Bytes before the first component that no parent step can remove: the root
// slash of an absolute path, or a leading "." of a relative one.
std::size_t fixed_prefix(std::string_view path) {
  if (path.starts_with('/')) return 1;
  if (path == "." || path.starts_with("./")) return 1;
  return 0;
}

// End of `path` once trailing slashes and "." components after `prefix` are gone.
std::size_t trimmed_end(std::string_view path, std::size_t prefix, std::size_t end) {
  while (end > prefix) {
    if (path[end - 1] == '/') {
      --end;
      continue;
    }
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t start = (slash == std::string_view::npos || slash < prefix) ? prefix : slash + 1;
    if (path.substr(start, end - start) != ".") break;
    end = start;
  }
  return end;
}

}  // namespace

std::string_view bundle_id() { return PALLIX_BUNDLE_ID; }

std::string join_path(std::string_view base, std::string_view component) {
  std::string joined(base);
  if (!joined.empty() && !joined.ends_with('/')) joined += '/';
  joined += component;
  return joined;
}

std::optional<std::string> parent_path(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::size_t prefix = fixed_prefix(path);
  const std::size_t end = trimmed_end(path, prefix, path.size());
  if (end == prefix) {
    // Only the root is left, which has no parent; or only a leading ".", a
    // relative component of its own whose parent is the empty path.
    if (path.starts_with('/')) return std::nullopt;
    return prefix == 0 ? std::nullopt : std::optional<std::string>(std::string());
  }
  const std::size_t slash = path.rfind('/', end - 1);
  const std::size_t last_start = (slash == std::string_view::npos || slash < prefix) ? prefix : slash + 1;
  return std::string(path.substr(0, trimmed_end(path, prefix, last_start)));
}

std::optional<std::string> app_data_dir(std::optional<std::string_view> home) {
  if (!home) return std::nullopt;
  return join_path(join_path(*home, "Library/Application Support"), bundle_id());
}

std::string engine_path(std::string_view executable) {
  const std::string folder = parent_path(executable).value_or(std::string());
  const std::optional<std::string> grandparent = parent_path(folder);
  if (!grandparent) return std::string();
  return join_path(*grandparent, kEngineInBundle);
}

}  // namespace pallix::agent_files
