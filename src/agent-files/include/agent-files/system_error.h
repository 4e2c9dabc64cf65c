// The words for an operating-system error number, in the form the assistant
// and the log's readers see everywhere: "Permission denied (os error 13)".
#pragma once

#include <string>

namespace pallix::agent_files {

std::string system_error_text(int error_number);

}  // namespace pallix::agent_files
