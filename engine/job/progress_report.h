// Progress for a program that runs the engine (the server), as opposed to the
// bar drawn for a person: one plain line per page done, on standard error.
#pragma once

#include <string>

namespace pallix::engine {

// "pallix-core progress: {"file":1,"files":2,"page":3,"pages":10}" and a line feed.
std::string progress_report_line(int file, int files, int page, int pages);

// Whether the environment variable's value asks for the lines; absent is no.
bool progress_lines_wanted(const char* variable_value);

}  // namespace pallix::engine
