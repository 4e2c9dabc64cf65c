/*
 * Decides by text alone whether paths lie under permitted roots, and words the refusal when one
 * does not. Paths and roots are split into components by the same function, and a path is accepted
 * when some root's components are its first ones. The file system is not consulted, so symbolic
 * links are not followed here.
 */
#include "agent-files/reach.h"

#include <algorithm>

#include "agent-files/app_paths.h"

namespace pallix::agent_files {
namespace {

bool reachable(std::string_view path, const std::vector<std::string>& roots) {
  if (!path.starts_with('/')) return false;
  auto parts = path_components(path);
  // The comparison is textual, so "/a/Downloads/../x" would pass as lying under "/a/Downloads"; a
  // ".." component is therefore refused wherever it stands.
  if (std::ranges::find(parts, std::string_view("..")) != parts.end()) return false;
  return std::ranges::any_of(roots, [&](const std::string& root) { return starts_with_root(path, root); });
}

}  // namespace

std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    if (!part.empty() && part != ".") parts.push_back(part);
    // After the last part this steps beyond the size and ends the loop: "/a/./b/" yields "a" and
    // "b".
    at = end + 1;
  }
  return parts;
}

std::string downloads_root(std::optional<std::string_view> home) {
  std::string_view base = home.value_or("");
  // For example, "/Users/u/Library/Containers/x/Data" is cut to "/Users/u".
  if (auto cut = base.find("/Library/Containers/"); cut != std::string_view::npos) base = base.substr(0, cut);
  return join_path(base, "Downloads");
}

bool starts_with_root(std::string_view path, std::string_view root) {
  // A relative root never matches an absolute path, and the reverse.
  if (path.starts_with('/') != root.starts_with('/')) return false;
  auto path_parts = path_components(path);
  auto root_parts = path_components(root);
  // The size test must come first, as std::equal reads as many parts of the path as the root has.
  // "/a/Downloads2" is not under "/a/Downloads", while the root "/" has no parts and so holds
  // every absolute path.
  return root_parts.size() <= path_parts.size() && std::equal(root_parts.begin(), root_parts.end(), path_parts.begin());
}

std::string refusal(std::string_view path) {
  return "Pallix cannot reach " + std::string(path) +
         ". On the Mac, your assistant can use your Downloads folder and the folders listed in Pallix's Settings "
         "under 'Folders your assistant can use'. Add the folder there, or move the file into Downloads, then ask "
         "again. Nothing was converted.";
}

std::expected<void, std::string> check_reach(const std::vector<std::string>& paths,
                                             const std::vector<std::string>& roots) {
  for (const auto& path : paths)
    if (!reachable(path, roots)) return std::unexpected(refusal(path));
  return {};
}

}  // namespace pallix::agent_files
