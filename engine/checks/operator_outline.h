// A statement printed as an outline with a column of operators ("+", "-",
// "+/-", "="): each line set in bold ("Apports", "Résultat de gestion") adds
// the plain lines under it, and the "=" line adds the bold ones. The operator
// only says how a line enters; where the figures print their own signs they
// are added as printed.
#pragma once

#include <vector>

#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_operator_outline(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                            const CellFigures& figures, RoundingPolicy policy);

}  // namespace pallix::engine
