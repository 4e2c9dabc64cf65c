// Which paths a tool call may touch: those under the Downloads folder or a
// granted folder. A rule on the text of paths alone; RealHost adds the check
// of where symbolic links really lead.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::agent_files {

// HOME (cut before "/Library/Containers/" so a sandboxed app's home counts as
// the user's) joined with "Downloads"; the relative "Downloads" without HOME.
std::string downloads_root(std::optional<std::string_view> home);

// The components of `path`: the parts between slashes, without empty and "."
// parts. ".." is kept; the views point into `path`.
std::vector<std::string_view> path_components(std::string_view path);

// Whether `path` lies at or below `root`, comparing whole components exactly.
// Empty and "." components and trailing slashes do not count.
bool starts_with_root(std::string_view path, std::string_view root);

// The sentence that refuses `path`, naming it as the assistant wrote it.
std::string refusal(std::string_view path);

// Nothing when every path is absolute, free of "..", and under some root;
// else the refusal of the first path that is not.
std::expected<void, std::string> check_reach(const std::vector<std::string>& paths,
                                             const std::vector<std::string>& roots);

}  // namespace pallix::agent_files
