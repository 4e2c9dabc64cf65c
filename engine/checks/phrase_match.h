// Finding fixed phrases in normalised labels and headings.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace pallix::engine {

// `phrase` occurs in `label` as whole words; phrases in Japanese or Chinese
// script attach to their neighbours without spaces, so they match anywhere.
bool contains_phrase(std::u32string_view label, std::u32string_view phrase);

// Where the earliest of `phrases` starts in `label`.
std::optional<size_t> find_any(std::u32string_view label, std::span<const std::u32string_view> phrases);

bool contains_any(std::u32string_view label, std::span<const std::u32string_view> phrases);

}  // namespace pallix::engine
