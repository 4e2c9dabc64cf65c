// Rules drawn between rows, read as a table's own evidence: a rule above a
// row sets off a subtotal, two rules under a row close a grand total.
#pragma once

#include "layout/layout_settings.h"
#include "layout/ruling_grid.h"
#include "model/table.h"

namespace pallix::engine {

// Sets Row::rule_above and Row::double_rule_below from the page's rules.
// `font_size` is the table's typical size; how far a rule may sit from the
// text it belongs to scales with it.
void mark_rules(Table& table, const Rules& rules, double font_size, const RowRuleSettings& settings);

}  // namespace pallix::engine
