// Labels that name a line and say how it is made: "Charges (B)", "Total
// assets I + II", "Net revenue (C) = (A) - (B)". Letters and numerals of this
// kind are the statement's own cross-references, so a line they combine needs
// no guessing about its terms or their signs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

struct FormulaTerm {
  std::string name;  // "A", "II"
  int sign = 1;      // +1 or -1, as printed before it
};

struct LabelFormula {
  std::string name;                  // the reference this line is known by, or empty
  std::vector<FormulaTerm> formula;  // the lines it combines, or empty
};

LabelFormula read_label_formula(std::string_view label);

}  // namespace pallix::engine
