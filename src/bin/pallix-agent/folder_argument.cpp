/*
 * Reads a folder argument in two steps: absolute_path works on the text alone, and existing_folder
 * then asks the file system about that result and follows its links.
 */
#include "folder_argument.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "agent-files/system_error.h"

namespace pallix::cli {

std::string absolute_path(const std::string& argument, const std::string& cwd) {
  std::filesystem::path path(argument);
  if (path.is_relative()) path = std::filesystem::path(cwd) / path;
  // A trailing slash survives normalising, so "docs/" under /home/a gives "/home/a/docs/" until
  // the loop trims it; the size test keeps "/" itself.
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
  return normal;
}

std::expected<std::string, std::string> existing_folder(const std::string& argument, const std::string& cwd) {
  // Joined to `cwd`, empty text would otherwise name the current folder.
  if (argument.empty()) return std::unexpected(std::string("the folder is empty text"));
  const std::string path = absolute_path(argument, cwd);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::unexpected("there is no folder at " + path);
    return std::unexpected("cannot look at " + path + ": " + agent_files::system_error_text(errno));
  }
  if (!S_ISDIR(st.st_mode)) return std::unexpected(path + " is a file, not a folder; grant the folder that holds it");
  char real[PATH_MAX];
  if (!::realpath(path.c_str(), real))
    return std::unexpected("cannot resolve " + path + ": " + agent_files::system_error_text(errno));
  return std::string(real);
}

}  // namespace pallix::cli
