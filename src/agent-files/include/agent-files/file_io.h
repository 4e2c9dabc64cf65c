// Whole-file reading and safe replacing for the agent's files, shared by the
// server and the settings program. Errors are the system's words.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace pallix::agent_files {

// The file's whole content, or nothing when it cannot be read or is not UTF-8.
std::optional<std::string> read_text_file(const std::string& path);

// Creates `path` and any missing parents (0777, reduced by the umask).
std::expected<void, std::string> create_folders(const std::string& path);

// Whether a replaced file must be on disk before it takes the old one's place
// (surviving a power cut) or may stay in the page cache for a while.
enum class Durability { Flushed, Cached };

// Writes `bytes` to a new file beside `path` and renames it into place, so a
// reader sees either the old content or the new, never half of either. On
// failure the old file is untouched and the temporary file is gone.
std::expected<void, std::string> replace_file(const std::string& path, std::string_view bytes,
                                              Durability durability = Durability::Flushed);

// Holds an exclusive flock on `path` (created when missing) until destroyed,
// so that processes changing the same file take turns.
class FileLock {
 public:
  static std::expected<FileLock, std::string> acquire(const std::string& path);
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace pallix::agent_files
