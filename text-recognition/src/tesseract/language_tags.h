// Tesseract names its models by ISO 639-2/3 codes ("eng", "chi_sim"); callers
// name languages by the tags of the platform they were first written for
// ("en-US", "zh-Hans"). This is the translation between the two.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PallixVision {

// The tag a model reads, or nothing for models that are no language of
// their own (orientation data, equations, vertical variants).
std::optional<std::string> tagForModel(std::string_view model);

struct TaggedModel {
  std::string model;
  std::string tag;
};

// The installed models that read a language, each with its tag.
std::vector<TaggedModel> taggedModels(const std::vector<std::string>& models);

}  // namespace PallixVision
