// Is a draft a table, or text that happens to line up? Page furniture, notes,
// charts, address blocks and columns of prose all give runs of aligned lines;
// these checks keep them out so that found tables are tables.
#pragma once

#include "layout/layout_settings.h"
#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

struct UnruledEvidence {
  bool amounts = false;    // some row carries amounts
  bool bold_head = false;  // the first line is bold and the next is not
};

// For tables found from text alignment alone.
bool unruled_table_holds(const Page& page, const DraftTable& draft, UnruledEvidence evidence,
                         const EvidenceSettings& settings);

// For tables found from ruling lines: a frame drawn around paragraphs (a
// text box, a two-column page with a rule between) is not a table.
bool ruled_table_holds(const DraftTable& draft, const EvidenceSettings& settings);

// For tables found from ruling lines: each cell holds one value across, so a
// grid whose cells hold rows of amounts side by side misses its columns.
bool ruled_columns_hold(const Page& page, const DraftTable& draft, const ChunkSettings& chunking,
                        const EvidenceSettings& settings);

// For every table: real tables fill well over half their cells even with
// spanning heads and section rows; charts read as tables fill far less.
bool filled_like_a_table(const DraftTable& draft, const EvidenceSettings& settings);

}  // namespace pallix::engine
