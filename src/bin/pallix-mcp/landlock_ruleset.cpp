#include "landlock_ruleset.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "agent-files/system_error.h"

namespace pallix::mcp {
namespace {

// The kernel's interface, spelled out here because the system's headers may
// predate the parts added after the first version.
struct RulesetAttr {
  std::uint64_t handled_access_fs = 0;
  std::uint64_t handled_access_net = 0;
  std::uint64_t scoped = 0;
};
struct PathBeneathAttr {
  std::uint64_t allowed_access;
  std::int32_t parent_fd;
} __attribute__((packed));

constexpr std::uint32_t kVersionQuery = 1U << 0;
constexpr int kRulePathBeneath = 1;

constexpr std::uint64_t kExecute = 1ULL << 0;
constexpr std::uint64_t kWriteFile = 1ULL << 1;
constexpr std::uint64_t kReadFile = 1ULL << 2;
constexpr std::uint64_t kReadDir = 1ULL << 3;
constexpr std::uint64_t kRemoveDir = 1ULL << 4;
constexpr std::uint64_t kRemoveFile = 1ULL << 5;
constexpr std::uint64_t kMakeChar = 1ULL << 6;
constexpr std::uint64_t kMakeDir = 1ULL << 7;
constexpr std::uint64_t kMakeReg = 1ULL << 8;
constexpr std::uint64_t kMakeSock = 1ULL << 9;
constexpr std::uint64_t kMakeFifo = 1ULL << 10;
constexpr std::uint64_t kMakeBlock = 1ULL << 11;
constexpr std::uint64_t kMakeSym = 1ULL << 12;
constexpr std::uint64_t kRefer = 1ULL << 13;     // version 2
constexpr std::uint64_t kTruncate = 1ULL << 14;  // version 3
constexpr std::uint64_t kIoctlDev = 1ULL << 15;  // version 5

constexpr std::uint64_t kNetBindTcp = 1ULL << 0;     // version 4
constexpr std::uint64_t kNetConnectTcp = 1ULL << 1;  // version 4

constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0;  // version 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;              // version 6

constexpr std::uint64_t kFirstVersionFs = kExecute | kWriteFile | kReadFile | kReadDir | kRemoveDir | kRemoveFile |
                                          kMakeChar | kMakeDir | kMakeReg | kMakeSock | kMakeFifo | kMakeBlock |
                                          kMakeSym;

constexpr std::uint64_t kRunAccess = kExecute | kReadFile | kReadDir;
constexpr std::uint64_t kReadAccess = kReadFile | kReadDir;
// Enough to write outputs through a temporary file renamed in place; no links,
// devices, sockets or pipes.
constexpr std::uint64_t kWriteAccess =
    kReadFile | kReadDir | kWriteFile | kRemoveFile | kRemoveDir | kMakeDir | kMakeReg | kTruncate;
// Rights that only make sense on a folder; a rule for a single file must leave them out.
constexpr std::uint64_t kFolderOnly = kReadDir | kRemoveDir | kRemoveFile | kMakeChar | kMakeDir | kMakeReg |
                                      kMakeSock | kMakeFifo | kMakeBlock | kMakeSym | kRefer;

// Every filesystem right the kernel's version knows, so all of them are denied
// unless a rule allows them.
std::uint64_t handled_fs(long version) {
  std::uint64_t handled = kFirstVersionFs;
  if (version >= 2) handled |= kRefer;
  if (version >= 3) handled |= kTruncate;
  if (version >= 5) handled |= kIoctlDev;
  return handled;
}

std::unexpected<std::string> unavailable(int error_number) {
  return std::unexpected("Landlock is not available: " + agent_files::system_error_text(error_number));
}

// Adds one place; false with errno set when it exists but cannot be added.
bool add_rule(int ruleset, const std::string& place, std::uint64_t access, std::uint64_t handled) {
  const int fd = ::open(place.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR || errno == EACCES;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode)) access &= ~kFolderOnly;
  PathBeneathAttr rule{access & handled, fd};
  const long added = ::syscall(SYS_landlock_add_rule, ruleset, kRulePathBeneath, &rule, 0);
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return added == 0;
}

}  // namespace

std::expected<OwnedFd, std::string> landlock_ruleset(const EnginePlaces& places) {
  const long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, kVersionQuery);
  if (version < 1) return unavailable(errno);

  RulesetAttr attr;
  attr.handled_access_fs = handled_fs(version);
  // No rule allows a port, so the engine can neither listen nor connect.
  if (version >= 4) attr.handled_access_net = kNetBindTcp | kNetConnectTcp;
  if (version >= 6) attr.scoped = kScopeAbstractUnixSocket | kScopeSignal;
  const long created = ::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0);
  if (created < 0) return unavailable(errno);
  OwnedFd ruleset(static_cast<int>(created));

  const struct {
    const std::vector<std::string>& list;
    std::uint64_t access;
  } groups[] = {{places.run, kRunAccess}, {places.read, kReadAccess}, {places.write, kWriteAccess}};
  for (const auto& group : groups)
    for (const auto& place : group.list)
      if (!add_rule(ruleset.get(), place, group.access, attr.handled_access_fs))
        return std::unexpected("Landlock refused the place " + place + ": " + agent_files::system_error_text(errno));
  return ruleset;
}

}  // namespace pallix::mcp
