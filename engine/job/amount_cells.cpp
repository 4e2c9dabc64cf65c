#include "job/amount_cells.h"

#include <algorithm>

#include "amounts/amount.h"
#include "amounts/amount_repair.h"
#include "layout/find_tables.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// A column is one of amounts when at least this share of its figure-like
// cells read as amounts as they stand: enough that a misread here and there
// does not hide it, too many for a column of references or dates.
constexpr double kAmountColumnShare = 0.5;
constexpr int kAmountColumnCells = 2;

// Letters junk may carry besides the look-alikes of digits ("a", "=e")
// when nothing else in it looks like part of a figure.
constexpr int kStrayLetters = 1;

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool looks_like_digit(char32_t c) { return std::u32string_view(U"OolIS|s").find(c) != std::u32string_view::npos; }

// Characters beyond ASCII that a printed amount carries: currency signs,
// dashes and minus, thin and fixed spaces, Arabic-Indic digits and separators.
bool belongs_to_figures(char32_t c) {
  return c == U'\u00A3' || c == U'\u00A5' || (c >= 0x20A0 && c <= 0x20CF) || (c >= 0x2010 && c <= 0x2015) ||
         c == U'\u2212' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F' || (c >= 0x0660 && c <= 0x066C) ||
         (c >= 0x06F0 && c <= 0x06F9);
}

// Text that could be a misread figure: junk, or letters mixed with digits
// or the brackets of a figure ("ae 4a)"). A word on its own ("Included",
// "n/a", and abbreviations with their points: "n.a.", "Ref.") says what it
// means and is left as it is.
bool could_be_figures(std::string_view text) {
  int letters = 0;
  bool figure_marks = false;
  for (const char32_t c : code_points_of(text)) {
    if (looks_like_digit(c)) continue;
    figure_marks = figure_marks || (c >= '0' && c <= '9') || c == '(' || c == ')';
    if (is_ascii_letter(c) || (c >= 0x80 && !belongs_to_figures(c))) ++letters;
  }
  return letters <= kStrayLetters || figure_marks;
}

// Digits (or their look-alikes) the page's reading must have seen before a
// second reading has to agree with it on their number: "225 555577" read
// again as "2255577" lost digits, not junk.
constexpr int kCountedDigits = 3;

// The digits of a reading in order, Arabic-Indic ones as their Latin
// equals: what two readings of one figure share whatever separators, signs
// or stray marks each saw around them.
std::string digits_of(std::string_view text) {
  std::string digits;
  for (const char32_t c : code_points_of(text)) {
    if (c >= '0' && c <= '9') digits += static_cast<char>(c);
    if (c >= 0x0660 && c <= 0x0669) digits += static_cast<char>('0' + (c - 0x0660));
    if (c >= 0x06F0 && c <= 0x06F9) digits += static_cast<char>('0' + (c - 0x06F0));
  }
  return digits;
}

int digit_count(std::string_view text) {
  return static_cast<int>(std::ranges::count_if(
      text, [](char c) { return (c >= '0' && c <= '9') || looks_like_digit(static_cast<unsigned char>(c)); }));
}

struct ColumnCell {
  int row = 0;
  const Cell* cell = nullptr;
};

std::vector<ColumnCell> body_cells(const Table& table, int column) {
  std::vector<ColumnCell> cells;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    if (row.header || static_cast<std::size_t>(column) >= row.cells.size()) continue;
    const Cell& cell = row.cells[static_cast<std::size_t>(column)];
    if (cell.covered || cell.text.empty()) continue;
    cells.push_back({static_cast<int>(r), &cell});
  }
  return cells;
}

bool is_amount_column(const std::vector<ColumnCell>& cells) {
  int figure_like = 0, amounts = 0;
  for (const ColumnCell& c : cells) {
    if (!could_be_figures(c.cell->text)) continue;
    ++figure_like;
    if (const auto amount = parse_amount(c.cell->text); amount && !amount->percent) ++amounts;
  }
  return amounts >= kAmountColumnCells && amounts >= kAmountColumnShare * figure_like;
}

AmountColumnEvidence evidence_without(const std::vector<ColumnCell>& cells, std::size_t left_out) {
  std::vector<std::string> others;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (i != left_out) others.push_back(cells[i].cell->text);
  return column_evidence(others);
}

bool fits_column(const std::string& text, const AmountColumnEvidence& evidence) {
  const auto amount = parse_amount(text, evidence.mark);
  return amount && (amount->dash || !evidence.decimals || amount->decimals == *evidence.decimals);
}

// The cell's figures, from the best evidence there is: a second reading that
// fits the column, either reading repaired, a second reading that is at least
// an amount. Nothing when none of them reads as one.
std::optional<std::string> settled_text(const std::string& first, const std::optional<std::string>& second,
                                        const AmountColumnEvidence& evidence) {
  // A dash alone is no figure unless the column prints nil so elsewhere: a
  // smudge over an amount may well leave one, and read as nil it would let
  // a sum tie that should not.
  auto is_figure = [&evidence](const std::string& text) {
    if (evidence.dashes > 0 && parse_amount(text).value_or(Amount{}).dash) return true;
    return text.find_first_of("0123456789") != std::string::npos;
  };
  auto usable = [&](const std::optional<std::string>& candidate) {
    return candidate && is_figure(*candidate) && reads_as_column_amount(*candidate, evidence) &&
           fits_column(*candidate, evidence);
  };
  std::vector<std::optional<std::string>> second_readings;
  const bool digits_seen = digit_count(first) >= kCountedDigits;
  if (second && !second->empty() && (!digits_seen || digit_count(*second) == digit_count(first)))
    second_readings = {*second, certain_repair(*second, evidence)};
  const auto second_choice = std::ranges::find_if(second_readings, usable);
  // The page's own digits with only a stray mark at their edge ("14)") stand
  // when the second reading saw nothing usable or saw the same; where the two
  // readings see different figures, small print split one glyph into a digit
  // and a bracket ("0" as "1)") as often as a rule became a bracket, and
  // neither reading can be trusted.
  if (const auto trimmed = without_stray_marks(first, evidence); usable(trimmed)) {
    if (second_choice == second_readings.end() || **second_choice == *trimmed) return trimmed;
    return std::nullopt;
  }
  if (second_choice != second_readings.end()) return *second_choice;
  if (const auto repaired = certain_repair(first, evidence); usable(repaired)) return repaired;
  // Where the column has no one shape, an amount is all there is to ask for.
  if (!evidence.decimals && !second_readings.empty() && is_figure(*second) && reads_as_column_amount(*second, evidence))
    return second;
  return std::nullopt;
}

// Digits a second reading may miss before it is taken for a poor look at the
// cell rather than another reading of its figure ("1599" again as "9").
constexpr int kDigitsASecondReadingMayMiss = 1;

// Whether `again` is `first`'s digits with a digit where `first` shows its
// decimal point: a narrow reading of small print makes a "1" of a point, while
// a point is not made of nothing ("3.2" again as "312").
bool point_read_as_a_digit(std::string_view first, const std::string& again) {
  const std::string digits = digits_of(first);
  const std::size_t point = first.find_last_of(".,");
  if (point == std::string_view::npos || again.size() != digits.size() + 1) return false;
  const std::size_t before = digits_of(first.substr(0, point)).size();
  return again.substr(0, before) == digits.substr(0, before) && again.substr(before + 1) == digits.substr(before);
}

// Whether a second reading of a cell that read as an amount sees other
// figures: other digits, or the same digits with the decimal point where the
// column has it and the first reading has not ("08" again as "0.8"). A second
// reading that saw no digits, or lost several, has no say.
bool sees_other_figures(const std::string& first, const std::string& second, const AmountColumnEvidence& evidence) {
  const std::string again = digits_of(second), digits = digits_of(first);
  if (static_cast<int>(again.size()) + kDigitsASecondReadingMayMiss < static_cast<int>(digits.size())) return false;
  if (again.empty() || point_read_as_a_digit(first, again)) return false;
  if (again != digits) return true;
  return fits_column(second, evidence) && !fits_column(first, evidence);
}

// Digits a second reading must find in a word of an amount column before the
// word counts as a lost figure: a single one is what a digits-only reading
// makes of almost any short word.
constexpr int kDigitsOfALostFigure = 2;

// Whether a word in an amount column ("seas", "ak") was a figure the page's
// reading lost: read again as digits only, it gives a figure of the column's
// shape.
bool was_a_figure(const std::optional<std::string>& second, const AmountColumnEvidence& evidence) {
  return second && static_cast<int>(digits_of(*second).size()) >= kDigitsOfALostFigure &&
         reads_as_column_amount(*second, evidence) && fits_column(*second, evidence);
}

bool centre_inside(const Box& word, const Box& cell) {
  const double x = (word.x0 + word.x1) / 2, y = (word.y0 + word.y1) / 2;
  return x >= cell.x0 && x <= cell.x1 && y >= cell.y0 && y <= cell.y1;
}

// What becomes of one doubtful cell's words.
struct Settlement {
  Box cell;
  std::optional<std::string> text;  // nothing: unreadable
  // Set where the words stand as read but a second reading saw other figures.
  std::string read_again;
};

void apply(const Settlement& s, std::vector<Word>& words) {
  if (!s.read_again.empty()) {
    for (Word& w : words)
      if (centre_inside(w.box, s.cell)) w.read_again = s.read_again;
    return;
  }
  if (!s.text) {
    for (Word& w : words)
      if (centre_inside(w.box, s.cell)) w.unreadable_amount = true;
    return;
  }
  std::optional<Word> merged;
  std::erase_if(words, [&](const Word& w) {
    if (!centre_inside(w.box, s.cell)) return false;
    if (!merged) merged = w;
    return true;
  });
  if (!merged) return;
  merged->text = *s.text;
  merged->box = s.cell;
  words.push_back(std::move(*merged));
}

}  // namespace

std::vector<Word> settle_amount_cells(const Page& page, const ReadFiguresAgain& read_again) {
  std::vector<Settlement> settlements;
  for (const Table& table : find_tables(page).tables) {
    for (int column = 0; column < table.columns; ++column) {
      const std::vector<ColumnCell> cells = body_cells(table, column);
      if (!is_amount_column(cells)) continue;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = *cells[i].cell;
        const AmountColumnEvidence evidence = evidence_without(cells, i);
        // Every cell is looked at twice: a misread digit leaves a figure that
        // reads as well as the true one, and only a second reading shows it.
        const std::optional<std::string> second = read_again ? read_again(cell.box) : std::nullopt;
        if (reads_as_column_amount(cell.text, evidence)) {
          if (second && sees_other_figures(cell.text, *second, evidence))
            settlements.push_back({cell.box, cell.text, *second});
        } else if (could_be_figures(cell.text)) {
          settlements.push_back({cell.box, settled_text(cell.text, second, evidence), {}});
        } else if (was_a_figure(second, evidence)) {
          settlements.push_back({cell.box, std::nullopt, {}});
        }
      }
    }
  }
  std::vector<Word> words = page.words;
  for (const Settlement& s : settlements) apply(s, words);
  return words;
}

void note_cells_read_badly(const std::vector<Word>& words, std::vector<Table>& tables) {
  for (const Word& word : words) {
    if (!word.unreadable_amount && word.read_again.empty()) continue;
    for (Table& table : tables) {
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& cells = table.rows[r].cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
          if (cells[c].box.empty() || !centre_inside(word.box, cells[c].box)) continue;
          const CellPosition at{static_cast<int>(r), static_cast<int>(c)};
          if (word.unreadable_amount) {
            if (std::ranges::find(table.unreadable_cells, at) == table.unreadable_cells.end())
              table.unreadable_cells.push_back(at);
          } else if (std::ranges::find(table.doubtful_cells, at, &DoubtfulCell::at) == table.doubtful_cells.end()) {
            table.doubtful_cells.push_back({at, cells[c].text, word.read_again});
          }
        }
      }
    }
  }
}

}  // namespace pallix::engine
