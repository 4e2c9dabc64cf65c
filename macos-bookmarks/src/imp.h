// Every platform call of the library sits behind these functions, so another
// platform's layer can replace imp_linux.cpp without touching the callers.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bookmarks/platform_types.h"

namespace pallix::bookmarks::imp {

struct Resolution {
  Url url;
  bool stale = false;
};

// Reads bookmark data; the error is the words to show for the failure.
std::expected<Resolution, std::string> resolve(std::span<const std::uint8_t> data);
// Opens the item for as long as the access lives; nothing when refused.
std::optional<Access> start_access(const Url& url);
// Ends one started access.
void stop_access(Access& access);
// Bookmark data for an existing item; the error is the words for the failure.
std::expected<std::vector<std::uint8_t>, std::string> make(const std::string& path);

}  // namespace pallix::bookmarks::imp
