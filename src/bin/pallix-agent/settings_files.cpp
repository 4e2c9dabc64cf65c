/*
 * Changes the settings by reading a file, checking it, editing the JSON in memory and writing the
 * whole text back. Each change starts in read_json, and an error there returns before anything is
 * written. A missing file counts as an empty object or list, so the first change creates it.
 */
#include "settings_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "agent-files/app_paths.h"
#include "agent-files/file_io.h"
#include "agent-files/folders.h"
#include "agent-files/settings.h"
#include "bookmarks/bookmark.h"
#include "pallix_json/json.h"

namespace pallix::cli {
namespace {

// Looks at the name itself without following a link, so a dangling link counts as present and
// fails in the read instead of passing for a missing file.
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The file's JSON, `empty` when there is no file; an error when there is one
// that `check` does not accept, so the caller leaves it untouched.
template <typename Check>
std::expected<json::Value, std::string> read_json(const std::string& path, json::Value empty, Check check) {
  if (!exists(path)) return empty;
  auto text = agent_files::read_text_file(path);
  if (!text) return std::unexpected("cannot read " + path + " as UTF-8 text; fix or remove it first");
  // Only the verdict of `check` is used; the text is parsed again as plain JSON, which still holds
  // the members the checked form may not know.
  if (auto valid = check(*text); !valid)
    return std::unexpected(path + " is not in the expected form (" + valid.error() + "); fix or remove it first");
  auto value = json::parse(*text);
  if (!value) return std::unexpected(path + ": " + value.error().describe());
  return std::move(*value);
}

std::expected<void, std::string> write_json(const std::string& data_dir, std::string_view name,
                                            const json::Value& value) {
  // The folder has to be there before the file, as on the very first change.
  if (auto made = agent_files::create_folders(data_dir); !made)
    return std::unexpected("cannot create the data folder " + data_dir + ": " + made.error());
  const std::string path = agent_files::join_path(data_dir, name);
  if (auto written = agent_files::replace_file(path, json::write_indented(value) + "\n"); !written)
    return std::unexpected("cannot write " + path + ": " + written.error());
  return {};
}

}  // namespace

// The object is dereferenced without a test because read_json returns either the empty object
// given here or text that parse_config accepted.
std::expected<void, std::string> set_access(const std::string& data_dir, bool on) {
  auto config = read_json(agent_files::join_path(data_dir, agent_files::kConfigFile), json::Object{},
                          [](std::string_view text) { return agent_files::parse_config(text); });
  if (!config) return std::unexpected(config.error());
  (*config->as_object())["enabled"] = on;
  return write_json(data_dir, agent_files::kConfigFile, *config);
}

// The bookmark is made first, so a folder that cannot have one leaves the list untouched.
std::expected<GrantOutcome, std::string> grant_folder(const std::string& data_dir, const std::string& folder) {
  auto bookmark = bookmarks::Bookmark::make(folder);
  if (!bookmark) return std::unexpected("cannot make a bookmark of " + folder + ": " + bookmark.error());
  auto list = read_json(agent_files::join_path(data_dir, agent_files::kFoldersFile), json::Array{},
                        [](std::string_view text) { return agent_files::parse_folders(text); });
  if (!list) return std::unexpected(list.error());
  json::Array& items = *list->as_array();
  // Paths are compared as exact text, so a folder is recognised again only when it is given in the
  // same spelling as before.
  auto same = std::find_if(items.begin(), items.end(),
                           [&](const json::Value& item) { return *item.find("path")->as_string() == folder; });
  GrantOutcome outcome = GrantOutcome::Refreshed;
  if (same == items.end()) {
    items.emplace_back(json::Object{{"path", folder}});
    // Growing the array may move its items, so the iterator is taken afresh; the bookmark is then
    // set the same way for new and old entries.
    same = items.end() - 1;
    outcome = GrantOutcome::Added;
  }
  (*same->as_object())["bookmark"] = bookmark->to_base64();
  if (auto written = write_json(data_dir, agent_files::kFoldersFile, *list); !written)
    return std::unexpected(written.error());
  return outcome;
}

// A grant goes when its path equals any one of `paths`, so a caller can pass several spellings of
// one folder. The answer counts removed entries, not matched spellings.
std::expected<std::size_t, std::string> revoke_folder(const std::string& data_dir,
                                                      const std::vector<std::string>& paths) {
  auto list = read_json(agent_files::join_path(data_dir, agent_files::kFoldersFile), json::Array{},
                        [](std::string_view text) { return agent_files::parse_folders(text); });
  if (!list) return std::unexpected(list.error());
  json::Array& items = *list->as_array();
  const auto removed = std::erase_if(items, [&](const json::Value& item) {
    return std::ranges::find(paths, *item.find("path")->as_string()) != paths.end();
  });
  // With nothing removed the file is not rewritten, nor created if it was missing.
  if (removed == 0) return std::size_t{0};
  if (auto written = write_json(data_dir, agent_files::kFoldersFile, *list); !written)
    return std::unexpected(written.error());
  return removed;
}

}  // namespace pallix::cli
