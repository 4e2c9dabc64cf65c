// A printed line set against a signed combination of other lines of its
// table, column by column: the common step of every derived-line check.
#pragma once

#include <vector>

#include "checks/row_roles.h"
#include "checks/sum_check.h"
#include "model/check.h"

namespace pallix::engine {

struct SignedTerm {
  size_t row = 0;
  int sign = 1;
};

struct SignedLine {
  size_t row = 0;  // the printed result
  std::vector<SignedTerm> terms;
  CheckKind kind = CheckKind::derived;
};

// Checks the line in every amount column where it and all its terms are
// printed; a dash in a term is nil, a dash as the result is not checked.
// Gives how many cells were compared.
int check_signed_line(const Table& table, const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns,
                      const SignedLine& line, RoundingPolicy policy, TableCheck& check);

}  // namespace pallix::engine
