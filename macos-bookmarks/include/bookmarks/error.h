// The four ways a granted folder can fail to become usable. Only ResolveFailed
// carries words; callers that merely skip a folder may ignore them.
#pragma once

#include <string>
#include <variant>

namespace pallix::bookmarks {

// The stored text is not standard base64.
struct BadBase64 {
  friend bool operator==(const BadBase64&, const BadBase64&) = default;
};
// The bookmark could not be turned back into a path; `words` says why.
struct ResolveFailed {
  std::string words;
  friend bool operator==(const ResolveFailed&, const ResolveFailed&) = default;
};
// The item at the bookmarked path is no longer the one the user picked.
struct Stale {
  friend bool operator==(const Stale&, const Stale&) = default;
};
// The platform would not open the item for us.
struct AccessRefused {
  friend bool operator==(const AccessRefused&, const AccessRefused&) = default;
};

using Error = std::variant<BadBase64, ResolveFailed, Stale, AccessRefused>;

// A short sentence for people (pallix-agent's status), never shown to the assistant.
std::string describe(const Error& error);

}  // namespace pallix::bookmarks
