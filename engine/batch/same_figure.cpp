/*
 * Finds figures that should appear twice and reports whether the two printings agree. One kind of
 * check links two different statements of the same year, such as net income in the income
 * statement and in the cash flow; the other links a year's own report with the prior-year column
 * of a later one. Both pick their lines by key and year, drop the pair when more than one line or
 * file would fit, and hand the two lines to compare. Pointers to lines lead into the caller's data
 * and are not kept in the results.
 */
#include "batch/same_figure.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

// Matched against the whole key, so each accepted wording is listed separately, in lower case and
// without punctuation.
constexpr std::array<std::u32string_view, 14> kNetIncome{
    U"net income",          U"net profit",           U"net loss",           U"net income loss",
    U"net profit loss",     U"profit for the year",  U"loss for the year",  U"profit loss for the year",
    U"net earnings",        U"profit after tax",     U"profit for the financial year", U"jahresüberschuss",
    U"konzernjahresüberschuss", U"jahresergebnis"};
// Matched as beginnings, so what follows may vary: "cash at end of year" and "cash at end of
// period" both fit.
constexpr std::array<std::u32string_view, 8> kClosingCash{
    U"cash and cash equivalents at end of",  U"cash and cash equivalents at the end of",
    U"cash at end of",                       U"cash at the end of",
    U"closing cash and cash equivalents",    U"cash and cash equivalents end of",
    U"finanzmittelfonds am ende der periode", U"finanzmittelfonds am ende des geschäftsjahres"};
// Matched whole, because as a beginning "cash" would also take in other lines that merely start
// with that word.
constexpr std::array<std::u32string_view, 7> kCash{
    U"cash and cash equivalents", U"cash",  U"cash and bank balances", U"cash at bank and in hand",
    U"cash and cash equivalent",  U"zahlungsmittel und zahlungsmitteläquivalente", U"flüssige mittel"};

bool one_of(std::u32string_view key, std::span<const std::u32string_view> phrases) {
  return std::ranges::find(phrases, key) != phrases.end();
}
bool starts_with_one_of(std::u32string_view key, std::span<const std::u32string_view> phrases) {
  return std::ranges::any_of(phrases, [&](std::u32string_view p) { return key.starts_with(p); });
}

// Which lines of a statement carry a figure that another statement prints too.
struct Role {
  // The statement and the test go together: only_line and years_of require both before a line
  // counts.
  MainStatement statement;
  std::function<bool(const FigureLine&)> is;
};

struct Pairing {
  Role from, to;
};

// Built once, on the first call. In each pairing the `from` side supplies the years to check and
// the label that is reported.
const std::array<Pairing, 2>& pairings() {
  static const std::array<Pairing, 2> all{{
      {{MainStatement::income, [](const FigureLine& l) { return one_of(l.key, kNetIncome); }},
       // the indirect method starts from net income; a statement starting elsewhere has no such line
       {MainStatement::cash_flow, [](const FigureLine& l) { return l.first && one_of(l.key, kNetIncome); }}},
      {{MainStatement::cash_flow, [](const FigureLine& l) { return starts_with_one_of(l.key, kClosingCash); }},
       {MainStatement::balance_sheet, [](const FigureLine& l) { return one_of(l.key, kCash); }}},
  }};
  return all;
}

bool has_statement(const StatementFigures& figures, MainStatement statement) {
  return std::ranges::any_of(figures.lines, [&](const FigureLine& l) { return l.statement == statement; });
}

// The one line of the role printing a figure for `year`; nothing when none or several do.
const FigureLine* only_line(const StatementFigures& figures, const Role& role, int year) {
  const FigureLine* found = nullptr;
  for (const FigureLine& line : figures.lines) {
    if (line.statement != role.statement || !role.is(line) || !line.by_year.contains(year)) continue;
    if (found != nullptr) return nullptr;
    found = &line;
  }
  return found;
}

// Years are gathered over all lines of the role, so a year listed here may still have two
// competing lines; callers settle that with only_line.
std::set<int> years_of(const StatementFigures& figures, const Role& role) {
  std::set<int> years;
  for (const FigureLine& line : figures.lines)
    if (line.statement == role.statement && role.is(line))
      for (const auto& [year, figure] : line.by_year) years.insert(year);
  return years;
}

// Both lines must have a figure for the year, since at() throws otherwise; callers ensure it
// through only_line or contains. Differing units give no check at all rather than a mismatch, and
// the label is taken from the first line.
std::optional<SameFigureCheck> compare(const FigureLine& a, const std::string& from, const FigureLine& b,
                                       const std::string& to, int year) {
  // A figure in thousands is not the same figure in millions.
  if (a.unit != b.unit) return std::nullopt;
  const PrintedBalance& x = a.by_year.at(year);
  const PrintedBalance& y = b.by_year.at(year);
  return SameFigureCheck{a.label, from, to, year, {x.printed, y.printed},
                         x.value == y.value ? Verdict::tie : Verdict::mismatch};
}

// The statement's latest year, which its report is for.
std::optional<int> latest_year(const StatementFigures& figures, MainStatement statement) {
  // Stays empty when the statement is absent or none of its lines has a figure. The last entry of
  // by_year is taken as its newest year.
  std::optional<int> latest;
  for (const FigureLine& line : figures.lines)
    if (line.statement == statement && !line.by_year.empty())
      latest = std::max(latest.value_or(0), line.by_year.rbegin()->first);
  return latest;
}

// Lines of the statement whose label it prints once, by label.
std::map<std::u32string, const FigureLine*> lines_by_label(const StatementFigures& figures,
                                                           MainStatement statement) {
  std::map<std::u32string, const FigureLine*> once;
  std::set<std::u32string> repeated;
  for (const FigureLine& line : figures.lines) {
    if (line.statement != statement) continue;
    // emplace leaves the first line in place when the key is already there, and the failure marks
    // the label as repeated.
    if (!once.emplace(line.key, &line).second) repeated.insert(line.key);
  }
  // Repeats are erased only after the loop: erased at once, a third line with the same label would
  // go in again as if it were unique.
  for (const std::u32string& key : repeated) once.erase(key);
  return once;
}

// Handles a year's statements that lie in separate files, for example an income statement in one
// and the cash flow in another. Each year of the `from` line is paired on its own, so one year can
// be checked while another is left out.
void add_role_pairs_across(const std::vector<NamedStatement>& files, std::vector<SameFigureCheck>& out) {
  for (const Pairing& p : pairings()) {
    for (const NamedStatement& a : files) {
      const StatementFigures& fa = a.facts.figures;
      // Only statements of one year split over files: a report printing both
      // statements is checked within itself.
      if (has_statement(fa, p.to.statement)) continue;
      for (int year : years_of(fa, p.from)) {
        const FigureLine* line = only_line(fa, p.from, year);
        if (line == nullptr) continue;
        const NamedStatement* partner = nullptr;
        const FigureLine* partner_line = nullptr;
        int candidates = 0;
        for (const NamedStatement& b : files) {
          // The partner may not hold the `from` statement either, since it would then have a
          // figure of its own to be compared with.
          if (&b == &a || has_statement(b.facts.figures, p.from.statement)) continue;
          if (const FigureLine* other = only_line(b.facts.figures, p.to, year)) {
            ++candidates;
            partner = &b;
            partner_line = other;
          }
        }
        // If the 2024 and 2023 cash flow files both print 2023, that year has two candidates and
        // is skipped, while 2024 has one and is checked.
        if (candidates != 1) continue;
        if (auto check = compare(*line, a.name, *partner_line, partner->name, year)) out.push_back(*check);
      }
    }
  }
}

// Sets a report's own year against the same year as a later report repeats it. A 2024 report with
// columns 2024 and 2023 has the prior year 2023, and its partner is the one file whose newest year
// for that statement is 2023.
void add_prior_years(const std::vector<NamedStatement>& files, std::vector<SameFigureCheck>& out) {
  for (MainStatement statement : {MainStatement::income, MainStatement::balance_sheet, MainStatement::cash_flow}) {
    for (const NamedStatement& later : files) {
      const auto later_year = latest_year(later.facts.figures, statement);
      if (!later_year) continue;
      // Only labels printed once can be matched between files, as a repeated one would not say
      // which line is meant.
      const auto later_lines = lines_by_label(later.facts.figures, statement);
      std::set<int> prior_years;
      for (const auto& [key, line] : later_lines)
        for (const auto& [year, figure] : line->by_year)
          if (year < *later_year) prior_years.insert(year);
      for (int year : prior_years) {
        // The one file whose statement of this kind is for that year; two would leave the pairing in doubt.
        const NamedStatement* earlier = nullptr;
        int candidates = 0;
        for (const NamedStatement& f : files) {
          // A file without this statement has an empty latest year, which equals no year and so is
          // passed over.
          if (&f != &later && latest_year(f.facts.figures, statement) == year) {
            ++candidates;
            earlier = &f;
          }
        }
        if (candidates != 1) continue;
        const auto earlier_lines = lines_by_label(earlier->facts.figures, statement);
        for (const FigureLine& then : earlier->facts.figures.lines) {  // in the order the statement prints them
          const auto once = earlier_lines.find(then.key);
          const auto again = later_lines.find(then.key);
          // The loop runs over all lines of the file, so the pointer test is needed to reject a
          // line from another statement that happens to share the label.
          if (once == earlier_lines.end() || once->second != &then || again == later_lines.end()) continue;
          // A shared label does not mean both lines fill this year's column, and compare would
          // throw on a missing one.
          if (!then.by_year.contains(year) || !again->second->by_year.contains(year)) continue;
          if (auto check = compare(then, earlier->name, *again->second, later.name, year)) out.push_back(*check);
        }
      }
    }
  }
}

}  // namespace

// Both sides come from one file, so they carry the same name. A year gives no check when either
// line is missing or has a rival, or when the units differ.
std::vector<SameFigureCheck> same_figures_within(const std::string& name, const StatementFigures& figures) {
  std::vector<SameFigureCheck> out;
  for (const Pairing& p : pairings()) {
    for (int year : years_of(figures, p.from)) {
      const FigureLine* from = only_line(figures, p.from, year);
      const FigureLine* to = only_line(figures, p.to, year);
      if (from == nullptr || to == nullptr) continue;
      if (auto check = compare(*from, name, *to, name, year)) out.push_back(*check);
    }
  }
  return out;
}

// Both passes append to one list, role pairs first and prior years after them; neither reads what
// the other found.
std::vector<SameFigureCheck> same_figures_across(const std::vector<NamedStatement>& files) {
  std::vector<SameFigureCheck> out;
  add_role_pairs_across(files, out);
  add_prior_years(files, out);
  return out;
}

}  // namespace pallix::engine
