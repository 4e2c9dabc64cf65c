// Changes to "agent.json" and "agent-folders.json" as the desktop application
// would make them: members we do not know are kept, a file we cannot
// understand is left alone rather than overwritten, and every write replaces
// the file whole so the server never reads half of it.
#pragma once

#include <expected>
#include <string>
#include <vector>

namespace pallix::cli {

std::expected<void, std::string> set_access(const std::string& data_dir, bool on);

enum class GrantOutcome { Added, Refreshed };
// Records `folder` (an existing folder's real path) with a fresh bookmark; a
// folder already listed gets its bookmark renewed.
std::expected<GrantOutcome, std::string> grant_folder(const std::string& data_dir, const std::string& folder);

// Removes every grant whose recorded path is one of `paths`; answers how many.
std::expected<std::size_t, std::string> revoke_folder(const std::string& data_dir,
                                                      const std::vector<std::string>& paths);

}  // namespace pallix::cli
