// Reads a printed amount exactly: the decorations come off (amount_pieces), the
// separators are told apart (number_shape), the digits become a scaled integer.
#include "amounts/amount_pieces.h"
#include "amounts/number_shape.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// 36 digits stay below 10^36, while a signed 128-bit integer reaches about 1.7 x 10^38, room for
// some 170 such values.
constexpr size_t kMaxDigits = 36;  // leaves headroom in 128 bits for sums of many rows

// Western groups (1,234,567) or Indian ones (12,34,567); the first group is never empty.
bool groups_are_valid(const std::vector<std::u32string_view>& runs) {
  // A single run has no groups to check, so "1234" passes whatever its length.
  if (runs.size() < 2) return true;
  const auto& first = runs.front();
  if (first.empty() || first.size() > 3) return false;
  bool western = true;
  for (size_t i = 1; i < runs.size(); ++i) western = western && runs[i].size() == 3;
  if (western) return true;
  // Indian grouping ends in three digits, has pairs in the middle and one or two digits in front:
  // 12,34,567 passes, 123,45,678 does not.
  if (runs.back().size() != 3 || first.size() > 2) return false;
  for (size_t i = 1; i + 1 < runs.size(); ++i)
    if (runs[i].size() != 2) return false;
  return true;
}

// An unknown column mark matches nothing, which is why "1,234" on its own falls back to grouped
// thousands.
bool mark_char_matches(char32_t c, DecimalMark mark) {
  const auto k = separator_kind(c);
  return (k == SeparatorKind::comma && mark == DecimalMark::comma) ||
         (k == SeparatorKind::point && mark == DecimalMark::point);
}

// Index into shape.separators of the decimal mark, -1 for none, nothing for a
// number whose separators contradict each other.
std::optional<int> decimal_separator(const NumberShape& shape, DecimalMark column_mark) {
  const auto& seps = shape.separators;
  if (seps.empty()) return -1;
  const int last = static_cast<int>(seps.size()) - 1;
  const auto last_kind = separator_kind(seps.back());
  // Nothing stands before a leading separator, so there are no groups: ".5" has its mark at index
  // 0, and ".5,3" is rejected.
  if (shape.leading_separator) return seps.size() == 1 ? std::optional<int>(0) : std::nullopt;
  if (last_kind == SeparatorKind::arabic_decimal) return last;
  // A space, apostrophe or Arabic group separator in last place means a whole number: "1 234" has
  // no decimal mark.
  if (last_kind != SeparatorKind::comma && last_kind != SeparatorKind::point) return -1;
  switch (evidence_of(shape)) {
    case DecimalMark::comma:
      // The evidence can name a mark that the number does not itself show: "1.234.567" points to
      // comma, yet its last separator is a point, so there is no decimal part.
      return last_kind == SeparatorKind::comma ? last : -1;
    case DecimalMark::point:
      return last_kind == SeparatorKind::point ? last : -1;
    case DecimalMark::unknown:
      break;
  }
  // "1,234" or "1.234": the column decides; alone it reads as grouped thousands.
  return mark_char_matches(seps.back(), column_mark) ? last : -1;
}

std::optional<Amount> read_number(const AmountPieces& pieces, DecimalMark column_mark) {
  const auto shape = shape_of(pieces.core);
  if (!shape) return std::nullopt;
  const auto decimal_at = decimal_separator(*shape, column_mark);
  if (!decimal_at) return std::nullopt;

  // Integer runs are those before the decimal mark; the fraction is one run after it.
  std::vector<std::u32string_view> whole_runs;
  std::u32string_view fraction;
  std::optional<char32_t> group;
  if (shape->leading_separator) {
    fraction = shape->runs[0];
  } else {
    // In "1,234.56" the mark is separator 1, so the first two runs are whole digits and "56" is
    // the fraction. Without a mark every run is whole.
    const size_t whole_count = *decimal_at < 0 ? shape->runs.size() : static_cast<size_t>(*decimal_at) + 1;
    for (size_t i = 0; i < whole_count; ++i) whole_runs.push_back(shape->runs[i]);
    if (*decimal_at >= 0) fraction = shape->runs.back();
    for (size_t i = 0; i + 1 < whole_count; ++i) {
      const char32_t sep = shape->separators[i];
      // Grouping separators are one kind throughout (all spaces count as one kind).
      if (group && separator_kind(*group) != separator_kind(sep)) return std::nullopt;
      // An Arabic decimal mark cannot group digits, so one that stands between whole runs rejects
      // the number.
      if (separator_kind(sep) == SeparatorKind::arabic_decimal) return std::nullopt;
      // The last grouping character is the one reported, which shows when different space
      // characters are mixed.
      group = sep;
    }
    if (!groups_are_valid(whole_runs)) return std::nullopt;
  }
  size_t digit_count = fraction.size();
  for (const auto& run : whole_runs) digit_count += run.size();
  // Checked before any digit is added up, so units cannot overflow.
  if (digit_count > kMaxDigits || fraction.size() > static_cast<size_t>(max_decimal_scale)) return std::nullopt;

  Amount amount;
  __int128 units = 0;
  const auto take = [&units](std::u32string_view run) {
    for (char32_t d : run) units = units * 10 + static_cast<int>(d - U'0');
  };
  for (const auto& run : whole_runs) take(run);
  take(fraction);
  // "1,234.56" has built up units of 123456 by now and is stored with scale 2.
  amount.value = Decimal{pieces.negative ? -units : units, static_cast<int>(fraction.size())};
  amount.decimals = static_cast<int>(fraction.size());
  amount.grouped = group.has_value();
  if (group) amount.group_separator = encode_utf8(std::u32string(1, *group));
  // A mark is reported even for a number without decimals: commas as groups imply a point, points
  // as groups imply a comma, and otherwise the column's mark is passed on. An Arabic decimal mark
  // is reported as point.
  if (*decimal_at >= 0) {
    const char32_t mark = shape->separators[static_cast<size_t>(*decimal_at)];
    amount.mark = separator_kind(mark) == SeparatorKind::comma ? DecimalMark::comma : DecimalMark::point;
  } else if (group && separator_kind(*group) == SeparatorKind::comma) {
    amount.mark = DecimalMark::point;
  } else if (group && separator_kind(*group) == SeparatorKind::point) {
    amount.mark = DecimalMark::comma;
  } else {
    amount.mark = column_mark;
  }
  return amount;
}

}  // namespace

// Without a choice from the caller, a trailing minus is read as a sign.
std::optional<Amount> parse_amount(std::string_view text, DecimalMark mark) {
  return parse_amount(text, mark, TrailingMinus::sign);
}

std::optional<Amount> parse_amount(std::string_view text, DecimalMark mark, TrailingMinus trailing) {
  const auto pieces = split_amount(text);
  if (!pieces) return std::nullopt;
  // Under range, a number whose minus trails gives no amount rather than a negative one.
  if (trailing == TrailingMinus::range && pieces->negative &&
      pieces->negative_style == NegativeStyle::trailing_minus)
    return std::nullopt;
  Amount amount;
  // A dash skips read_number, so the value stays as Amount starts out and the column's mark is
  // passed on.
  if (pieces->dash) {
    amount.dash = true;
    amount.mark = mark;
  } else {
    auto number = read_number(*pieces, mark);
    if (!number) return std::nullopt;
    amount = std::move(*number);
  }
  // These fields are set after the branch because the number moved in above replaces the whole
  // Amount; set earlier, they would be lost.
  amount.negative = pieces->negative;
  amount.parentheses = pieces->negative && pieces->negative_style == NegativeStyle::parentheses;
  amount.negative_style = pieces->negative_style;
  amount.percent = pieces->percent;
  amount.currency = pieces->currency;
  amount.currency_after = pieces->currency_after;
  amount.footnote = pieces->footnote;
  return amount;
}

void DecimalMarkEvidence::add(std::string_view cell_text) {
  const auto pieces = split_amount(cell_text);
  // Dashes, numbers with Arabic separators and cells that cannot be split cast no vote.
  if (!pieces || pieces->dash || pieces->arabic_separators) return;
  const auto shape = shape_of(pieces->core);
  if (!shape) return;
  switch (evidence_of(*shape)) {
    case DecimalMark::point:
      ++point_votes_;
      break;
    case DecimalMark::comma:
      ++comma_votes_;
      break;
    case DecimalMark::unknown:
      break;
  }
}

// A side needs more than twice the other's votes: 1 to 0 and 3 to 1 decide, 2 to 1 does not, and
// no votes at all give unknown.
DecimalMark DecimalMarkEvidence::decide() const {
  // A clear majority decides; a column that argues with itself stays undecided.
  if (point_votes_ > 2 * comma_votes_) return DecimalMark::point;
  if (comma_votes_ > 2 * point_votes_) return DecimalMark::comma;
  return DecimalMark::unknown;
}

void TrailingMinusEvidence::add(std::string_view cell_text) {
  const auto pieces = split_amount(cell_text);
  if (!pieces || pieces->dash) return;
  // Credit style is tested first and without looking at the sign, so such a cell is not counted as
  // plain.
  if (pieces->negative_style == NegativeStyle::credit) ++credit_debit_;
  else if (pieces->negative && pieces->negative_style == NegativeStyle::trailing_minus) ++trailing_;
  else ++plain_;
}

// One credit-style cell is enough for sign. Otherwise it takes two trailing minuses beside at
// least one plain amount: "5-", "7-" and "100" give sign, while "5-" and "7-" alone give range.
TrailingMinus TrailingMinusEvidence::decide() const {
  if (credit_debit_ > 0 || (trailing_ >= 2 && plain_ > 0)) return TrailingMinus::sign;
  return TrailingMinus::range;
}

}  // namespace pallix::engine
