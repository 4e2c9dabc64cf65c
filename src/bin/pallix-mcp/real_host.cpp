/*
 * Answers the protocol's questions from the real machine: settings, granted folders, files, clock,
 * log and engine runs. A conversion depends on two calls in order. First reach checks the paths
 * against the allowed roots and stores the folder accesses and real paths in the shared Held
 * record; then run_engine_within builds the command and the confinement from those real paths. The
 * next reach call clears that record before it does anything else.
 */
#include "real_host.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "agent-files/activity_log.h"
#include "agent-files/folders.h"
#include "agent-files/reach.h"
#include "agent-files/settings.h"
#include "bookmarks/bookmark.h"
#include "engine_command.h"
#include "engine_places.h"
#include "engine_runner.h"
#include "landlock_ruleset.h"
#include "memory_limit.h"
#include "protocol/text.h"
#include "resolved_path.h"

namespace pallix::mcp {
namespace {

std::optional<std::string_view> home_text() {
  const char* home = std::getenv("HOME");
  // A home path that is not valid UTF-8 counts as no home at all.
  if (!home || !protocol::is_valid_utf8(home)) return std::nullopt;
  return std::string_view(home);
}

// The second, physical check: each path's real place must lie under a root's
// real place. The lexical check has already ruled out relative paths and "..".
// Gives each path with its real place.
std::expected<RealPaths, std::string> check_resolved(const std::vector<std::string>& paths,
                                                     const std::vector<std::string>& roots) {
  RealPaths found;
  std::vector<std::string> real_roots;
  // A root that does not resolve is left out, which can only narrow what is allowed.
  for (const auto& root : roots)
    if (auto real = resolve_existing(root)) real_roots.push_back(std::move(*real));
  for (const auto& path : paths) {
    auto real = resolve_existing(path);
    bool inside = false;
    if (real)
      for (const auto& root : real_roots) inside = inside || agent_files::starts_with_root(*real, root);
    // A path that does not resolve also ends here, and one refused path refuses the whole call.
    if (!inside) return std::unexpected(agent_files::refusal(path));
    found.emplace_back(path, std::move(*real));
  }
  return found;
}

void say(const std::string& text) {
  const std::string line = "pallix-mcp: " + text + "\n";
  // One write, so the line is never interleaved with another process's.
  [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

// Reached through a pointer, so const methods such as reach can still change what it holds.
struct RealHost::Held {
  std::vector<bookmarks::RetainedAccess> accesses;
  RealPaths real_paths;          // what the last reach call checked, and where each really leads
  bool said_unconfined = false;  // the line saying the engine runs unconfined is written once

  void end_all() {
    // Each access moves into a local that is destroyed before the next turn, so they end from
    // first to last.
    for (auto& access : accesses) bookmarks::RetainedAccess ended = std::move(access);
    accesses.clear();
    real_paths.clear();
  }
  ~Held() { end_all(); }
};

RealHost::RealHost(std::string data_dir, std::string engine)
    : data_dir_(std::move(data_dir)), engine_(std::move(engine)), held_access_(std::make_unique<Held>()) {}
RealHost::~RealHost() = default;

bool RealHost::switch_on() const { return agent_files::load_config(data_dir_); }

std::expected<protocol::EngineRun, std::string> RealHost::run_engine(const std::vector<std::string>& args) const {
  return run_engine_within(args, {});
}

std::expected<protocol::EngineRun, std::string> RealHost::run_engine_within(
    const std::vector<std::string>& args, const protocol::CallContext& context) const {
  const EngineCommand command = with_real_paths(args, held_access_->real_paths);
  // The places are worked out from the engine's real location, so a symbolic link does not lead to
  // the wrong bundle folder.
  const std::string engine = resolve_existing(engine_).value_or(engine_);
  // Must outlive the run below, because the confinement carries only the bare descriptor number.
  auto ruleset = landlock_ruleset(engine_places(engine, command.input, command.output_folder));
  if (!ruleset && !held_access_->said_unconfined) {
    say("the engine runs without confinement (" + ruleset.error() + ")");
    held_access_->said_unconfined = true;
  }
  // -1 stands for no ruleset; the memory limit is passed on either way.
  const Confinement confinement{ruleset ? ruleset->get() : -1, engine_memory_limit()};
  return mcp::run_engine(engine_, command.args, confinement, context);
}

void RealHost::record(protocol::LogEntry entry) const {
  // A failed log write is reported on standard error only, so the caller carries on.
  if (auto written = agent_files::append_log(data_dir_, std::move(entry)); !written) say(written.error());
}

std::int64_t RealHost::now() const {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  // A clock set before 1970 gives 0 instead of a negative time.
  return ts.tv_sec < 0 ? 0 : static_cast<std::int64_t>(ts.tv_sec);
}

std::expected<void, std::string> RealHost::reach(const std::vector<std::string>& paths) const {
  // Cleared first, so a refused call leaves no real paths from an earlier one for a later run.
  held_access_->end_all();
  std::vector<std::string> roots{agent_files::downloads_root(home_text())};
  for (const auto& granted : agent_files::load_folders(data_dir_)) {
    // A folder that cannot be used is simply not granted this time; its error is dropped.
    auto bookmark = bookmarks::Bookmark::from_base64(granted.bookmark);
    if (!bookmark) continue;
    auto resolved = bookmark->resolve();
    if (!resolved) continue;
    auto access = resolved->access_retained();
    if (!access) continue;
    roots.push_back(std::move(resolved->path));
    held_access_->accesses.push_back(std::move(*access));
  }
  // Has to come before the physical check, which relies on relative paths and ".." being ruled out
  // already.
  if (auto lexical = agent_files::check_reach(paths, roots); !lexical) return lexical;
  auto resolved = check_resolved(paths, roots);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  // Stored only once both checks have passed; the accesses gathered above stay held until the next
  // call or the host's end.
  held_access_->real_paths = std::move(*resolved);
  return {};
}

bool RealHost::exists(std::string_view path, protocol::PathKind kind) const {
  // A system call would stop reading at the nul and test a shorter, different path.
  if (path.find('\0') != std::string_view::npos) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(std::filesystem::path(path), ec);
  if (ec) return false;
  // The status follows symbolic links, so a link to a regular file counts as a file.
  return kind == protocol::PathKind::file ? std::filesystem::is_regular_file(status)
                                          : std::filesystem::is_directory(status);
}

std::size_t RealHost::held_access_count() const { return held_access_->accesses.size(); }

}  // namespace pallix::mcp
