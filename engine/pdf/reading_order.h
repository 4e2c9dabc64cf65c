// Hebrew and Arabic words as a reader reads them. Poppler only grows a word
// rightwards, so its characters always come in visual (left-to-right) order;
// for right-to-left script that is backwards.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

// A word holding right-to-left letters, turned into logical order: the letters
// reversed, numbers and Latin runs inside it kept as they read ("2014", "1,234"),
// accents and vowel marks kept after their letter. Other words come back as they are.
std::string logical_order(std::string_view visual_word);

}  // namespace pallix::engine
