// Linux layer. A bookmark is a record of ours: the magic "PXBK", a version
// byte, the item's device and inode numbers (64-bit, little-endian) and its
// absolute path. Resolving follows the path but checks the numbers, so a grant
// follows the folder the user picked, not whatever later takes its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "imp.h"

namespace pallix::bookmarks::imp {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'P', 'X', 'B', 'K'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 8 + 8;
constexpr const char* kUnreadable = "the data is not a bookmark this system can read";

std::string system_words(int error) {
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);  // GNU form: returns the text
}

void put_u64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t get_u64(std::span<const std::uint8_t> in) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | in[static_cast<std::size_t>(i)];
  return v;
}

bool same_item(const struct stat& st, const Url& url) {
  return static_cast<std::uint64_t>(st.st_dev) == url.device && static_cast<std::uint64_t>(st.st_ino) == url.inode;
}

}  // namespace

std::expected<Resolution, std::string> resolve(std::span<const std::uint8_t> data) {
  if (data.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), data.begin()) ||
      data[kMagic.size()] != kVersion)
    return std::unexpected(kUnreadable);
  Url url;
  url.device = get_u64(data.subspan(kMagic.size() + 1, 8));
  url.inode = get_u64(data.subspan(kMagic.size() + 9, 8));
  auto path = data.subspan(kHeaderSize);
  url.path.assign(path.begin(), path.end());
  // An empty path is answered by the caller, like a platform URL without a path.
  if (url.path.empty()) return Resolution{std::move(url), false};
  if (url.path.front() != '/' || url.path.find('\0') != std::string::npos) return std::unexpected(kUnreadable);
  struct stat st {};
  if (::stat(url.path.c_str(), &st) != 0) return std::unexpected(system_words(errno));
  const bool stale = !same_item(st, url);
  return Resolution{std::move(url), stale};
}

std::optional<Access> start_access(const Url& url) {
  int fd = ::open(url.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // The path may have been replaced since resolve; only the bookmarked item counts.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !same_item(st, url)) {
    ::close(fd);
    return std::nullopt;
  }
  return Access{fd};
}

void stop_access(Access& access) {
  if (access.fd >= 0) ::close(access.fd);
  access.fd = -1;
}

std::expected<std::vector<std::uint8_t>, std::string> make(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
    return std::unexpected("a bookmark needs an absolute path");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::unexpected(system_words(errno));
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  out.push_back(kVersion);
  put_u64(out, static_cast<std::uint64_t>(st.st_dev));
  put_u64(out, static_cast<std::uint64_t>(st.st_ino));
  out.insert(out.end(), path.begin(), path.end());
  return out;
}

}  // namespace pallix::bookmarks::imp
