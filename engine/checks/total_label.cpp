#include "checks/total_label.h"

#include "checks/label_text.h"

namespace pallix::engine {
namespace {

struct Phrase {
  std::u32string_view text;  // in normalised form
  TotalRank rank;
  bool leading_only;  // "Net ..." names a total only in front
};

// Longer phrases first so "grand total" wins over "total".
constexpr Phrase kPhrases[] = {
    {U"grand total", TotalRank::grand, false},
    {U"total général", TotalRank::grand, false},
    {U"total general", TotalRank::grand, false},
    {U"gesamtsumme", TotalRank::grand, false},
    {U"総計", TotalRank::grand, false},
    {U"总计", TotalRank::grand, false},
    {U"sub-total", TotalRank::subtotal, false},
    {U"sub total", TotalRank::subtotal, false},
    {U"subtotal", TotalRank::subtotal, false},
    {U"sous-total", TotalRank::subtotal, false},
    {U"sous total", TotalRank::subtotal, false},
    {U"zwischensumme", TotalRank::subtotal, false},
    {U"subtotaal", TotalRank::subtotal, false},
    {U"subtotale", TotalRank::subtotal, false},
    {U"小計", TotalRank::subtotal, false},
    {U"小计", TotalRank::subtotal, false},
    {U"totals", TotalRank::total, false},
    {U"total", TotalRank::total, false},
    {U"totaux", TotalRank::total, false},
    {U"totale", TotalRank::total, false},
    {U"summe", TotalRank::total, false},
    {U"insgesamt", TotalRank::total, false},
    {U"gesamt", TotalRank::total, false},
    {U"gesamtbetrag", TotalRank::total, false},
    {U"endsumme", TotalRank::total, false},
    {U"totaal", TotalRank::total, false},
    {U"合計", TotalRank::total, false},
    {U"合计", TotalRank::total, false},
    {U"סך הכל", TotalRank::total, false},
    {U"סה״כ", TotalRank::total, false},
    {U"المجموع", TotalRank::total, false},
    {U"مجموع", TotalRank::total, false},
    {U"الاجمالي", TotalRank::total, false},
    {U"اجمالي", TotalRank::total, false},
    {U"итого", TotalRank::total, false},
    {U"всего", TotalRank::total, false},
    {U"net", TotalRank::total, true},
};

bool is_cjk(char32_t c) { return c >= 0x3040 && c <= 0x9FFF; }

// Matches `phrase` at the start or end of `label` as whole words (CJK phrases
// attach to their neighbours without a space). Gives the rest as the subject.
bool match(std::u32string_view label, const Phrase& phrase, std::u32string& rest) {
  const auto p = phrase.text;
  const bool attached = is_cjk(p.front());
  if (label == p) {
    rest.clear();
    return !phrase.leading_only;
  }
  if (label.size() <= p.size()) return false;
  if (label.starts_with(p) && (attached || label[p.size()] == U' ')) {
    rest = std::u32string(label.substr(p.size()));
    return true;
  }
  if (!phrase.leading_only && label.ends_with(p) && (attached || label[label.size() - p.size() - 1] == U' ')) {
    rest = std::u32string(label.substr(0, label.size() - p.size()));
    return true;
  }
  return false;
}

bool has_right_to_left(std::u32string_view text) {
  for (char32_t c : text)
    if (c >= 0x0590 && c <= 0x06FF) return true;
  return false;
}

bool says_rounded(std::u32string_view label) {
  for (std::u32string_view word : {U"rounded", U"arrondi", U"gerundet", U"redondead"})
    if (label.find(word) != std::u32string_view::npos) return true;
  return false;
}

std::u32string trim(std::u32string s) {
  while (!s.empty() && s.front() == U' ') s.erase(s.begin());
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return s;
}

// "World total (rounded)", "Total (amount)": the remark in brackets is not part of the name.
std::string without_brackets(std::string_view text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '[') ++depth;
    else if ((c == ')' || c == ']') && depth > 0) --depth;
    else if (depth == 0) out.push_back(c);
  }
  return out;
}

}  // namespace

TotalLabel read_total_label(std::string_view text) {
  TotalLabel out;
  const std::u32string logical = normalise_label(text);
  if (logical.empty()) return out;
  // Hebrew and Arabic labels may come in visual order; Latin ones never do
  // ("over ten" read backwards would start with "net").
  std::vector<std::u32string> readings;
  const std::u32string bare = normalise_label(without_brackets(text));
  if (!bare.empty() && bare != logical) readings.push_back(bare);
  readings.push_back(logical);
  if (has_right_to_left(logical)) readings.push_back(reversed(logical));
  for (const std::u32string& label : readings) {
    for (const auto& phrase : kPhrases) {
      std::u32string rest;
      if (!match(label, phrase, rest)) continue;
      rest = trim(rest);
      if (phrase.leading_only && rest.empty()) continue;
      out.rank = phrase.rank;
      out.subject = content_words(rest);
      out.says_rounded = says_rounded(logical);
      out.net = phrase.leading_only;
      return out;
    }
  }
  return out;
}

}  // namespace pallix::engine
