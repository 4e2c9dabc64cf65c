// Some generators fake bold type by printing the same text two or more times a
// fraction of a point apart. Table finding must see one word, and it is bold.
#pragma once

#include <vector>

#include "model/page.h"

namespace pallix::engine {

// Drops the repeated copies (same text, boxes nearly on top of each other) and
// marks the word that stays as bold. Order of the remaining words is kept.
void merge_overprinted_words(std::vector<Word>& words);

}  // namespace pallix::engine
