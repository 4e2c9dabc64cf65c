// Where the server finds the folder it shares with the desktop application and
// the conversion engine inside the bundle. Both are pure text rules on paths:
// nothing is resolved, made canonical or tested for existence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pallix::agent_files {

// The bundle identifier this build shares with the desktop application.
std::string_view bundle_id();

// `base` joined with `component`: one slash between them, none added when
// `base` is empty or already ends with one.
std::string join_path(std::string_view base, std::string_view component);

// The path without its last component, as a lexical step: trailing slashes and
// "." components do not count; the root and the empty path have no parent; a
// single relative component has the empty path as its parent.
std::optional<std::string> parent_path(std::string_view path);

// The agent data folder: HOME's bytes + "Library/Application Support" + the
// bundle identifier; nothing when HOME is not set (an empty HOME counts as set).
std::optional<std::string> app_data_dir(std::optional<std::string_view> home);

// The engine's path from the server's own path, two lexical parent steps up
// then "Helpers/pallix-core.app/Contents/MacOS/pallix-core"; the empty path when
// the server's path has fewer than two levels above it.
std::string engine_path(std::string_view executable);

}  // namespace pallix::agent_files
