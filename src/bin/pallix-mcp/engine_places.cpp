#include "engine_places.h"

#include <sys/stat.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace pallix::mcp {
namespace {

// Where the system keeps what any program needs to start: the loader, the C
// and C++ libraries, poppler, Tesseract and its models, fonts.
constexpr std::string_view kSystemRun[] = {"/usr", "/lib", "/lib64", "/lib32", "/bin", "/sbin"};
// Read only: the loader's cache, fontconfig's settings, the zone and locale
// files, fontconfig's shared cache, and the processor count the C library and
// Tesseract look up.
constexpr std::string_view kSystemRead[] = {"/etc", "/var/cache/fontconfig", "/dev/urandom", "/sys/devices/system/cpu"};
// Fontconfig's per-user settings, fonts and cache, under the home folder.
constexpr std::string_view kHomeFontPlaces[] = {".config/fontconfig", ".cache/fontconfig", ".local/share/fonts",
                                                ".fonts"};

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The app bundle the engine sits in (the outermost folder named "*.app"), so
// the engine reaches its libraries in Frameworks; the engine's own folder when
// it lies in no bundle.
std::string bundle_of(const std::string& engine) {
  std::string bundle = parent_of(engine);
  for (std::string folder = bundle; folder.size() > 1; folder = parent_of(folder))
    if (folder.ends_with(".app")) bundle = folder;
  return bundle;
}

void add_from_environment(std::vector<std::string>& places, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const char* value = std::getenv(name); value && *value == '/') places.emplace_back(value);
}

}  // namespace

EnginePlaces engine_places(const std::string& engine, const std::string& input, const std::string& output_folder) {
  EnginePlaces places;
  for (auto folder : kSystemRun) places.run.emplace_back(folder);
  if (const std::string bundle = bundle_of(engine); !bundle.empty()) places.run.push_back(bundle);
  // A vision library or models chosen through the environment are the engine's to load.
  add_from_environment(places.run, {"PALLIX_VISION_LIBRARY"});

  for (auto folder : kSystemRead) places.read.emplace_back(folder);
  add_from_environment(places.read, {"TESSDATA_PREFIX", "FONTCONFIG_PATH"});
  if (const char* file = std::getenv("FONTCONFIG_FILE"); file && *file == '/') {
    // The settings file and what it names beside it, such as its cache folder.
    places.read.push_back(parent_of(file));
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    for (auto place : kHomeFontPlaces) places.read.push_back(std::string(home) + "/" + std::string(place));
  if (!input.empty()) places.read.push_back(input);

  places.write.emplace_back("/dev/null");
  if (!output_folder.empty()) {
    std::string existing = output_folder;
    while (existing.size() > 1 && !exists(existing)) existing = parent_of(existing);
    if (!existing.empty()) places.write.push_back(existing);
  }
  return places;
}

}  // namespace pallix::mcp
