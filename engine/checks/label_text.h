// Row labels and page text brought to one comparable form: Arabic shaping and
// visual order undone, Latin letters lower-cased, punctuation and leader dots gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

// Words separated by single spaces; invalid UTF-8 gives an empty text.
std::u32string normalise_label(std::string_view text);

// The words that say what a label is about, singular, without filler words
// ("Total current assets" -> {"current", "asset"}).
std::vector<std::u32string> content_words(std::u32string_view normalised);

std::u32string reversed(std::u32string_view text);

}  // namespace pallix::engine
