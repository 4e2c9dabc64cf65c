#include "write/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Keeps a replaced file's permissions; a new file gets the umask's.
mode_t output_mode(const std::string& final_path) {
  struct stat st {};
  if (::stat(final_path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return new_file_mode();
}

std::expected<void, std::string> sync_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected("cannot reopen the temporary file to flush it (" + error_text(errno) + ")");
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0) return std::unexpected("cannot flush the file to disk (" + error_text(err) + ")");
  return {};
}

// Makes the rename itself durable. The file is already complete under its final
// name when this runs, so a failure here is not reported as a failed write.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::expected<void, std::string> write_atomically(const std::string& final_path, const FileWriter& write) {
  namespace fs = std::filesystem;
  const fs::path target(final_path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") {
    return std::unexpected("Could not write \"" + final_path + "\": the path does not name a file.");
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");

  // Hidden, unique, in the same folder so the final rename never crosses file systems.
  // Names are limited to 255 bytes: a long output name is shortened in the temporary only.
  constexpr std::size_t max_name = 255;
  const std::string_view suffix = ".XXXXXX";
  const std::string temp_name =
      "." + std::string(utf8_prefix(name, max_name - 1 - suffix.size())) + std::string(suffix);
  std::string temp_path = (fs::path(folder) / temp_name).string();
  std::vector<char> buffer(temp_path.begin(), temp_path.end());
  buffer.push_back('\0');

  const mode_t mode = output_mode(final_path);
  int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    return std::unexpected("Could not write \"" + final_path + "\": cannot create a file in \"" + folder + "\" (" +
                           error_text(errno) + ").");
  }
  temp_path.assign(buffer.data());
  ::fchmod(fd, mode);
  ::close(fd);

  auto fail = [&](const std::string& why) -> std::expected<void, std::string> {
    ::unlink(temp_path.c_str());
    return std::unexpected("Could not write \"" + final_path + "\": " + why);
  };

  std::expected<void, std::string> written;
  try {
    written = write(temp_path);
  } catch (const std::exception& e) {
    written = std::unexpected(std::string("unexpected failure: ") + e.what());
  } catch (...) {
    written = std::unexpected(std::string("unexpected failure"));
  }
  if (!written) return fail(written.error());

  if (auto synced = sync_file(temp_path); !synced) return fail(synced.error());
  if (::rename(temp_path.c_str(), final_path.c_str()) != 0) {
    return fail("cannot move the finished file into place (" + error_text(errno) + ").");
  }
  sync_folder(folder);
  return {};
}

}  // namespace pallix::engine
