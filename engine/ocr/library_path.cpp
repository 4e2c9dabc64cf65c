/*
 * Picks the path of the vision library to load, the environment's choice first and otherwise one
 * climbed to from the running executable, and gives an empty string on failure.
 */
#include "ocr/library_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pallix::engine {

std::string vision_library_beside(const std::string& engine_path) {
  // MacOS -> Contents -> pallix-core.app -> Helpers -> Contents.
  std::filesystem::path folder = std::filesystem::path(engine_path).parent_path();
  for (int up = 0; up < 4; ++up) {
    // The parent of "/" is "/" itself, so without this check a short absolute path would climb in
    // place and still give a result.
    if (!folder.has_relative_path()) return {};
    folder = folder.parent_path();
  }
  if (folder.empty()) return {};
  return (folder / "Frameworks" / "libpallixvision.so").string();
}

std::string vision_library_path() {
  if (const char* chosen = std::getenv(kVisionLibraryVariable); chosen && *chosen) return chosen;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return vision_library_beside(self.string());
}

}  // namespace pallix::engine
