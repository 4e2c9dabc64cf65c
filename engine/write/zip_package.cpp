/*
 * Builds the whole archive in a memory buffer and passes its bytes to the sink in chunks only
 * after the archive has closed without error. A failure while building therefore sends the sink
 * nothing, while a failure during the copy can leave it with part of the file.
 */
#include "write/zip_package.h"

#include <zip.h>

namespace pallix::engine {
namespace {

std::expected<void, std::string> copy_out(zip_source_t* memory, ByteSink& out) {
  if (zip_source_open(memory) < 0) return std::unexpected(std::string("could not read the finished file back"));
  char chunk[1 << 14];
  std::expected<void, std::string> copied;
  for (;;) {
    const zip_int64_t n = zip_source_read(memory, chunk, sizeof chunk);
    if (n < 0) copied = std::unexpected(std::string("could not read the finished file back"));
    // Zero means the end of the data and leaves `copied` a success; a read error or a failed write
    // stops the loop with its message kept.
    if (n <= 0 || !copied) break;
    copied = out.write({chunk, static_cast<std::size_t>(n)});
  }
  zip_source_close(memory);
  return copied;
}

}  // namespace

std::expected<void, std::string> ZipPackage::save(ByteSink& out) const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
  if (archive == nullptr) {
    // Opening takes over the source only when it succeeds, so here it is still ours to free.
    if (memory != nullptr) zip_source_free(memory);
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return std::unexpected("could not start the file (" + why + ")");
  }
  zip_error_fini(&error);
  zip_source_keep(memory);  // closing the archive leaves its bytes in `memory` to read

  for (const auto& [name, content] : parts_) {
    // The library reads the buffers only when the archive is closed; the parts
    // outlive that call.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive owns the source only once zip_file_add has succeeded.
      if (source != nullptr) zip_source_free(source);
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      zip_source_free(memory);
      return std::unexpected("could not add " + name + " (" + why + ")");
    }
  }
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    // A failed close leaves the archive open, so it has to be discarded; the free after it drops
    // the extra reference taken by zip_source_keep.
    zip_discard(archive);
    zip_source_free(memory);
    return std::unexpected("could not save the file (" + why + ")");
  }
  auto copied = copy_out(memory, out);
  zip_source_free(memory);
  return copied;
}

}  // namespace pallix::engine
