// Peels the decorations off a printed amount: currency, sign marks, percent,
// footnote markers. What remains must be a bare number (or a dash for zero).
#include "amounts/amount_pieces.h"

#include <iterator>
#include <string_view>

#include "amounts/invisible_marks.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Digits of other scripts become ASCII; everything else keeps its identity so
// the printed separators can be reported as printed.
char32_t normalise_char(char32_t c) {
  if (c >= 0xFF10 && c <= 0xFF19) return U'0' + (c - 0xFF10);  // full-width
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);  // Arabic-Indic
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);  // Eastern Arabic-Indic
  if (c >= 0x0966 && c <= 0x096F) return U'0' + (c - 0x0966);  // Devanagari
  if (c >= 0x09E6 && c <= 0x09EF) return U'0' + (c - 0x09E6);  // Bengali
  if (c >= 0x0E50 && c <= 0x0E59) return U'0' + (c - 0x0E50);  // Thai
  switch (c) {
    case 0xFF0C:
      return U',';
    case 0xFF0E:
      return U'.';
    case 0xFF08:
      return U'(';
    case 0xFF09:
      return U')';
    case 0xFF05:
      return U'%';
    case 0x066A:
      return U'%';  // Arabic percent sign
    case 0xFF0B:
      return U'+';
    default:
      return c;
  }
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// A minus that may open a number. The en dash stands in for a minus in much typesetting.
bool is_minus(char32_t c) {
  return c == U'-' || c == 0x2212 || c == 0xFE63 || c == 0xFF0D || c == 0x2013 || c == 0x2010 || c == 0x2011;
}

// Printed alone, these mean zero or nothing.
bool is_dash(char32_t c) {
  return is_minus(c) || c == 0x2012 || c == 0x2014 || c == 0x2015 || c == 0x2E3A || c == 0x2E3B;
}

bool is_superscript_marker(char32_t c) {
  return c == 0x00B9 || c == 0x00B2 || c == 0x00B3 || c == 0x2070 || (c >= 0x2074 && c <= 0x207F) ||
         (c >= 0x1D43 && c <= 0x1D61) || c == 0x02B0 || c == 0x02B3 || c == 0x02E2;
}

bool is_symbol_marker(char32_t c) {
  return c == U'*' || c == 0x2020 || c == 0x2021 || c == U'§' || c == U'¶' || c == U'#' || c == 0x2051 || c == 0x204E;
}

// Longer forms first so "US$" wins over "$". "P=" is the peso sign of fonts
// that lack it, drawn as a P struck through by an equals sign.
constexpr std::u32string_view kCurrencies[] = {
    U"US$", U"P=",  U"AU$",  U"CA$", U"HK$", U"NZ$", U"NT$", U"A$",  U"C$",  U"S$",  U"R$",  U"Rs.", U"Rs",
    U"RM",  U"CHF", U"Fr.",  U"kr.", U"kr",  U"zł",  U"Kč",  U"Ft",  U"lei", U"USD", U"EUR", U"GBP", U"JPY",
    U"CNY", U"RMB", U"INR",  U"AUD", U"CAD", U"NZD", U"SGD", U"HKD", U"SEK", U"NOK", U"DKK", U"PLN", U"CZK",
    U"HUF", U"RON", U"BGN",  U"TRY", U"ILS", U"NIS", U"SAR", U"AED", U"QAR", U"KWD", U"BHD", U"OMR", U"EGP",
    U"JOD", U"MAD", U"ZAR",  U"BRL", U"MXN", U"ARS", U"CLP", U"COP", U"PEN", U"KRW", U"TWD", U"THB", U"MYR",
    U"IDR", U"PHP", U"VND",  U"RUB", U"UAH", U"KZT", U"NGN", U"KES", U"PKR", U"BDT", U"LKR", U"ر.س", U"د.إ",
    U"ج.م", U"ש״ח", U"ש\"ח", U"$",   U"€",   U"£",   U"¥",   U"￥",  U"＄",  U"￡",  U"₹",   U"₩",   U"₽",
    U"₪",   U"₺",   U"₫",    U"₦",   U"฿",   U"₱",   U"¢",   U"₴",   U"円",  U"元",
};

bool is_letter_like(char32_t c) { return is_ascii_letter(c) || (c >= 0x0590 && c <= 0x06FF); }

class Peeler {
 public:
  explicit Peeler(std::u32string text) : s_(std::move(text)), b_(0), e_(s_.size()) { trim(); }

  std::optional<AmountPieces> run() {
    AmountPieces p;
    bool suffix_started = false;
    for (bool changed = true; changed;) {
      changed = peel_prefix(p) || peel_suffix(p, suffix_started);
      trim();
    }
    if (open_paren_) return std::nullopt;
    p.core = s_.substr(b_, e_ - b_);
    if (is_dash_core(p.core)) {
      p.dash = true;
      p.core.clear();
      return p;
    }
    if (p.core.empty()) return std::nullopt;
    return p;
  }

 private:
  void trim() {
    while (b_ < e_ && is_space_char(s_[b_])) ++b_;
    while (e_ > b_ && is_space_char(s_[e_ - 1])) --e_;
  }
  bool rest_has_digit() const {
    for (size_t i = b_; i < e_; ++i)
      if (is_digit(s_[i])) return true;
    return false;
  }
  std::u32string_view rest() const { return std::u32string_view(s_).substr(b_, e_ - b_); }

  static bool is_dash_core(std::u32string_view core) {
    if (core.empty()) return false;
    if (core.size() == 3) {
      std::u32string lower;
      for (char32_t c : core) lower.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);
      if (lower == U"nil") return true;
    }
    for (char32_t c : core)
      if (!is_dash(c)) return false;
    return core.size() <= 3;
  }

  bool set_negative(AmountPieces& p, NegativeStyle style) {
    if (p.negative || p.credit_debit || plus_seen_) return false;  // two sign marks: not one amount
    p.negative = true;
    p.negative_style = style;
    return true;
  }

  // Numbers, signs and brackets start no currency: skip the list for them.
  static bool may_be_currency(char32_t c) {
    return !(is_digit(c) || c == U'(' || c == U')' || c == U'%' || c == U'.' || c == U',' || is_dash(c) || c == U'+');
  }

  bool peel_currency_front(AmountPieces& p) {
    if (!p.currency.empty() || !may_be_currency(s_[b_])) return false;
    for (auto code : kCurrencies) {
      if (rest().starts_with(code)) {
        const size_t after = b_ + code.size();
        if (is_letter_like(code.back()) && after < e_ && is_letter_like(s_[after])) continue;
        p.currency = encode_utf8(code);
        b_ = after;
        return true;
      }
    }
    return false;
  }

  bool peel_currency_back(AmountPieces& p) {
    if (!p.currency.empty() || !may_be_currency(s_[e_ - 1])) return false;
    for (auto code : kCurrencies) {
      if (rest().ends_with(code)) {
        const size_t before = e_ - code.size();
        if (is_letter_like(code.front()) && before > b_ && is_letter_like(s_[before - 1])) continue;
        p.currency = encode_utf8(code);
        p.currency_after = true;
        e_ = before;
        return true;
      }
    }
    return false;
  }

  bool peel_prefix(AmountPieces& p) {
    if (b_ >= e_) return false;
    const char32_t c = s_[b_];
    if (peel_currency_front(p)) return true;
    if (!rest_has_digit()) return false;
    if (c == U'(' && !open_paren_ && !p.negative) {
      open_paren_ = true;
      ++b_;
      return true;
    }
    if (is_minus(c)) {
      if (!set_negative(p, NegativeStyle::minus)) return false;
      ++b_;
      return true;
    }
    if (c == 0x25B3 || c == 0x25B2) {  // △ ▲: the Japanese negative
      if (!set_negative(p, NegativeStyle::triangle)) return false;
      ++b_;
      return true;
    }
    if (c == U'+' && !p.negative && !plus_seen_) {
      plus_seen_ = true;
      ++b_;
      return true;
    }
    if ((c == U'%' || c == 0x2030) && !p.percent) {  // "%12,5" is usual in some languages
      p.percent = true;
      ++b_;
      return true;
    }
    return false;
  }

  bool peel_footnote(AmountPieces& p) {
    const auto r = rest();
    if (r.empty()) return false;
    // Superscript digits or letters, or a run of marker symbols, right after the number.
    size_t n = 0;
    while (n < r.size() && is_superscript_marker(r[r.size() - 1 - n])) ++n;
    if (n == 0)
      while (n < r.size() && is_symbol_marker(r[r.size() - 1 - n])) ++n;
    if (n > 0 && n < r.size()) return take_footnote(p, n, 0);
    // "(a)", "[1]": a short bracketed mark after the number.
    const char32_t last = r.back();
    const char32_t open = last == U')' ? U'(' : last == U']' ? U'[' : 0;
    if (open != 0) {
      const size_t at = r.rfind(open);
      if (at != std::u32string_view::npos && at > 0) {
        const auto inside = r.substr(at + 1, r.size() - at - 2);
        const auto before = r.substr(0, at);
        if (short_mark(inside) && has_digit(before)) return take_footnote(p, r.size() - at, 1);
      }
    }
    // "1)": a mark closed by a parenthesis that nothing opened, after a space.
    if (last == U')' && count(r, U')') > count(r, U'(')) {
      size_t k = r.size() - 1;
      while (k > 0 && (is_digit(r[k - 1]) || is_ascii_letter(r[k - 1]))) --k;
      const size_t len = r.size() - 1 - k;
      if (len >= 1 && len <= 2 && k > 0 && is_space_char(r[k - 1]) && has_digit(r.substr(0, k)))
        return take_footnote(p, len + 1, 0, 1);
    }
    return false;
  }

  static bool short_mark(std::u32string_view inside) {
    if (inside.empty() || inside.size() > 3) return false;
    for (char32_t c : inside)
      if (!is_digit(c) && !is_ascii_letter(c) && !is_symbol_marker(c)) return false;
    return true;
  }
  static bool has_digit(std::u32string_view v) {
    for (char32_t c : v)
      if (is_digit(c)) return true;
    return false;
  }
  static size_t count(std::u32string_view v, char32_t c) {
    size_t n = 0;
    for (char32_t x : v) n += x == c;
    return n;
  }

  // Removes the last `n` characters as the footnote, without `strip_front` /
  // `strip_back` bracket characters in the recorded mark.
  bool take_footnote(AmountPieces& p, size_t n, size_t strip_front, size_t strip_back = 0) {
    if (!p.footnote.empty()) return false;
    const auto mark = rest().substr(rest().size() - n);
    const auto inner = mark.substr(strip_front, mark.size() - strip_front - (strip_back ? strip_back : strip_front));
    p.footnote = encode_utf8(inner);
    e_ -= n;
    return true;
  }

  bool peel_suffix(AmountPieces& p, bool& suffix_started) {
    if (b_ >= e_) return false;
    if (!suffix_started && peel_footnote(p)) return true;
    const char32_t c = s_[e_ - 1];
    if (c == U')' && open_paren_) {
      open_paren_ = false;
      if (!set_negative(p, NegativeStyle::parentheses)) return false;
      --e_;
      suffix_started = true;
      return true;
    }
    if ((c == U'%' || c == 0x2030) && !p.percent) {
      p.percent = true;
      --e_;
      suffix_started = true;
      return true;
    }
    if (peel_credit_debit(p)) {
      suffix_started = true;
      return true;
    }
    if (is_minus(c) && e_ - b_ >= 2 && is_digit(s_[e_ - 2])) {
      if (!set_negative(p, NegativeStyle::trailing_minus)) return false;
      --e_;
      suffix_started = true;
      return true;
    }
    if (peel_currency_back(p)) {
      suffix_started = true;
      return true;
    }
    return false;
  }

  // "1,234 CR" (credit, negative) and "1,234 DR" (debit, positive), with or without a dot.
  bool peel_credit_debit(AmountPieces& p) {
    auto r = rest();
    size_t n = 0;
    if (r.ends_with(U".")) r.remove_suffix(1), n = 1;
    if (r.size() < 3) return false;
    std::u32string tail(r.substr(r.size() - 2));
    for (auto& ch : tail) ch = ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
    if (tail != U"CR" && tail != U"DR") return false;
    const char32_t before = r[r.size() - 3];
    if (!is_digit(before) && !is_space_char(before)) return false;
    if (tail == U"CR") {
      if (!set_negative(p, NegativeStyle::credit)) return false;
    } else {
      if (p.negative || p.credit_debit) return false;
      p.credit_debit = true;
      p.negative_style = NegativeStyle::credit;
    }
    e_ -= n + 2;
    return true;
  }

  std::u32string s_;
  size_t b_, e_;
  bool open_paren_ = false;
  bool plus_seen_ = false;
};

}  // namespace

bool is_space_char(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x3000;
}

std::optional<AmountPieces> split_amount(std::string_view text) {
  if (text.size() > 200) return std::nullopt;  // no cell amount is this long
  // Most cells are bare numbers ("1,234.5"): nothing to peel.
  const bool bare = !text.empty() && text.front() >= '0' && text.front() <= '9' &&
                    text.find_first_not_of("0123456789,.") == std::string_view::npos;
  if (bare) {
    AmountPieces pieces;
    pieces.core.assign(text.begin(), text.end());
    return pieces;
  }
  // Plain words ("Total", "Kerala") are not amounts; only "nil" (or a currency
  // beside a dash, which the words test leaves to the full reading) reads as one.
  const bool plain_words =
      text.size() > 3 &&
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ") == std::string_view::npos;
  if (plain_words) return std::nullopt;
  auto decoded = decode_utf8(text);
  if (!decoded) return std::nullopt;
  std::u32string normal;
  normal.reserve(decoded->size());
  bool arabic = false;
  for (char32_t c : *decoded) {
    if (is_invisible_mark(c)) continue;
    if (c == 0x066B || c == 0x066C) arabic = true;
    normal.push_back(normalise_char(c));
  }
  auto pieces = Peeler(std::move(normal)).run();
  if (pieces) pieces->arabic_separators = arabic;
  return pieces;
}

}  // namespace pallix::engine
