// Which asked languages the recognition service cannot read. Arabic is
// always asked as well, since every page is also read as Arabic.
#pragma once

#include "answer.h"
#include "recognition_service.h"

#include <string>
#include <vector>

namespace PallixVision {

inline constexpr char arabicTag[] = "ar-SA";

// The asked tags, then "ar-SA", each kept (repeats included, in order) when
// no supported tag is the same Unicode text. A failed query supports nothing.
std::vector<std::string> missingLanguages(const std::vector<std::string>& asked, const RecognitionService& service);

// "this system's Vision cannot read " and the tags joined with ", ".
Failure cannotRead(const std::vector<std::string>& missing);

// The answer of pallix_vision_check; languages may be null.
Answer checkLanguages(const char* languages, const RecognitionService& service);

}  // namespace PallixVision
