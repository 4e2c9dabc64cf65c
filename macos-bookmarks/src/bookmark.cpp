/*
 * Carries a bookmark from stored text to open access, leaving the platform work to the imp
 * functions. Decoding checks only the base64; whether the bytes mean anything shows in resolve().
 * A stale item still resolves, and is turned down only when access is asked for. From then on the
 * guard owns the access and hands it on by move.
 */
#include "bookmarks/bookmark.h"

#include "base64.h"
#include "imp.h"
#include "white_space.h"

namespace pallix::bookmarks {

std::expected<Bookmark, Error> Bookmark::from_base64(std::string_view text) {
  auto bytes = decode_base64(trim_white_space(text));
  if (!bytes) return std::unexpected(BadBase64{});
  return Bookmark(std::move(*bytes));
}

std::expected<Bookmark, std::string> Bookmark::make(const std::string& path) {
  auto bytes = imp::make(path);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  return Bookmark(std::move(*bytes));
}

std::string Bookmark::to_base64() const { return encode_base64(bytes_); }

std::expected<Resolved, Error> Bookmark::resolve() const {
  auto resolution = imp::resolve(bytes_);
  if (!resolution) return std::unexpected(ResolveFailed{std::move(resolution.error())});
  if (resolution->url.path.empty()) return std::unexpected(ResolveFailed{"resolved to something that is not a folder"});
  // Copied before the url is moved from in the next statement, as Resolved holds the path twice.
  std::string path = resolution->url.path;
  return Resolved{std::move(path), std::move(resolution->url), resolution->stale};
}

std::expected<RetainedAccess, Error> Resolved::access_retained() const {
  if (stale) return std::unexpected(Stale{});
  // Can fail even after a good resolve(): the item is opened only now and may have changed
  // meanwhile.
  auto access = imp::start_access(url);
  if (!access) return std::unexpected(AccessRefused{});
  return RetainedAccess(*access);
}

RetainedAccess::RetainedAccess(RetainedAccess&& other) noexcept : access_(other.access_) {
  // Without this reset both guards would end the same access.
  other.access_ = imp::Access{};
}

RetainedAccess& RetainedAccess::operator=(RetainedAccess&& other) noexcept {
  if (this != &other) {
    // The access held so far must end before it is overwritten, or nothing could end it later.
    end();
    access_ = other.access_;
    other.access_ = imp::Access{};
  }
  return *this;
}

RetainedAccess::~RetainedAccess() { end(); }

void RetainedAccess::end() {
  if (access_.fd >= 0) imp::stop_access(access_);
}

// Each alternative of Error needs an overload in Words; std::visit does not compile without one.
std::string describe(const Error& error) {
  struct Words {
    std::string operator()(const BadBase64&) const { return "the stored bookmark is not valid base64"; }
    std::string operator()(const ResolveFailed& e) const { return "the bookmark cannot be resolved: " + e.words; }
    std::string operator()(const Stale&) const {
      return "the folder at that path is no longer the one that was granted; grant it again";
    }
    std::string operator()(const AccessRefused&) const { return "the folder cannot be opened"; }
  };
  return std::visit(Words{}, error);
}

}  // namespace pallix::bookmarks
