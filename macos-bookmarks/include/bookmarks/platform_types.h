// The platform's handles, kept as plain values so callers never see the
// platform's calls. On Linux a bookmark names an item by device and inode, and
// held access is an open descriptor of that item.
#pragma once

#include <cstdint>
#include <string>

namespace pallix::bookmarks::imp {

struct Url {
  std::string path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const Url&, const Url&) = default;
};

struct Access {
  int fd = -1;  // -1 once the access has ended or been moved away
};

}  // namespace pallix::bookmarks::imp
