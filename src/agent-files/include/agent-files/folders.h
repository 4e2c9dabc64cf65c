// "agent-folders.json": the folders the user lets assistants use, each with a
// bookmark of the folder as base64 text.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::agent_files {

inline constexpr std::string_view kFoldersFile = "agent-folders.json";

struct GrantedFolder {
  std::string path;      // as recorded when granted; the bookmark decides the real place
  std::string bookmark;  // standard base64
  friend bool operator==(const GrantedFolder&, const GrantedFolder&) = default;
};

// A JSON array of objects, each with "path" and "bookmark" strings given once;
// other members are allowed and ignored. One bad element spoils the whole list.
std::expected<std::vector<GrantedFolder>, std::string> parse_folders(std::string_view text);

// The grants in `folder`/agent-folders.json, in file order; none when the file
// is missing, unreadable or malformed.
std::vector<GrantedFolder> load_folders(const std::string& folder);

}  // namespace pallix::agent_files
