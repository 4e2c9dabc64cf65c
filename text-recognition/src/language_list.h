// The language list text callers pass: tags separated by commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PallixVision {

// Splits at every lone comma (a comma carrying a combining mark is part of a
// tag), drops empty pieces and keeps the rest exactly as written: no
// trimming, no case change, repeats kept. Ill-formed UTF-8 becomes U+FFFD.
std::vector<std::string> parseLanguageList(std::string_view text);

}  // namespace PallixVision
