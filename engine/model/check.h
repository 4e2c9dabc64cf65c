// The verdict on one table's printed totals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"

namespace pallix::engine {

enum class Verdict { tie, mismatch, unchecked };

inline std::string_view verdict_name(Verdict v) {
  switch (v) {
    case Verdict::tie:
      return "TIE";
    case Verdict::mismatch:
      return "MISMATCH";
    case Verdict::unchecked:
      return "UNCHECKED";
  }
  return "UNCHECKED";
}

struct Mismatch {
  int row = 0;            // 1-based row of the table (header rows included)
  std::string label;      // the total row's label
  std::string column;     // the column's header text
  std::string printed;    // as printed
  std::string computed;   // the sum, written in the column's printed style
  bool rounding = false;  // within rounding tolerance, but the document does not say it rounds
};

struct Mark {
  int page = 0;
  Box box;  // the checked total cell
  Verdict verdict = Verdict::unchecked;
  std::string printed;    // the total as printed
  std::string computed;   // what its rows add to, in the printed style
  bool rounding = false;  // the two differ by no more than rounding
};

struct TableCheck {
  Verdict verdict = Verdict::unchecked;
  int checked = 0;  // total cells compared
  int rounded = 0;  // of those, tied only within declared rounding
  std::vector<Mismatch> mismatches;
  std::vector<Mark> marks;
  std::vector<int> total_rows;  // 0-based indices into Table::rows
};

}  // namespace pallix::engine
