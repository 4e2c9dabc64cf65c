// Arabic text as PDFs store it (presentation forms) back to plain letters.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

// Each shaped form becomes the letter(s) it shows; a lam-alef ligature becomes
// two letters. Other characters pass through.
std::u32string unshape_arabic(std::u32string_view text);

}  // namespace pallix::engine
