// Every tolerance table finding uses, in one place, grouped by the stage that
// reads it. Most are fractions of a font size ("em"), so that the same rule
// holds for 7pt footnote tables and 14pt slides; the few drawn in absolute
// points say so. The default values are the ones the engine is tuned on.
#pragma once

namespace pallix::engine {

// How a page's turn is measured and taken out (skew.cpp).
struct SkewSettings {
  // Boxes flatter than this (points) are rules or noise, not words.
  double min_word_height = 0.5;
  // Fewer words, or fewer neighbour pairs, than this give no reliable slope.
  int min_samples = 8;
  // A neighbour may start this far (in word heights) before the word ends:
  // tight kerning lets boxes touch or overlap a little.
  double neighbour_overlap = 0.2;
  // A neighbour starts at most this far (in word heights) to the right;
  // further away it may be the next column, on another baseline.
  double neighbour_reach = 12;
  // Candidates looked at per band: the nearest few, not the whole line.
  int neighbours_tried = 8;
  // Neighbours differ in height by at most this share: same type size.
  double same_height = 0.3;
  // Neighbours overlap vertically by at least this share of the height.
  double vertical_overlap = 0.5;
  // Slopes below this (about 0.15 degrees) drift less than a point across a
  // page: leave the page as it is.
  double min_slope = 0.0026;
  // Slopes above this (about 6 degrees) are set text, not a scan's turn.
  double max_slope = 0.1;
};

// Dot leaders (leaders.cpp).
struct LeaderSettings {
  // A word that follows another on its line may start this far (em) left of
  // where the other ends: boxes of touching words overlap a little.
  double follow_overlap = 0.1;
  // The word before it sits within this much (em) of its baseline.
  double same_baseline = 0.3;
};

// Ruling lines into grids (ruling_grid.cpp). Rules are drawn in absolute
// units: a stroke is a fraction of a point to a few points wide, and
// producers leave gaps of a point or two where they tile a line from pieces
// or stop short of a crossing line.
struct RulingSettings {
  double max_thickness = 3.5;  // thicker than this (points), a filled box is not a rule
  double same_line = 1.0;      // centres this close (points) are one line
  double join_gap = 2.0;       // pieces this close (points) along a line are joined
  double meet_gap = 3.0;       // a line ending this close (points) to another meets it
  // A horizontal rule running past the outermost vertical one by more than
  // this many meeting gaps closes a column there (tables with open sides).
  double open_side = 2;
  // A boundary drawn along less than this share of a cell's side is missing:
  // the cells either side are one merged cell.
  double drawn_share = 0.5;
};

// Words into chunks (text_lines.cpp): a column gap is wider than any word
// space of the line's font; between numbers a narrower gap already counts.
struct ChunkSettings {
  // Two draws of the same text within this share of its height are one word
  // overprinted to fake bold.
  double overprint = 0.2;
  // Any gap wider than this (em) separates cells.
  double column_gap = 0.9;
  // "12 345": a group of three digits after a short bare number within this
  // gap (em) continues the number.
  double thousands_gap = 0.6;
  // Two numbers further apart than this (em) are two cells.
  double number_gap = 0.1;
  // A label and a number further apart than this (em) are two cells.
  double label_number_gap = 0.7;
};

// Justified or ragged prose set beside a table (prose_columns.cpp).
struct ProseSettings {
  // A chunk of this many words or more may be a line of running text.
  int min_line_words = 5;
  // Lines of one column start and end within this much (em) of each other.
  double edge = 0.5;
  // Lines of one column are at most this far apart (em, baseline to baseline);
  // further apart, and they are different paragraphs that happen to align.
  double line_gap = 3;
  // A column of prose has at least this many lines.
  int min_lines = 3;
  // Ragged text: lines this close (em, baseline to baseline) follow each other ...
  double next_line = 1.8;
  // ... and at least this share of those of min_line_words or more broke
  // because the next line's first word, after a space of this much (em),
  // would have run past the column's widest line.
  double wrapped_share = 0.7;
  double space = 0.2;
  // Ragged text holds at most this share of words with digits (a table's
  // label column beside its amounts holds years, notes and codes).
  double most_figures = 0.2;
  // A list item's first line hangs out left of its column by at most this much (em).
  double hanging_indent = 2;
};

// Runs of lines that form an unruled table (table_regions.cpp).
struct RegionSettings {
  // Gaps of two lines overlap by more than this (em) to be the same gap.
  double gap_overlap = 0.15;
  // Chunk edges or centres within this much (em) line up.
  double edge_alignment = 0.4;
  // A single-chunk line of this many words or more ...
  int prose_words = 8;
  // ... over more than this share of the table's width is a paragraph.
  double prose_width = 0.6;
  // Two lines of a table are at most this far apart (em, baseline to
  // baseline): one blank line at the font's usual leading.
  double row_step = 2.7;
  // Once the table's own pitch shows, a step of up to this many pitches is
  // still one blank line.
  double row_pitch_steps = 2.2;
  // A space wider than this many allowed steps ends the table whatever follows.
  double max_space = 1.7;
  // After a wider space, the next row keeps at least this many column gaps.
  int gaps_after_space = 3;
  // Lines of one chunk in a row (headings, wrapped labels) a table bridges.
  int max_single_lines = 3;
  // A line of one chunk set this much larger than the table's rows, after
  // more than a blank line, is the title of the next section, not a heading
  // inside the table.
  double section_title_size = 1.15;
  // An items table carries on over at most this many sub-lines of an item ...
  int max_item_sub_lines = 10;
  // ... that stand out past the table's text by at most this much (em) ...
  double item_overhang = 2;
  // ... and are set no larger than this ratio of the head's type size.
  double same_type = 1.15;
};

// Column gutters of an unruled table (column_edges.cpp).
struct GutterSettings {
  // A gutter is at least this wide (em): narrower is a word space.
  double min_width = 0.2;
};

// Headings above an unruled table's first amounts (stream_table.cpp,
// header_rows.cpp).
struct HeadingSettings {
  // Lines looked at above a run of aligned lines.
  int max_lines = 6;
  // A heading may stand out past the table's text by this much (em).
  double overhang = 2;
  // A heading row spanning the label column is set within this ratio of
  // the table's type size.
  double same_size = 1.15;
  // A line of one chunk with more words than this is a caption, not a heading.
  int max_words = 5;
  // A heading centred within this much (em) of a group of columns spans it.
  double group_centre = 0.5;
  // One phrase over several figure columns is cut into their own headings
  // when each part lines up within this much (em) with its column's figures.
  double joined_align = 0.5;
};

// A text line cut into columns (line_cells.cpp).
struct LineCellSettings {
  // A chunk's ends are moved in by this much (em) before the columns they
  // fall in are looked up: an end touching a gutter stays in its column.
  double edge_inset = 0.05;
  // A heading centred within this share of its columns' width ...
  double centred_share = 0.1;
  // ... plus this share of its own height is centred over them.
  double centred_height = 0.5;
  // A column covered by less than this share of an off-centre heading's
  // width is a sliver it only touches, not a column it spans.
  double sliver = 0.25;
};

// Rows of an unruled table (wrapped_rows.cpp).
struct RowSettings {
  // Lines at most this far apart (em, baseline to baseline) are set tight:
  // the lower one may continue the upper one's cells.
  double wrap_step = 1.5;
};

// Rows inside a ruled row whose text rows are not ruled (lattice_table.cpp,
// label_led_rows.cpp).
struct RuledRowSettings {
  // Words whose bottoms lie this close (em) are level with each other.
  double level = 0.3;
  // Bottoms of words this close (em) are one line of a cell.
  double cell_line = 0.5;
  // Line pitch assumed (em) when a cell has a single line.
  double pitch = 1.2;
  // The measured pitch counts up to this many assumed pitches.
  double max_pitch = 1.3;
  // A gap wider than this many pitches starts a paragraph.
  double paragraph_gap = 1.4;
  // A paragraph starting within this much (em) of a label line starts with it.
  double label_level = 0.4;
};

// Split columns inside a ruled column (sub_columns.cpp).
struct SubColumnSettings {
  // A phrase's ends are moved in by this much (points) before the new
  // columns they fall in are looked up, so that a phrase ending exactly at
  // a gutter stays in its column.
  double edge_inset = 0.01;
};

// Is a draft a table (table_evidence.cpp)?
struct EvidenceSettings {
  // A cell of this many words or more is a long run of words ...
  int long_cell_words = 7;
  // ... and of this many, a paragraph.
  int paragraph_words = 40;
  // Real tables fill at least this share of their cells even with spanning
  // heads and section rows; charts read as tables fill far less.
  double min_filled_share = 0.45;
  // A ruled cell holding this many amounts side by side on one line holds
  // columns the grid does not draw ...
  int crowded_cell_amounts = 3;
  // ... and a grid with this share of its amount cells so crowded is not the
  // table's grid (column rules too faint in a scan to be read).
  double crowded_share = 0.25;
};

// Rules drawn under and over rows (row_marks.cpp).
struct RowRuleSettings {
  // A rule belongs to a row when it runs under at least this share of a cell.
  double under_cell = 0.5;
  // How far (em) a rule may sit from its row's text when nothing is beside it ...
  double reach = 0.9;
  // ... and how many such reaches towards a neighbouring row.
  double neighbour_reach = 2;
  // A rule this close (points) inside the row's box still counts.
  double inside = 0.5;
  // A rule this close (points) inside the neighbouring row's box still counts.
  double into_neighbour = 1;
  // Two rules further apart than this (points; merging keeps lines 1pt apart
  // separate) ...
  double twin_min_gap = 0.8;
  // ... and closer than this (em) are a double rule.
  double twin_max_gap = 0.6;
};

// The caption above a table (titles.cpp).
struct TitleSettings {
  // A title ends at most this far (em) above the table.
  double max_gap = 2.5;
  // A title has at most this many words.
  int max_words = 25;
  // Lines of a caption look this far up.
  int max_lines = 3;
  // Lines of one caption or paragraph are at most this far apart (em).
  double leading = 1.4;
  // A caption line this much larger than the title line stands out.
  double stands_out = 1.1;
};

// An invoice's totals block printed as lines of text, label then amount
// (totals_block.cpp).
struct TotalsBlockSettings {
  // Amounts end this close (em) to one another: they are right-aligned.
  double amount_edge = 0.6;
  // Labels start (or end) this close (em) to one another.
  double label_edge = 1.0;
  // Lines of a block follow one another at most this far apart (em, baseline
  // to baseline); forms print their totals with air between the lines.
  double max_leading = 4.0;
  // Fewer lines with an amount than this, or fewer lines whose words name a
  // total of an invoice, are no block worth a table.
  int min_amount_lines = 3;
  int min_named_lines = 2;
  // A block under a grid of figures whose labels run right across a figure of
  // the grid on this many lines or more is no part of the grid.
  int labels_over_grid = 2;
};

struct LayoutSettings {
  SkewSettings skew;
  LeaderSettings leaders;
  RulingSettings ruling;
  ChunkSettings chunks;
  ProseSettings prose;
  RegionSettings regions;
  GutterSettings gutters;
  HeadingSettings headings;
  LineCellSettings line_cells;
  RowSettings rows;
  RuledRowSettings ruled_rows;
  SubColumnSettings sub_columns;
  EvidenceSettings evidence;
  RowRuleSettings row_rules;
  TitleSettings titles;
  TotalsBlockSettings totals_blocks;
};

}  // namespace pallix::engine
