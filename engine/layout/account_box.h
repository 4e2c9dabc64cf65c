// A card statement's box of account facts: labels at one edge, each with its
// value at a shared right edge ("Credit Limit  $10,000.00 / Available Credit
// $7,317.03 / Payment Due Date  27 July 2025", or "Closing Balance / Overdue
// Payment / Current Payment / Total Minimum Payment Due"). Such boxes stand
// beside other columns, where the general table finder sees prose; the labels
// that name the account's limit and the payment asked for settle what they are.
#pragma once

#include <vector>

#include "layout/statement_box.h"
#include "model/page.h"

namespace pallix::engine {

// Words marked in `taken` (already placed in a table) are left out.
std::vector<StatementBox> find_account_boxes(const Page& page, const std::vector<char>& taken);

}  // namespace pallix::engine
