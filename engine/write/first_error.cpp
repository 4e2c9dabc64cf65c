/*
 * Turns the spreadsheet library's error codes into readable messages, falling back to the bare
 * number when the library returns no text for a code.
 */
#include "write/first_error.h"

namespace pallix::engine {

std::string library_error_text(lxw_error error) {
  const char* text = lxw_strerror(error);
  return text != nullptr ? std::string(text) : "error " + std::to_string(static_cast<int>(error));
}

std::expected<void, std::string> FirstError::result(std::string_view what) const {
  if (!failed()) return {};
  return std::unexpected(std::string(what) + ": " + library_error_text(error_));
}

}  // namespace pallix::engine
