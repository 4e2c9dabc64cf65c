// All-or-nothing output: the content is written to a temporary file in the target's
// folder, flushed to the disk, checked and renamed into place, so a crash, a kill or
// a full disk never leaves a half-written file under the final name.
#pragma once

#include <sys/types.h>

#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "write/byte_sink.h"
#include "write/output_disk.h"

namespace pallix::engine {

using FileWriter = std::function<std::expected<void, std::string>(ByteSink& out)>;

// Which file a write may replace, told apart from one put there since it was looked at.
struct ExistingFile {
  dev_t device = 0;
  ino_t inode = 0;
  mode_t mode = 0;  // kept by the file that replaces it
};

struct WriteTarget {
  std::string path;
  // Unset: the name must be free when the file is moved into place.
  std::optional<ExistingFile> replacing;
};

struct WriteFailure {
  // The name holds a file this write may not replace (it may have appeared
  // meanwhile); nothing was changed and another name can be tried.
  bool name_taken = false;
  std::string message;  // "Could not write \"/out/a.xlsx\": ..."
};

std::expected<void, WriteFailure> write_atomically(const WriteTarget& target, const FileWriter& write,
                                                   const OutputDisk& disk = {});

// All-or-nothing at a name no file holds yet; the failure as a sentence.
std::expected<void, std::string> write_new_file(const std::string& path, const FileWriter& write);

}  // namespace pallix::engine
