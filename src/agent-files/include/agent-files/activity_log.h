// "agent-log.json": the newest 20 tool calls that ran the engine, newest first,
// for the desktop application to show.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/host.h"

namespace pallix::agent_files {

// The log keeps what the protocol core hands to Host::record.
using protocol::LogEntry;

inline constexpr std::string_view kLogFile = "agent-log.json";
inline constexpr std::size_t kLogCapacity = 20;

// A JSON array of objects with "ts", "tool", "files", "written" and "out",
// each once and of its type; other members are skipped.
std::expected<std::vector<LogEntry>, std::string> parse_log(std::string_view text);

// The entries in `folder`/agent-log.json; none when missing or malformed.
std::vector<LogEntry> load_log(const std::string& folder);

// The file's layout: "[" and "]" on their own lines, objects indented by two,
// members by four in declared order, no line feed at the end.
std::string format_log(const std::vector<LogEntry>& entries);

// Puts `entry` first and keeps 20. Creates the folder when missing. Concurrent
// appends from several servers take turns under a lock, and the file is
// replaced whole, so nothing is lost and no reader sees half a file.
std::expected<void, std::string> append_log(const std::string& folder, LogEntry entry);

}  // namespace pallix::agent_files
