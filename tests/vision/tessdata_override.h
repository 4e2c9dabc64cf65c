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

// A fresh folder holding links to the named models of the system's folder,
// plus files of the given names holding text that is no model at all.
inline std::filesystem::path tessdataWith(const std::string& name,
                                          const std::vector<std::string>& linked,
                                          const std::vector<std::string>& broken = {}) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("pallix-vision-" + name + "-" +
                                                         std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& model : linked) {
        fs::create_symlink(fs::path(PALLIX_SYSTEM_TESSDATA) / (model + ".traineddata"),
                           folder / (model + ".traineddata"));
    }
    for (const std::string& model : broken) {
        std::FILE* file = std::fopen((folder / (model + ".traineddata")).c_str(), "w");
        std::fputs("not a model", file);
        std::fclose(file);
    }
    return folder;
}

}  // namespace VisionTest
