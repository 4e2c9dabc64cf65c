// Whether a recognised line reads as Arabic, for the probe counts.
#pragma once

#include <string_view>

namespace PallixVision {

// U+0600–06FF, 0750–077F, 08A0–08FF, FB50–FDFF, FE70–FEFF: the Arabic blocks,
// so Arabic punctuation and Arabic-Indic digits count too.
bool isArabicLetter(char32_t codePoint);

// At least half of the code points that are neither space separators nor
// tabs are Arabic; false when there are none. Line ends are counted.
bool mostlyArabic(std::string_view utf8);

}  // namespace PallixVision
