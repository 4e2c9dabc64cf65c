// Points the library at another language data folder for one test, by
// TESSDATA_PREFIX, and puts the old value back afterwards.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace VisionTest {

class TessdataOverride {
 public:
  explicit TessdataOverride(const std::string& folder) {
    if (const char* old = std::getenv("TESSDATA_PREFIX")) previous_ = old;
    setenv("TESSDATA_PREFIX", folder.c_str(), 1);
  }
  ~TessdataOverride() {
    if (previous_) {
      setenv("TESSDATA_PREFIX", previous_->c_str(), 1);
    } else {
      unsetenv("TESSDATA_PREFIX");
    }
  }
  TessdataOverride(const TessdataOverride&) = delete;
  TessdataOverride& operator=(const TessdataOverride&) = delete;

 private:
  std::optional<std::string> previous_;
};

// A fresh language data folder holding links to the named models of the
// system's folder, plus files of the given names holding text that is no
// model at all; removed again with the object.
class TemporaryTessdata {
 public:
  TemporaryTessdata(const std::string& name, const std::vector<std::string>& linked,
                    const std::vector<std::string>& broken = {})
      : folder_(std::filesystem::temp_directory_path() / ("pallix-vision-" + name + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const std::string& model : linked) {
      fs::create_symlink(fs::path(PALLIX_SYSTEM_TESSDATA) / (model + ".traineddata"),
                         folder_ / (model + ".traineddata"));
    }
    for (const std::string& model : broken) {
      std::FILE* file = std::fopen((folder_ / (model + ".traineddata")).c_str(), "w");
      std::fputs("not a model", file);
      std::fclose(file);
    }
  }
  ~TemporaryTessdata() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TemporaryTessdata(const TemporaryTessdata&) = delete;
  TemporaryTessdata& operator=(const TemporaryTessdata&) = delete;

  std::string path() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace VisionTest
