#include "write/number_format.h"

#include <cstddef>

namespace pallix::engine {
namespace {

// Text inside a format code is quoted; a quote cannot appear within the quotes.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c != '"') out += c;
  }
  return out + "\"";
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string trimmed_right(std::string_view text) {
  const auto last = text.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t first_digit(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_ascii_digit(text[i])) return i;
  }
  // Digits in other scripts are multi-byte; any non-ASCII byte then marks the number.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  }
  return text.size();
}

// The currency as it sits around the number: `before` or after, and whether a
// space separates the two.
struct CurrencyPlacement {
  bool before = true;
  bool spaced = false;
};

CurrencyPlacement currency_placement(std::string_view printed, std::string_view currency) {
  CurrencyPlacement placement;
  const auto at = printed.find(currency);
  if (at == std::string_view::npos) return placement;
  placement.before = at < first_digit(printed);
  if (placement.before) {
    const auto next = at + currency.size();
    placement.spaced = next < printed.size() && printed[next] == ' ';
  } else {
    placement.spaced = at > 0 && printed[at - 1] == ' ';
  }
  return placement;
}

std::string digits_pattern(const Amount& amount) {
  std::string pattern = amount.grouped ? "#,##0" : "0";
  if (amount.decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(amount.decimals), '0');
  if (amount.percent) pattern += "%";
  return pattern;
}

// The marker a "1 CR" / "1 DR" amount was printed with.
std::string credit_marker(std::string_view printed) {
  for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
    const char a = static_cast<char>(printed[i] & ~0x20);
    const char b = static_cast<char>(printed[i + 1] & ~0x20);
    if ((a == 'C' || a == 'D') && b == 'R') return std::string(printed.substr(i, 2));
  }
  return "CR";
}

std::string triangle_marker(std::string_view printed) {
  return printed.find("\xE2\x96\xB2") != std::string_view::npos ? "\xE2\x96\xB2" : "\xE2\x96\xB3";  // ▲ or △
}

// The footnote marker as printed after the number, with what opens it: " (a)"
// of "12,345 (a)", "¹" of "12,345¹". It is no part of the value, but of what
// the reader saw.
std::string footnote_suffix(const Amount& amount, std::string_view printed) {
  if (amount.footnote.empty()) return {};
  auto at = printed.rfind(amount.footnote);
  if (at == std::string_view::npos) return quoted(" " + amount.footnote);
  while (at > 0 && std::string_view(" ([").find(printed[at - 1]) != std::string_view::npos) --at;
  return quoted(trimmed_right(printed.substr(at)));
}

}  // namespace

std::string number_format_for(const Amount& amount, std::string_view printed) {
  const std::string digits = digits_pattern(amount);

  std::string currency_before;
  std::string currency_after;
  if (!amount.currency.empty()) {
    const auto placement = currency_placement(printed, amount.currency);
    if (placement.before) {
      currency_before = quoted(amount.currency + (placement.spaced ? " " : ""));
    } else {
      currency_after = quoted((placement.spaced ? " " : "") + amount.currency);
    }
  }
  const std::string note = footnote_suffix(amount, printed);
  const std::string body = currency_before + digits + currency_after;
  const std::string positive = body + note;

  std::string negative;
  switch (amount.negative_style) {
    case NegativeStyle::parentheses:
      // "$ (1,234)" and "($ 1,234)" are both printed; keep whichever this was.
      if (!currency_before.empty() && printed.find(amount.currency) < printed.find('(')) {
        negative = currency_before + "(" + digits + ")" + currency_after + note;
      } else {
        negative = "(" + body + ")" + note;
      }
      break;
    case NegativeStyle::trailing_minus:
      negative = body + "-" + note;
      break;
    case NegativeStyle::credit:
      negative = body + quoted(" " + credit_marker(printed)) + note;
      break;
    case NegativeStyle::triangle:
      negative = quoted(triangle_marker(printed)) + positive;
      break;
    case NegativeStyle::minus:
      negative = "-" + positive;
      break;
  }
  // An amount read as negative always brings its style; "(1,234)" without the
  // style flag set still prints in parentheses.
  if (amount.parentheses && amount.negative_style == NegativeStyle::minus) negative = "(" + body + ")" + note;

  if (amount.dash) {
    const std::string dash = trimmed(printed);
    const bool plain = !dash.empty() && dash.size() <= 8 && dash.find('"') == std::string::npos;
    return positive + ";" + negative + ";" + quoted(plain ? dash : "\xE2\x80\x94");  // —
  }
  // "△0", "(0)" and "-0" are printed as negatives: the zero section keeps the mark.
  if (amount.negative && amount.value == Decimal{}) return positive + ";" + negative + ";" + negative;
  if (negative == "-" + positive) return positive;  // the default for negatives
  return positive + ";" + negative;
}

}  // namespace pallix::engine
