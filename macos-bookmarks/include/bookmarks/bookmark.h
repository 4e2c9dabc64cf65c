// A granted folder passes through three stages: stored (Bookmark), located
// (Resolved) and accessible (RetainedAccess). Only the last holds access, and
// it ends exactly once, when the guard goes away.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "bookmarks/error.h"
#include "bookmarks/platform_types.h"

namespace pallix::bookmarks {

class RetainedAccess;

// Where a bookmark leads now. Holding it holds no access.
struct Resolved {
  std::string path;  // the item's path as the platform reports it today
  imp::Url url;      // the platform's handle for the item
  bool stale = false;

  // Starts access to the item; Stale when the bookmark no longer names it.
  std::expected<RetainedAccess, Error> access_retained() const;
};

class Bookmark {
 public:
  Bookmark() = default;
  explicit Bookmark(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Strict standard base64 (canonical padding, zero unused bits); white space
  // is allowed only around the text.
  static std::expected<Bookmark, Error> from_base64(std::string_view text);
  // Makes a bookmark of an existing item, as the settings program does when
  // the user grants a folder; the error is a sentence naming the cause.
  static std::expected<Bookmark, std::string> make(const std::string& path);

  std::string to_base64() const;
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  std::expected<Resolved, Error> resolve() const;

  friend bool operator==(const Bookmark&, const Bookmark&) = default;

 private:
  std::vector<std::uint8_t> bytes_;
};

// Keeps one access to a located item open. Moves only: every access started is
// ended exactly once.
class RetainedAccess {
 public:
  RetainedAccess(RetainedAccess&& other) noexcept;
  RetainedAccess& operator=(RetainedAccess&& other) noexcept;
  RetainedAccess(const RetainedAccess&) = delete;
  RetainedAccess& operator=(const RetainedAccess&) = delete;
  ~RetainedAccess();

  // The platform's handle of the held access (a descriptor on Linux), for tests and diagnostics.
  const imp::Access& access() const { return access_; }

 private:
  friend struct Resolved;  // only a started access may be wrapped
  explicit RetainedAccess(imp::Access access) : access_(access) {}
  void end();
  imp::Access access_;
};

}  // namespace pallix::bookmarks
