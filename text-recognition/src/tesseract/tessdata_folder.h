// Where Tesseract's language data lives, and which models it holds.
#pragma once

#include <expected>
#include <string>
#include <vector>

namespace PallixVision {

// TESSDATA_PREFIX when set and not empty, else Debian's folder for
// Tesseract 5. Read afresh on every call, so nothing is cached.
std::string tessdataFolder();

// Names of the *.traineddata files directly in the folder ("eng", "ara"),
// sorted, or why the folder could not be read.
std::expected<std::vector<std::string>, std::string> installedModels(const std::string& folder);

}  // namespace PallixVision
