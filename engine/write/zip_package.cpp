#include "write/zip_package.h"

#include <zip.h>

namespace pallix::engine {
namespace {

std::string open_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

std::expected<void, std::string> ZipPackage::save(const std::string& path) const {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return std::unexpected("could not create the file (" + open_error_text(code) + ")");

  for (const auto& [name, content] : parts_) {
    // The library reads the buffers only when the archive is closed; the parts
    // outlive that call.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source != nullptr) zip_source_free(source);
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      return std::unexpected("could not add " + name + " (" + why + ")");
    }
  }
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    return std::unexpected("could not save the file (" + why + ")");
  }
  return {};
}

}  // namespace pallix::engine
