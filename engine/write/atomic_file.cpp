#include "write/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace pallix::engine {
namespace {

std::string error_text(int err) { return std::strerror(err); }

// Longest prefix of `name` that fits in `max_bytes` without cutting a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view name, std::size_t max_bytes) {
  if (name.size() <= max_bytes) return name;
  std::size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

// The mode a newly created file would get: mkstemp always makes 0600, but the
// output is an ordinary document the user expects to share like any other.
// Reading the umask through umask() would change it for every thread for a moment.
mode_t new_file_mode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      try {
        return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
      } catch (...) {
        break;
      }
    }
  }
  return 0644;
}

// The temporary file, open, with every byte written through the disk's calls and counted.
class TempFile : public ByteSink {
 public:
  TempFile(int fd, const OutputDisk& disk) : fd_(fd), disk_(disk) {}
  ~TempFile() override {
    if (fd_ >= 0) disk_.close(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  std::expected<void, std::string> write(std::string_view bytes) override {
    if (failure_) return std::unexpected(*failure_);
    // Writers hand over a few bytes at a time (qpdf a token or two), and a
    // system call for each took longer than all the rest of a marked copy.
    if (buffer_.size() + bytes.size() > kBufferBytes) {
      if (auto flushed = flush(); !flushed) return flushed;
    }
    if (bytes.size() >= kBufferBytes) return put(bytes);
    buffer_.append(bytes);
    return {};
  }

  // A write error the writer's library may have swallowed on its way out.
  const std::optional<std::string>& failure() const { return failure_; }

  // On the disk, whole, and closed: a file the disk could not take in full
  // fails here at the latest.
  std::expected<void, std::string> finish() {
    if (auto flushed = flush(); !flushed) return flushed;
    if (disk_.fsync(fd_) != 0) return std::unexpected("cannot flush the file to disk (" + error_text(errno) + ")");
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::unexpected("cannot check the written file (" + error_text(errno) + ")");
    if (static_cast<std::uint64_t>(st.st_size) != written_)
      return std::unexpected(std::string("the file on the disk is not the size that was written"));
    const int fd = fd_;
    fd_ = -1;
    if (disk_.close(fd) != 0) return std::unexpected("cannot finish the file (" + error_text(errno) + ")");
    return {};
  }

 private:
  static constexpr std::size_t kBufferBytes = 1 << 16;

  std::expected<void, std::string> flush() {
    auto put_all = put(buffer_);
    buffer_.clear();
    return put_all;
  }

  std::expected<void, std::string> put(std::string_view bytes) {
    if (failure_) return std::unexpected(*failure_);
    while (!bytes.empty()) {
      const ssize_t n = disk_.write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = "cannot write the file (" + (n < 0 ? error_text(errno) : std::string("the disk took no more")) + ")";
        return std::unexpected(*failure_);
      }
      written_ += static_cast<std::uint64_t>(n);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  int fd_;
  const OutputDisk& disk_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  std::optional<std::string> failure_;
};

enum class Placed { moved, name_taken };

bool unsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP; }

// Moves the temporary to a name nobody holds, never over a file that appeared
// there meanwhile: the kernel refuses a taken name, or a hard link does where
// the file system has no such rename.
std::expected<Placed, std::string> place_new(const std::string& temp, const std::string& final_path) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final_path.c_str(), RENAME_NOREPLACE) == 0) return Placed::moved;
  int err = errno;
  if (err == EEXIST) return Placed::name_taken;
  if (!unsupported(err)) return std::unexpected(error_text(err));
  if (::link(temp.c_str(), final_path.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Placed::moved;
  }
  err = errno;
  if (err == EEXIST) return Placed::name_taken;
  if (err != EPERM && !unsupported(err)) return std::unexpected(error_text(err));
  // Neither is offered (some network and foreign file systems): look, then move.
  struct stat st {};
  if (::lstat(final_path.c_str(), &st) == 0) return Placed::name_taken;
  if (::rename(temp.c_str(), final_path.c_str()) != 0) return std::unexpected(error_text(errno));
  return Placed::moved;
}

// Replaces the file that was judged replaceable and no other: if a different
// file stands there now, it is left alone.
std::expected<Placed, std::string> place_over(const std::string& temp, const std::string& final_path,
                                              const ExistingFile& existing) {
  struct stat st {};
  if (::lstat(final_path.c_str(), &st) != 0) {
    if (errno == ENOENT) return place_new(temp, final_path);
    return std::unexpected(error_text(errno));
  }
  if (st.st_dev != existing.device || st.st_ino != existing.inode) return Placed::name_taken;
  if (::rename(temp.c_str(), final_path.c_str()) != 0) return std::unexpected(error_text(errno));
  return Placed::moved;
}

// Makes the rename itself durable. The file is already complete under its final
// name when this runs, so a failure here is not reported as a failed write.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::expected<void, std::string> run_writer(const FileWriter& write, TempFile& file) {
  std::expected<void, std::string> written;
  try {
    written = write(file);
  } catch (const std::exception& e) {
    written = std::unexpected(std::string("unexpected failure: ") + e.what());
  } catch (...) {
    written = std::unexpected(std::string("unexpected failure"));
  }
  // The disk's own words say more than a library's "could not save".
  if (file.failure()) return std::unexpected(*file.failure());
  if (!written) return written;
  return file.finish();
}

}  // namespace

std::expected<void, WriteFailure> write_atomically(const WriteTarget& target, const FileWriter& write,
                                                   const OutputDisk& disk) {
  namespace fs = std::filesystem;
  const std::string& final_path = target.path;
  const fs::path final_name(final_path);
  const std::string name = final_name.filename().string();
  auto failed = [&](const std::string& why) {
    return std::unexpected(WriteFailure{false, "Could not write \"" + final_path + "\": " + why});
  };
  if (name.empty() || name == "." || name == "..") return failed("the path does not name a file.");
  const std::string folder = final_name.has_parent_path() ? final_name.parent_path().string() : std::string(".");

  // Hidden, unique, in the same folder so the final rename never crosses file systems.
  // Names are limited to 255 bytes: a long output name is shortened in the temporary only.
  constexpr std::size_t max_name = 255;
  const std::string_view suffix = ".XXXXXX";
  const std::string temp_name =
      "." + std::string(utf8_prefix(name, max_name - 1 - suffix.size())) + std::string(suffix);
  std::string temp_path = (fs::path(folder) / temp_name).string();
  std::vector<char> buffer(temp_path.begin(), temp_path.end());
  buffer.push_back('\0');

  int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return failed("cannot create a file in \"" + folder + "\" (" + error_text(errno) + ").");
  temp_path.assign(buffer.data());
  ::fchmod(fd, target.replacing ? target.replacing->mode & 07777 : new_file_mode());

  auto abandon = [&](const std::string& why) {
    ::unlink(temp_path.c_str());
    return failed(why);
  };
  {
    TempFile file(fd, disk);
    if (auto written = run_writer(write, file); !written) return abandon(written.error());
  }
  auto placed =
      target.replacing ? place_over(temp_path, final_path, *target.replacing) : place_new(temp_path, final_path);
  if (!placed) return abandon("cannot move the finished file into place (" + placed.error() + ").");
  if (*placed == Placed::name_taken) {
    ::unlink(temp_path.c_str());
    return std::unexpected(WriteFailure{true, "Could not write \"" + final_path + "\": another file has that name."});
  }
  sync_folder(folder);
  return {};
}

std::expected<void, std::string> write_new_file(const std::string& path, const FileWriter& write) {
  if (auto written = write_atomically({path, std::nullopt}, write); !written)
    return std::unexpected(written.error().message);
  return {};
}

}  // namespace pallix::engine
