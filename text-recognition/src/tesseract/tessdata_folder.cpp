/*
 * Picks the language data folder from the environment or a fixed default, and lists the models in
 * it, reporting directory errors as text.
 */
#include "tessdata_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace PallixVision {

std::string tessdataFolder() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  if (prefix != nullptr && prefix[0] != '\0') return prefix;
  return "/usr/share/tesseract-ocr/5/tessdata";
}

std::expected<std::vector<std::string>, std::string> installedModels(const std::string& folder) {
  namespace fs = std::filesystem;
  constexpr std::string_view suffix = ".traineddata";
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return std::unexpected("cannot read " + folder + ": " + error.message());

  std::vector<std::string> models;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) return std::unexpected("cannot read " + folder + ": " + error.message());
    std::error_code ignored;
    // Follows links, so a folder of links to the system's models works.
    if (!entries->is_regular_file(ignored)) continue;
    std::string name = entries->path().filename().string();
    // The size test drops a file called just ".traineddata", which would leave an empty model
    // name.
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    name.resize(name.size() - suffix.size());
    models.push_back(std::move(name));
  }
  // A failed increment puts the iterator at the end, which stops the loop; without this check a
  // partial list would pass for a full one.
  if (error) return std::unexpected("cannot read " + folder + ": " + error.message());
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::ranges::sort(models);
  return models;
}

}  // namespace PallixVision
