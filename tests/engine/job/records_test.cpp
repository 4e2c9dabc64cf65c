/*
 * Checks how the outcome of a conversion turns into JSON records and into the readable report. Two
 * builders make outcomes by hand, so no PDF is read; the tests then alter one field and compare
 * either the whole text or single keys. The later tests cover the limit on listed tables, where
 * mismatches are kept, other tables are counted, and a listing object can carry the remaining room
 * from one file to the next.
 */
#include "job/records.h"

#include <gtest/gtest.h>

#include "job/readable_report.h"

namespace pallix::engine {
namespace {

TableOutcome table(Verdict v, int checked = 0) {
  TableOutcome t{1, 1, "Balance sheet", 24, 3, {}, {}};
  t.check.verdict = v;
  t.check.checked = checked;
  return t;
}

// A file that was read and written, with one workbook. It sets no verdict of its own, since that
// is worked out from the tables.
FileOutcome converted(std::vector<TableOutcome> tables) {
  FileOutcome o;
  o.input = "/abs/a.pdf";
  o.read = true;
  o.wrote_output = true;
  o.pages = 3;
  o.outputs = {"/abs/out/a.xlsx"};
  o.tables = std::move(tables);
  return o;
}

TEST(Records, ConvertedFileWithAMismatch) {
  TableOutcome t = table(Verdict::mismatch, 5);
  // The difference is printed minus computed: 12,345 - 12,354 = -9. The terms are the rows that
  // were added up.
  t.check.mismatches.push_back({9, "Total current assets", "2024", "12,345", "12,354", false, {6, 7, 8}, "-9"});
  t.check.marks.push_back({1, {72.0, 410.54, 140.16, 421.0}, Verdict::tie});
  t.check.marks.back().kind = CheckKind::total_of_subtotals;
  EXPECT_EQ(
      json::write_compact(file_record(converted({t}))),
      R"({"input":"/abs/a.pdf","outputs":["/abs/out/a.xlsx"],"pages":3,"tables":[{"checked":5,"columns":3,)"
      R"("marks":[{"box":[72.0,410.5,140.2,421.0],"kind":"total-of-subtotals","page":1,"verdict":"TIE"}],)"
      R"("mismatches":[{"column":"2024","computed":"12,354","difference":"-9","label":"Total current assets",)"
      R"("printed":"12,345","row":9,"terms":[6,7,8]}],"page":1,"rows":24,)"
      R"("table":1,"title":"Balance sheet","verdict":"MISMATCH"}],"type":"file","verdict":"MISMATCH","wrote_output":true})");
}

TEST(Records, RoundingIsSaidOnlyWhereItApplies) {
  TableOutcome t = table(Verdict::mismatch, 2);
  t.check.rounded = 1;
  t.check.mismatches.push_back({4, "Total", "A", "10", "11", true});
  // The record is kept in a variable because find gives pointers into it, which must not outlive
  // it.
  const json::Value record = file_record(converted({t}));
  const json::Value& tab = (*record.find("tables")->as_array())[0];
  EXPECT_EQ(*tab.find("rounded"), json::Value(1));
  EXPECT_EQ(*(*tab.find("mismatches")->as_array())[0].find("rounding"), json::Value(true));

  const json::Value plain = file_record(converted({table(Verdict::tie, 2)}));
  EXPECT_EQ((*plain.find("tables")->as_array())[0].find("rounded"), nullptr);
}

TEST(Records, AnUncheckedTableSaysWhy) {
  TableOutcome t = table(Verdict::unchecked, 0);
  t.check.unchecked_reason = std::string(kTotalRowsUnclear);
  const json::Value record = file_record(converted({t}));
  EXPECT_EQ(*(*record.find("tables")->as_array())[0].find("unchecked_reason"), json::Value("rows of a total unclear"));

  // A verdict needs no excuse.
  TableOutcome tied = table(Verdict::tie, 1);
  // The reason is set even though the table ties, to show that the verdict decides whether it is
  // written.
  tied.check.unchecked_reason = std::string(kNoTotalRow);
  const json::Value tied_record = file_record(converted({tied}));
  EXPECT_EQ((*tied_record.find("tables")->as_array())[0].find("unchecked_reason"), nullptr);
}

TEST(Records, RefusedFileSaysOnlyWhy) {
  FileOutcome o;
  o.input = "/abs/locked.pdf";
  // Only the input and the error are set, so pages, tables and verdict stay out of the record
  // instead of appearing as empty or zero.
  o.error = "This PDF is protected by a password; Pallix cannot open it. Nothing was written for it.";
  EXPECT_EQ(json::write_compact(file_record(o)),
            R"({"error":"This PDF is protected by a password; Pallix cannot open it. Nothing was written for it.",)"
            R"("input":"/abs/locked.pdf","type":"file","wrote_output":false})");
}

TEST(Records, ScannedPagesAndNotesAreListed) {
  FileOutcome o = converted({});
  o.pages_without_text = {2, 3};
  o.notes = {"Pages 2 and 3 hold only images."};
  const json::Value record = file_record(o);
  EXPECT_EQ(*record.find("pages_without_text"), json::Value(json::Array{2, 3}));
  EXPECT_EQ(*record.find("notes"), json::Value(json::Array{"Pages 2 and 3 hold only images."}));
  // A file without tables has nothing that was checked, so its verdict is UNCHECKED and not TIE.
  EXPECT_EQ(*record.find("verdict"), json::Value("UNCHECKED"));
}

TEST(Records, FileVerdictFromItsTables) {
  struct Case {
    std::vector<Verdict> tables;
    Verdict want;
  };
  // One mismatch outweighs everything else; without one, a single tie is enough; only when neither
  // is there does the file stay unchecked.
  const Case cases[] = {
      {{}, Verdict::unchecked},
      {{Verdict::unchecked, Verdict::unchecked}, Verdict::unchecked},
      {{Verdict::unchecked, Verdict::tie}, Verdict::tie},
      {{Verdict::tie, Verdict::mismatch, Verdict::unchecked}, Verdict::mismatch},
  };
  for (const Case& c : cases) {
    std::vector<TableOutcome> tables;
    for (Verdict v : c.tables) tables.push_back(table(v));
    EXPECT_EQ(file_verdict(converted(tables)), c.want) << c.tables.size();
  }
}

TEST(Records, SummaryCountsFilesAndTables) {
  BatchTotals totals;
  // The three files hold 3 + 1 + 0 tables. The refused one adds to "files" and "refused" but to
  // none of the table counts.
  totals.add(converted({table(Verdict::tie), table(Verdict::mismatch), table(Verdict::unchecked)}));
  totals.add(converted({table(Verdict::tie)}));
  FileOutcome refused;
  refused.error = "no";
  totals.add(refused);
  EXPECT_EQ(json::write_compact(summary_record(totals)),
            R"({"files":3,"mismatch":1,"refused":1,"tables":4,"tie":2,"type":"summary","unchecked":1,"written":2})");
  EXPECT_EQ(summary_report(totals),
            "3 files: 2 converted, 1 not converted; 4 tables: 2 TIE, 1 MISMATCH, 1 UNCHECKED\n");
}

// `count` tables in document order, every seventh a MISMATCH, every third
// UNCHECKED, the rest TIE; each carries its position as its index.
std::vector<TableOutcome> many_tables(int count) {
  std::vector<TableOutcome> tables;
  for (int i = 1; i <= count; ++i) {
    // The test for seven comes first, so table 21, which is divisible by both, is a mismatch.
    TableOutcome t = table(i % 7 == 0 ? Verdict::mismatch : i % 3 == 0 ? Verdict::unchecked : Verdict::tie);
    t.index = i;
    tables.push_back(t);
  }
  return tables;
}

// Gives the table numbers in the order they are listed, so a test sees both which tables were kept
// and that document order held.
std::vector<int> listed_indexes(const json::Value& record) {
  std::vector<int> indexes;
  for (const json::Value& t : *record.find("tables")->as_array())
    indexes.push_back(static_cast<int>(*t.find("table")->as_uint64()));
  return indexes;
}

TEST(Records, PastTheLimitEveryMismatchIsListedAndTheRestCounted) {
  // A hundred tables past the limit make sure that some of each verdict fall beyond it.
  const int count = static_cast<int>(kTablesListedInFull) + 100;
  const json::Value record = file_record(converted(many_tables(count)));

  std::vector<int> expected;
  int tie = 0, unchecked = 0;
  for (int i = 1; i <= count; ++i) {
    if (i <= static_cast<int>(kTablesListedInFull) || i % 7 == 0) {
      expected.push_back(i);
    } else {
      // Multiples of seven were taken by the branch above, so divisibility by three alone
      // separates unchecked from tie here.
      ++(i % 3 == 0 ? unchecked : tie);
    }
  }
  EXPECT_EQ(listed_indexes(record), expected);
  EXPECT_EQ(*record.find("tables_not_listed"), json::Value(json::Object{{"TIE", tie}, {"UNCHECKED", unchecked}}));
  EXPECT_EQ(*record.find("verdict"), json::Value("MISMATCH"));
  const std::string notes = json::write_compact(*record.find("notes"));
  // The backslashes are part of the searched text, because quotes inside a JSON string are
  // escaped.
  EXPECT_NE(notes.find(R"(The sheet \"Checks\" of a.xlsx lists every table)"), std::string::npos) << notes;

  FileOutcome word_only = converted(many_tables(count));
  // Without a workbook there is no sheet to point the reader to, so the note has to suggest
  // converting to Excel instead.
  word_only.outputs = {"/abs/out/a.docx"};
  const std::string word_notes = json::write_compact(*file_record(word_only).find("notes"));
  EXPECT_NE(word_notes.find("Convert it to Excel"), std::string::npos) << word_notes;
}

TEST(Records, AnAnswerUpToTheLimitIsListedWhole) {
  // Exactly at the limit nothing is left out, so neither the count of unlisted tables nor a note
  // may appear.
  const json::Value record = file_record(converted(many_tables(static_cast<int>(kTablesListedInFull))));
  EXPECT_EQ(record.find("tables")->as_array()->size(), kTablesListedInFull);
  EXPECT_EQ(record.find("tables_not_listed"), nullptr);
  EXPECT_EQ(record.find("notes"), nullptr);
}

TEST(Records, ABatchSharesOneLimit) {
  TableListing listing(10);
  // The order of these two calls matters. The first file uses 6 of the 10 places, so the second
  // lists tables 1 to 4 and then only its mismatch, 7; tables 5 and 8 are counted as ties and 6 as
  // unchecked.
  const json::Value first = file_record(converted(many_tables(6)), listing);
  const json::Value second = file_record(converted(many_tables(8)), listing);
  EXPECT_EQ(listed_indexes(first), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(listed_indexes(second), (std::vector<int>{1, 2, 3, 4, 7}));
  EXPECT_EQ(*second.find("tables_not_listed"), json::Value(json::Object{{"TIE", 2}, {"UNCHECKED", 1}}));
  EXPECT_EQ(first.find("tables_not_listed"), nullptr);
}

TEST(ReadableReport, NamesOutputsVerdictsAndMismatches) {
  TableOutcome t = table(Verdict::mismatch, 5);
  t.check.mismatches.push_back({9, "Total current assets", "2024", "12,345", "12,354", false});
  FileOutcome o = converted({t});
  o.outputs.push_back("/abs/out/a.docx");
  // The name of the marked copy brings a legend of its colours into the report, while the other
  // two outputs get a bare path.
  o.outputs.push_back("/abs/out/a.checked.pdf");
  o.notes = {"Page 2 of this PDF is damaged and could not be read; the other pages were converted."};
  EXPECT_EQ(file_report(o),
            "/abs/a.pdf\n"
            "  3 pages, 1 table, verdict MISMATCH\n"
            "  wrote /abs/out/a.xlsx\n"
            "  wrote /abs/out/a.docx\n"
            "  wrote /abs/out/a.checked.pdf (the PDF with its checked totals boxed: solid green where they tie, "
            "dashed red where they do not, amber where they are off by rounding only; the list of checks on its last "
            "pages)\n"
            "  page 1, table 1 \"Balance sheet\": MISMATCH (5 totals checked)\n"
            "    row 9 \"Total current assets\", column \"2024\": printed 12,345, computed 12,354\n"
            "  note: Page 2 of this PDF is damaged and could not be read; the other pages were converted.\n");

  FileOutcome refused;
  refused.input = "/abs/b.pdf";
  refused.error = "This PDF has no pages.";
  EXPECT_EQ(file_report(refused), "/abs/b.pdf\n  not converted: This PDF has no pages.\n");
}

}  // namespace
}  // namespace pallix::engine
