#include "agent-files/system_error.h"

#include <string.h>

namespace pallix::agent_files {

std::string system_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in `buffer`.
  std::string words = strerror_r(error_number, buffer, sizeof buffer);
  return words + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace pallix::agent_files
