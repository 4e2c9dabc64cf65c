/*
 * Turns the stored folder list into path and bookmark pairs, with one function that explains what
 * is wrong and another that reads the file and treats every failure as an empty list.
 */
#include "agent-files/folders.h"

#include "agent-files/app_paths.h"
#include "agent-files/file_io.h"
#include "pallix_json/json.h"

namespace pallix::agent_files {

std::expected<std::vector<GrantedFolder>, std::string> parse_folders(std::string_view text) {
  json::ReadOptions options;
  options.unique_keys = {"path", "bookmark"};
  // Level 1 is the array and level 2 the members of its objects, so a repeated "path" is refused
  // there and not deeper down.
  options.unique_keys_depth = 2;
  auto value = json::parse(text, options);
  if (!value) return std::unexpected(value.error().describe());
  const json::Array* items = value->as_array();
  if (!items) return std::unexpected(std::string("the folder list is not a JSON array"));
  std::vector<GrantedFolder> folders;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const json::Value& item = (*items)[i];
    const json::Value* path = item.find("path");
    const json::Value* bookmark = item.find("bookmark");
    if (!path || !path->is_string() || !bookmark || !bookmark->is_string())
      return std::unexpected("entry " + std::to_string(i + 1) + " needs \"path\" and \"bookmark\" as strings");
    folders.push_back({*path->as_string(), *bookmark->as_string()});
  }
  return folders;
}

std::vector<GrantedFolder> load_folders(const std::string& folder) {
  auto text = read_text_file(join_path(folder, kFoldersFile));
  if (!text) return {};
  // The error text is dropped, so callers cannot tell a malformed list from an empty one;
  // parse_folders() gives the reason.
  return parse_folders(*text).value_or(std::vector<GrantedFolder>{});
}

}  // namespace pallix::agent_files
