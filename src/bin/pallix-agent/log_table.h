// The activity log as a table for people, with times in the local time zone.
#pragma once

#include <string>
#include <vector>

#include "protocol/host.h"

namespace pallix::cli {

// One header line and one line per entry, newest first, each ending in a line feed.
std::string log_table(const std::vector<protocol::LogEntry>& entries);

}  // namespace pallix::cli
