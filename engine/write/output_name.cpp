/*
 * Tries the plain name and then the numbered ones until one can be written. Each candidate is
 * examined first, then passed to write_atomically with the identity of the file it may replace. A
 * name reported as taken at that later point moves the loop on, while any other failure ends it.
 */
#include "write/output_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace pallix::engine {
namespace {

// Past this many, something is wrong with the folder rather than crowded in it.
constexpr int kMaxNumbered = 99;

std::string numbered(const std::string& stem, std::string_view suffix, int n) {
  if (n == 1) return stem + std::string(suffix);
  return stem + " (" + std::to_string(n) + ")" + std::string(suffix);
}

}  // namespace

std::expected<std::string, std::string> write_output(const std::string& stem, std::string_view suffix,
                                                     const WrittenByPallix& ours, const FileWriter& write,
                                                     const OutputDisk& disk) {
  for (int n = 1; n <= kMaxNumbered; ++n) {
    WriteTarget target{numbered(stem, suffix, n), std::nullopt};
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link fails the regular-file test below and is
    // passed over, not followed.
    if (::lstat(target.path.c_str(), &st) == 0) {
      // Read-only says "keep this"; unreadable cannot be shown to be ours.
      const bool replaceable = S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ours(target.path);
      if (!replaceable) continue;
      target.replacing = ExistingFile{st.st_dev, st.st_ino, st.st_mode};
    } else if (errno != ENOENT) {
      return std::unexpected("Could not write \"" + target.path + "\": " + std::strerror(errno) + ".");
    }
    auto written = write_atomically(target, write, disk);
    if (written) return target.path;
    if (!written.error().name_taken) return std::unexpected(written.error().message);
  }
  // The count excludes the plain name: 99 tries are the name itself and 98 numbered ones, "(2)" to
  // "(99)".
  return std::unexpected("Could not write \"" + numbered(stem, suffix, 1) + "\": it and " +
                         std::to_string(kMaxNumbered - 1) +
                         " numbered names after it are taken by files Pallix did not write.");
}

}  // namespace pallix::engine
