// One table as a WordprocessingML table: spans as grid spans and vertical
// merges, header rows bold and repeated on each page, amounts right-aligned,
// total rows bold with a rule above.
#pragma once

#include <string>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Appends <w:tbl>…</w:tbl>. `check` may be null.
void append_docx_table(std::string& out, const Table& table, const TableCheck* check);

}  // namespace pallix::engine
