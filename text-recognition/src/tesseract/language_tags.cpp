/*
 * Derives a language tag from a Tesseract model name by trying rules in a fixed order: the table
 * of caller spellings, the names that are no language, a bare three-letter code, then such a code
 * with a script suffix. The first rule that fits decides, and the order matters because some names
 * fit more than one. A name that fits none has no tag, and taggedModels leaves that model out. The
 * tables are constant, so the same name gives the same tag on every call.
 */
#include "language_tags.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace PallixVision {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The spellings callers already use for these languages.
constexpr std::array callerTags = {
    Pair{"eng", "en-US"},       Pair{"ara", "ar-SA"}, Pair{"fra", "fr-FR"}, Pair{"deu", "de-DE"},
    Pair{"spa", "es-ES"},       Pair{"ita", "it-IT"}, Pair{"por", "pt-BR"}, Pair{"chi_sim", "zh-Hans"},
    Pair{"chi_tra", "zh-Hant"}, Pair{"jpn", "ja-JP"}, Pair{"kor", "ko-KR"}, Pair{"rus", "ru-RU"},
    Pair{"ukr", "uk-UA"},       Pair{"tha", "th-TH"}, Pair{"vie", "vi-VT"},
};

// ISO 639-2/3 codes that have a two-letter code, which BCP 47 prefers.
constexpr std::array twoLetterCodes = {
    Pair{"ara", "ar"}, Pair{"deu", "de"}, Pair{"eng", "en"}, Pair{"fra", "fr"}, Pair{"ita", "it"}, Pair{"jpn", "ja"},
    Pair{"kor", "ko"}, Pair{"por", "pt"}, Pair{"rus", "ru"}, Pair{"spa", "es"}, Pair{"tha", "th"}, Pair{"ukr", "uk"},
    Pair{"vie", "vi"}, Pair{"afr", "af"}, Pair{"amh", "am"}, Pair{"asm", "as"}, Pair{"aze", "az"}, Pair{"bel", "be"},
    Pair{"ben", "bn"}, Pair{"bod", "bo"}, Pair{"bos", "bs"}, Pair{"bre", "br"}, Pair{"bul", "bg"}, Pair{"cat", "ca"},
    Pair{"ces", "cs"}, Pair{"cos", "co"}, Pair{"cym", "cy"}, Pair{"dan", "da"}, Pair{"div", "dv"}, Pair{"dzo", "dz"},
    Pair{"ell", "el"}, Pair{"epo", "eo"}, Pair{"est", "et"}, Pair{"eus", "eu"}, Pair{"fao", "fo"}, Pair{"fas", "fa"},
    Pair{"fin", "fi"}, Pair{"fry", "fy"}, Pair{"gla", "gd"}, Pair{"gle", "ga"}, Pair{"glg", "gl"}, Pair{"guj", "gu"},
    Pair{"hat", "ht"}, Pair{"heb", "he"}, Pair{"hin", "hi"}, Pair{"hrv", "hr"}, Pair{"hun", "hu"}, Pair{"hye", "hy"},
    Pair{"iku", "iu"}, Pair{"ind", "id"}, Pair{"isl", "is"}, Pair{"jav", "jv"}, Pair{"kan", "kn"}, Pair{"kat", "ka"},
    Pair{"kaz", "kk"}, Pair{"khm", "km"}, Pair{"kir", "ky"}, Pair{"kur", "ku"}, Pair{"lao", "lo"}, Pair{"lat", "la"},
    Pair{"lav", "lv"}, Pair{"lit", "lt"}, Pair{"ltz", "lb"}, Pair{"mal", "ml"}, Pair{"mar", "mr"}, Pair{"mkd", "mk"},
    Pair{"mlt", "mt"}, Pair{"mon", "mn"}, Pair{"mri", "mi"}, Pair{"msa", "ms"}, Pair{"mya", "my"}, Pair{"nep", "ne"},
    Pair{"nld", "nl"}, Pair{"nor", "no"}, Pair{"oci", "oc"}, Pair{"ori", "or"}, Pair{"pan", "pa"}, Pair{"pol", "pl"},
    Pair{"pus", "ps"}, Pair{"que", "qu"}, Pair{"ron", "ro"}, Pair{"san", "sa"}, Pair{"sin", "si"}, Pair{"slk", "sk"},
    Pair{"slv", "sl"}, Pair{"snd", "sd"}, Pair{"sqi", "sq"}, Pair{"srp", "sr"}, Pair{"sun", "su"}, Pair{"swa", "sw"},
    Pair{"swe", "sv"}, Pair{"tam", "ta"}, Pair{"tat", "tt"}, Pair{"tel", "te"}, Pair{"tgk", "tg"}, Pair{"tgl", "tl"},
    Pair{"tir", "ti"}, Pair{"ton", "to"}, Pair{"tur", "tr"}, Pair{"uig", "ug"}, Pair{"urd", "ur"}, Pair{"uzb", "uz"},
    Pair{"yid", "yi"}, Pair{"yor", "yo"},
};

// Script variants of a language ("srp_latn", "aze_cyrl").
constexpr std::array scriptSuffixes = {
    Pair{"_latn", "-Latn"},
    Pair{"_cyrl", "-Cyrl"},
    Pair{"_latf", "-Latf"},
};

// The returned view points into the string literals of the constant tables, so it stays valid
// after the call; a table built at run time would not give that.
std::optional<std::string_view> lookUp(std::string_view key, std::span<const Pair> table) {
  const auto found = std::ranges::find(table, key, &Pair::first);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// Tests the shape only, not whether the code exists: "ceb" passes, "ENG" and "chi_sim" do not.
bool isLanguageCode(std::string_view code) {
  return code.size() == 3 && std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
}

// A code missing from the table is its own tag: "nld" becomes "nl", but "ceb" stays "ceb".
std::string languageTag(std::string_view code) { return std::string(lookUp(code, twoLetterCodes).value_or(code)); }

}  // namespace

std::optional<std::string> tagForModel(std::string_view model) {
  // Has to come first: the code rule below would turn "eng" into "en" instead of "en-US", and
  // "chi_sim" would fit no later rule and get no tag.
  if (auto tag = lookUp(model, callerTags)) return std::string(*tag);
  // "osd" holds orientation data and "equ" equations: no language.
  if (model == "osd" || model == "equ") return std::nullopt;
  // The two names refused above have the shape of a language code, so they must be gone before
  // this test.
  if (isLanguageCode(model)) return languageTag(model);
  for (const auto& [suffix, subtag] : scriptSuffixes) {
    if (model.ends_with(suffix)) {
      const std::string_view code = model.substr(0, model.size() - suffix.size());
      // "aze_cyrl" splits into "aze" and gives "az-Cyrl". The caller spellings are not consulted
      // here, so "deu_latf" becomes "de-Latf" with no region. A longer stem, as in "abc_def_latn",
      // fails the code test and ends without a tag.
      if (isLanguageCode(code)) return languageTag(code) + std::string(subtag);
    }
  }
  // Vertical, historic and other variants have no tag a caller could ask for.
  return std::nullopt;
}

// Keeps the order and repeats of the input; the result may be shorter than it, or empty.
std::vector<TaggedModel> taggedModels(const std::vector<std::string>& models) {
  std::vector<TaggedModel> tagged;
  for (const std::string& model : models) {
    if (auto tag = tagForModel(model)) tagged.push_back({model, std::move(*tag)});
  }
  return tagged;
}

}  // namespace PallixVision
