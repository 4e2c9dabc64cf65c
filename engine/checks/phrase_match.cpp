/*
 * Searches a label for fixed phrases; the three public functions all rest on find_phrase, so its
 * idea of a whole word, text bounded by a space or an end of the label, holds for all of them.
 */
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

bool is_cjk(char32_t c) { return c >= 0x3040 && c <= 0x9FFF; }

std::optional<size_t> find_phrase(std::u32string_view label, std::u32string_view phrase) {
  if (phrase.empty()) return std::nullopt;
  const bool attached = is_cjk(phrase.front());
  // A hit inside a longer word is passed over and the search resumes one character on: "cost" in
  // "costa cost" fails at 0 and is found at 6.
  for (size_t at = label.find(phrase); at != std::u32string_view::npos; at = label.find(phrase, at + 1)) {
    if (attached) return at;
    const size_t end = at + phrase.size();
    if ((at == 0 || label[at - 1] == U' ') && (end == label.size() || label[end] == U' ')) return at;
  }
  return std::nullopt;
}

}  // namespace

bool contains_phrase(std::u32string_view label, std::u32string_view phrase) {
  return find_phrase(label, phrase).has_value();
}

std::optional<size_t> find_any(std::u32string_view label, std::span<const std::u32string_view> phrases) {
  std::optional<size_t> first;
  for (auto phrase : phrases)
    if (const auto at = find_phrase(label, phrase); at && (!first || *at < *first)) first = at;
  return first;
}

bool contains_any(std::u32string_view label, std::span<const std::u32string_view> phrases) {
  return find_any(label, phrases).has_value();
}

}  // namespace pallix::engine
