// Column heads such as "2024" print like amounts; callers ask this before summing.
#include "amounts/amount.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

// The length must match exactly, so "2024" does not pass for a two-digit year.
bool is_digits(std::string_view s, size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool reads_as_year(std::string_view text) {
  std::string_view s = trim(text);
  for (std::string_view prefix : {"FY", "CY", "fy", "Fy"}) {
    if (s.starts_with(prefix)) {
      s = trim(s.substr(prefix.size()));
      if (s.starts_with("'") && is_digits(s.substr(1), 2)) return true;  // FY'24
      if (is_digits(s, 2)) return true;                                  // FY24
      // A prefix without a two-digit year after it is dropped and the rest goes on: "FY2025E" is
      // "2025E" here and "2025" after the suffix loop.
      break;
    }
  }
  // At most one suffix comes off. Sizes count bytes, so the UTF-8 year character takes three.
  for (std::string_view suffix : {"\u5E74", "E", "A", "P", "*"}) {  // 2024年, 2025E
    if (s.ends_with(suffix)) {
      s = trim(s.substr(0, s.size() - suffix.size()));
      break;
    }
  }
  if (looks_like_year(s)) return true;
  // The length test comes first, so that four bytes can be cut off and something is left for the
  // joiner.
  if (s.size() < 6 || !looks_like_year(s.substr(0, 4))) return false;
  // Fiscal spans: 2023/24, 2023-24, 2023–2024.
  std::string_view rest = s.substr(4);
  for (std::string_view joiner : {"/", "-", "\u2013", "\u2014"}) {
    if (rest.starts_with(joiner)) {
      rest = rest.substr(joiner.size());
      // "2023/24" leaves "24", which passes the two-digit test; a longer rest must read as a full
      // year.
      return is_digits(rest, 2) || looks_like_year(rest);
    }
  }
  return false;
}

}  // namespace pallix::engine
