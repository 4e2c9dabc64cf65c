/*
 * Wraps POSIX calls for whole-file reads, folder creation, replacement by rename and locking
 * between processes. Where an error is reported, errno is turned into text or saved before the
 * next call can overwrite it. Replacing a file takes no lock by itself, so a caller that reads,
 * changes and rewrites one must hold a FileLock across all three steps, on a file other than the
 * one being replaced.
 */
#include "agent-files/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>

#include "agent-files/system_error.h"
#include "protocol/text.h"

namespace pallix::agent_files {
namespace {

std::unexpected<std::string> failure(int error_number) { return std::unexpected(system_error_text(error_number)); }

// write() may take only part of the bytes, so the loop goes on with the rest: if 4 of 10 are
// taken, the next call gets the remaining 6.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name no other writer picks: the process id and a random number.
std::string temporary_name(const std::string& path) {
  std::random_device device;
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The temporary file sits in the same folder as `path` because rename() cannot move a file
  // across file systems.
  return folder + "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(device()) + ".tmp";
}

}  // namespace

std::optional<std::string> read_text_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;  // a folder fails here with EISDIR
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok || !protocol::is_valid_utf8(text)) return std::nullopt;
  return text;
}

// Makes parents first: with only "a" present, "a/b/c" calls itself for "a/b" and then makes "c".
// The recursion ends at a folder that exists, or when no slash is left but a leading one.
std::expected<void, std::string> create_folders(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return failure(EEXIST);
  }
  if (errno != ENOENT) return failure(errno);  // e.g. a plain file stands where a parent should be
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.remove_suffix(1);
  const auto slash = trimmed.rfind('/');
  if (slash != std::string_view::npos && slash > 0) {
    if (auto parent = create_folders(std::string(trimmed.substr(0, slash))); !parent) return parent;
  }
  // Another process may make the folder after the first stat(), so EEXIST is not yet a failure;
  // the second stat() tells a folder from something else of that name.
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return failure(errno);
  if (::stat(path.c_str(), &st) != 0) return failure(errno);
  if (!S_ISDIR(st.st_mode)) return failure(EEXIST);
  return {};
}

std::expected<void, std::string> replace_file(const std::string& path, std::string_view bytes, Durability durability) {
  const std::string temporary = temporary_name(path);
  // O_EXCL fails when the name is taken, so an existing file is never written into.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return failure(errno);
  int error_number = 0;
  // The flush must come before the rename, or a power cut could leave `path` naming content that
  // never reached the disk.
  if (!write_all(fd, bytes) || (durability == Durability::Flushed && ::fsync(fd) != 0)) error_number = errno;
  // The descriptor is closed even after a failed write, but the earlier error is the one reported.
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error_number = errno;
  if (error_number != 0) {
    ::unlink(temporary.c_str());
    return failure(error_number);
  }
  return {};
}

std::expected<FileLock, std::string> FileLock::acquire(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return failure(errno);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error_number = errno;
    ::close(fd);
    return failure(error_number);
  }
  return FileLock(fd);
}

// A moved-from lock holds -1 and closes nothing, so only the last owner releases it. The lock file
// itself stays on disk.
FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace pallix::agent_files
