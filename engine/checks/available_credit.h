// A card statement's available credit: the credit limit less the closing
// balance (a balance in credit adds to it). The three figures are often
// printed in different boxes of the page, so the document is read as a whole.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `checks`: one per table, in the same order; the findings go into them. Only
// a document with one credit limit and one closing balance is read.
void check_available_credit(const std::vector<Table>& tables, std::vector<TableCheck>& checks);

}  // namespace pallix::engine
