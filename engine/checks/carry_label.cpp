#include "checks/carry_label.h"

#include <string>

#include "checks/label_text.h"

namespace pallix::engine {
namespace {

// Some words serve both ends of the break ("Übertrag", "transport"), so the
// phrases are not told apart by direction: where the row stands says that.
constexpr std::u32string_view kPhrases[] = {
    U"carried forward",
    U"carried over",
    U"brought forward",
    U"brought over",
    U"c/f",
    U"b/f",
    U"c f",
    U"b f",
    U"übertrag",
    U"uebertrag",
    U"à reporter",
    U"a reporter",
    U"report",
    U"reporté",
    U"reporte",
    U"suma y sigue",
    U"suma anterior",
    U"a transportar",
    U"transporte",
    U"a riportare",
    U"riporto",
    U"transport",
    U"transportar",
};

bool word_at(std::u32string_view label, std::u32string_view phrase) {
  if (label == phrase) return true;
  if (label.size() <= phrase.size()) return false;
  if (label.starts_with(phrase) && label[phrase.size()] == U' ') return true;
  return label.ends_with(phrase) && label[label.size() - phrase.size() - 1] == U' ';
}

}  // namespace

bool reads_as_carry(std::string_view label) {
  const std::u32string text = normalise_label(label);
  for (const auto phrase : kPhrases)
    if (word_at(text, phrase)) return true;
  return false;
}

}  // namespace pallix::engine
