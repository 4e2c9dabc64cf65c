/*
 * Builds small converted documents in code, writes them as real workbooks and compares what an
 * independent reader finds in them with the expected facts. Most tests go through the fixture,
 * which writes into the test's own scratch folder, reads the file back as a map from keys such as
 * "Page 1 Table 1!B3.value" to JSON text, and checks chosen keys. Many of them start from one
 * shared sample statement, so a change to its rows or checks moves the cell addresses expected in
 * several tests. The last two tests cover a write that fails and a write through the atomic file
 * writer.
 */
#include "write/xlsx_writer.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "read_back.h"
#include "test_documents.h"
#include "write/atomic_file.h"

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;
using testing::json_text;
using testing::make_row;
using testing::read_workbook;
using testing::text_cell;
using testing::WorkbookFacts;

// Page and index matter beyond the document's order, because the sheet takes its name from them: 2
// and 1 give "Page 2 Table 1".
Table make_table(int page, int index, std::string title, std::vector<Row> rows) {
  Table table;
  table.page = page;
  table.index = index;
  table.title = std::move(title);
  table.rows = std::move(rows);
  table.columns = 0;
  // The widest row sets the column count, so a shorter row such as a two-cell total keeps the
  // table's full width, and a table without rows has 0 columns.
  for (const Row& row : table.rows) table.columns = std::max(table.columns, static_cast<int>(row.cells.size()));
  return table;
}

// A balance sheet with a two-row header ("Item" spans both rows, "Year ended"
// both amount columns), every kind of printed amount, texts that must stay
// text, and a short total row whose total does not tie.
ConvertedDocument statement() {
  ConvertedDocument doc;
  doc.source_path = "/in/statement.pdf";
  doc.pages = 2;

  // Rows count from 0 here and from 1 in the sheet. The two header rows are 0 and 1, so "Cash" is
  // row 2 here and row 3 in the workbook, and the total is row 5 here and row 6 there.
  std::vector<Row> rows = testing::spanning_header();
  rows.push_back(make_row({"Cash", "(1,234)", "12.5%"}));
  rows.push_back(make_row({"00123", "=SUM(A1)", "+1-2"}));
  rows.push_back(make_row({"Receivables", "$ 2,179", "\xE2\x80\x94"}));
  rows.push_back(make_row({"Total", "945"}));  // shorter than the table
  rows.back().double_rule_below = true;
  doc.tables.push_back(make_table(1, 1, "Balance sheet", std::move(rows)));
  doc.tables.back().box = {50, 100, 550, 300};  // wider than tall

  // "1.234,56" and "0,5" show that the comma is this column's decimal mark, which makes the
  // otherwise ambiguous "1.234" a whole 1234.
  doc.tables.push_back(make_table(2, 1, "",
                                  {make_row({"Posten", "Betrag"}, true), make_row({"A", "1.234,56"}),
                                   make_row({"B", "0,5"}), make_row({"C", "1.234"}), make_row({"Sum", "1.235,06"})}));

  // The checks are filled in by hand and nothing here computes them, so the tests show how the
  // writer reports a given verdict, not how a verdict is reached.
  TableCheck tied_wrong;
  tied_wrong.verdict = Verdict::mismatch;
  tied_wrong.checked = 2;
  tied_wrong.total_rows = {5};
  // The mismatch gives its row as 6, counted from 1, while the total rows above and the mark below
  // use 5 for the same row, counted from 0.
  tied_wrong.mismatches.push_back(Mismatch{6, "Total", "2024", "945", "954", false});
  tied_wrong.marks.push_back(Mark{.verdict = Verdict::mismatch,
                                  .printed = "945",
                                  .computed = "954",
                                  .row = 5,
                                  .column = 1,
                                  .terms = {2, 4},
                                  .label = "Total",
                                  .column_header = "2024"});
  // Only the check's own figures, added as it says, may stand in a formula.
  TableCheck tied;
  tied.verdict = Verdict::tie;
  tied.checked = 1;
  // Terms 1 and 2 are the rows "A" and "B": 1234.56 + 0.5 = 1235.06. Row "C" lies between them and
  // the total but is no term, so a formula over all the rows above the total would give a wrong
  // sum.
  tied.marks.push_back(Mark{.verdict = Verdict::tie,
                            .printed = "1.235,06",
                            .computed = "1.235,06",
                            .kind = CheckKind::sum,
                            .row = 4,
                            .column = 1,
                            .terms = {1, 2},
                            .label = "Sum",
                            .column_header = "Betrag"});
  // Checks are matched to tables by position: the mismatch belongs to the first table and the tie
  // to the second.
  doc.checks = {tied_wrong, tied};

  // Two of these lines look like an escape and a formula, to show that page text is kept as
  // literally as table cells are.
  doc.text = {{1, "Annual report", {}}, {2, "_x0041_ is literal", {}}, {2, "=1+1", {}}};
  return doc;
}

class XlsxWriter : public testing::ScratchFolder {
 protected:
  // Returns the facts by value, so a test can change its copy or look up keys with [], which adds
  // an empty entry for a key that is absent.
  WorkbookFacts write_and_read(const ConvertedDocument& doc, const std::string& mode = "") {
    const std::string path = (folder_ / "out.xlsx").string();
    auto written = write_xlsx(doc, path);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void. The error text is read only when the check fails.
    EXPECT_TRUE(written) << written.error();
    WorkbookFacts facts = read_workbook(path, mode);
    EXPECT_FALSE(facts.contains("error")) << facts["error"];
    return facts;
  }

  // Asserts each key's JSON value; a missing key shows as "<missing>".
  static void expect_facts(WorkbookFacts& facts, const std::vector<std::pair<std::string, std::string>>& expected) {
    for (const auto& [key, value] : expected) {
      // Looking up with find instead of [] keeps an absent key apart from one whose value is
      // empty, and adds nothing to the map.
      const auto found = facts.find(key);
      EXPECT_EQ(found == facts.end() ? "<missing>" : found->second, value) << key;
    }
  }
};

TEST_F(XlsxWriter, ChecksSheetThenTablesInDocumentOrderThenText) {
  WorkbookFacts facts = write_and_read(statement());
  expect_facts(facts, {{"sheets", R"(["Checks", "Page 1 Table 1", "Page 2 Table 1", "Text"])"}});
}

TEST_F(XlsxWriter, AmountsAreNumbersShownAsPrintedAndTextStaysText) {
  // The reader reports the stored value and the number format separately, so each amount is
  // checked twice: "12.5%" must be stored as 0.125 and shown through "0.0%".
  WorkbookFacts f = write_and_read(statement());
  const std::string s = "Page 1 Table 1!";
  expect_facts(f, {
                      {s + "B3.value", "-1234"},
                      {s + "B3.format", json_text("#,##0;(#,##0)")},
                      {s + "C3.value", "0.125"},
                      {s + "C3.format", json_text("0.0%")},
                      {s + "B5.value", "2179"},
                      {s + "B5.format", json_text("\"$ \"#,##0")},
                      {s + "C5.value", "0"},
                      {s + "C5.format", json_text("0;-0;\"\xE2\x80\x94\"")},
                      {s + "A4.value", json_text("00123")},
                      {s + "A4.type", json_text("s")},
                      {s + "B4.value", json_text("=SUM(A1)")},
                      {s + "B4.type", json_text("s")},
                      {s + "C4.value", json_text("+1-2")},
                      {s + "C4.type", json_text("s")},
                      // Years in a header row are headings, not amounts.
                      {s + "B2.value", json_text("2024")},
                      {s + "B2.type", json_text("s")},
                  });
}

// Brackets under a percent heading enclose a share; elsewhere, or where the
// column also prints a bare figure, they mark a negative.
TEST_F(XlsxWriter, BracketedSharesUnderAPercentHeadingStayPositive) {
  ConvertedDocument doc;
  doc.tables.push_back(make_table(
      1, 1, "",
      {make_row({"Group", "no.", "(%)", "Change", "Share %"}, true),
       make_row({"Male", "2,862", "(4.7)", "(1.5)", "(3.0)"}), make_row({"Female", "3,001", "(15.2)", "2.0", "4.0"}),
       make_row({"Other", "12", "\xE2\x80\x94", "(0.5)", "(1.0)"})}));
  // Column C has a percent heading and no bare figure, so "(4.7)" is 4.7 with the brackets kept by
  // the format. Column D has no percent heading, so "(1.5)" is -1.5. Column E has one but also
  // prints "4.0" bare, so "(3.0)" is -3.
  WorkbookFacts f = write_and_read(doc);
  const std::string s = "Page 1 Table 1!";
  expect_facts(f, {
                      {s + "C2.value", "4.7"},
                      {s + "C2.format", json_text("(0.0)")},
                      {s + "C3.value", "15.2"},
                      {s + "C4.value", "0"},  // a dash in the column breaks nothing
                      {s + "D2.value", "-1.5"},
                      {s + "D2.format", json_text("0.0;(0.0)")},
                      {s + "E2.value", "-3"},
                  });
}

TEST_F(XlsxWriter, TheColumnDecidesItsDecimalMark) {
  // B4 is the telling cell: "1.234" could be read as 1.234 by itself, and becomes 1234 only
  // because the two amounts above it use a decimal comma.
  WorkbookFacts f = write_and_read(statement());
  const std::string s = "Page 2 Table 1!";
  expect_facts(f, {{s + "B2.value", "1234.56"}, {s + "B3.value", "0.5"}, {s + "B4.value", "1234"}});
}

TEST_F(XlsxWriter, HeadersAreBoldMergedAndFrozen) {
  // The merges come from the spans of the header cells, "Item" over two rows and "Year ended" over
  // two columns. The pane is frozen at A3, the first cell below both header rows.
  WorkbookFacts f = write_and_read(statement());
  const std::string s = "Page 1 Table 1";
  expect_facts(f, {
                      {s + ".merged", R"(["A1:A2", "B1:C1"])"},
                      {s + ".freeze", json_text("A3")},
                      {s + "!B1.value", json_text("Year ended")},
                      {s + "!B1.bold", "true"},
                      {s + "!C2.bold", "true"},
                      {s + "!A3.bold", "false"},
                      {s + "!B3.bold", "false"},
                      // A heading over several columns is centred over them;
                      // one over a column of figures sits at their right edge.
                      {s + "!B1.align", json_text("center")},
                      {s + "!C2.align", json_text("right")},
                      {s + "!A1.align", "<missing>"},
                  });
}

TEST_F(XlsxWriter, TotalRowsAreBoldWithARuleAcrossTheTable) {
  // The thin line on top must run on to C6, although the total row has only two cells. The double
  // line below comes from the row's own flag, and A5 shows that the row above the total gets no
  // top line of its own.
  WorkbookFacts f = write_and_read(statement());
  const std::string s = "Page 1 Table 1!";
  expect_facts(f, {
                      {s + "A6.bold", "true"},
                      {s + "A6.top", json_text("thin")},
                      {s + "A6.bottom", json_text("double")},
                      {s + "B6.value", "945"},
                      {s + "B6.bold", "true"},
                      {s + "C6.top", json_text("thin")},  // past the row's last cell
                      {s + "A5.top", "null"},
                  });
}

TEST_F(XlsxWriter, TableSheetsPrintOnePageWideWithTheirHeadingsAndSource) {
  ConvertedDocument doc = statement();
  // 200 wide and 600 tall, which calls for portrait, while the first table's 500 by 200 calls for
  // landscape.
  doc.tables[1].box = {50, 100, 250, 700};  // taller than wide
  // In a page header "&" starts a code, such as &L for the left part and &R for the right, so a
  // literal one has to be doubled. The 300 letters push the header past the 255 characters a
  // spreadsheet accepts.
  doc.tables[1].title = "R&D costs &P " + std::string(300, 'x');
  WorkbookFacts f = write_and_read(doc);
  // A fit of "1x0" means one page wide and as many pages tall as needed. The repeated print rows
  // are the header rows, two for the first table and one for the second.
  expect_facts(f, {
                      {"Page 1 Table 1.orientation", json_text("landscape")},
                      {"Page 1 Table 1.fit", json_text("1x0")},
                      {"Page 1 Table 1.print_rows", json_text("$1:$2")},
                      {"Page 1 Table 1.header", json_text("&LPage 1, table 1&RBalance sheet")},
                      {"Page 2 Table 1.orientation", json_text("portrait")},
                      // The list of checks prints across too.
                      {"Checks.orientation", json_text("landscape")},
                      {"Checks.fit", json_text("1x0")},
                      {"Page 2 Table 1.fit", json_text("1x0")},
                      {"Page 2 Table 1.print_rows", json_text("$1:$1")},
                  });
  // A title's "&" is no header code, and a long title is cut to fit.
  const std::string header = f["Page 2 Table 1.header"];
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. The first character compared is the opening quote of the JSON text.
  EXPECT_EQ(header.rfind("\"&LPage 2, table 1&RR&&D costs &&P xxx", 0), 0U) << header;
  // The 2 allows for the quotes round the JSON text, which are not part of the header.
  EXPECT_LE(header.size(), 255U + 2) << header;
}

TEST_F(XlsxWriter, DatesBecomeDateCellsWhereTheirDayIsCertain) {
  ConvertedDocument doc;
  doc.tables.push_back(make_table(1, 1, "",
                                  {make_row({"Booked", "Value", "Amount"}, true),
                                   make_row({"03/04/2024", "03/04/2024",
                                             "\xE2\x96\xB3"
                                             "0"}),
                                   make_row({"25/04/2024", "04/05/2024", "12"})}));
  // There is no month 25, so "25/04/2024" settles day before month for the whole first column and
  // "03/04/2024" becomes 3 April. In the second column "03/04" and "04/05" can both be read either
  // way, so both stay text.
  WorkbookFacts f = write_and_read(doc);
  const std::string s = "Page 1 Table 1!";
  expect_facts(f, {
                      // The column's "25/04" says the day comes first.
                      {s + "A2.value", json_text("2024-04-03 00:00:00")},
                      {s + "A2.format", json_text("dd\"/\"mm\"/\"yyyy")},
                      {s + "A3.value", json_text("2024-04-25 00:00:00")},
                      // Nothing in this column tells day from month.
                      {s + "B2.value", json_text("03/04/2024")},
                      {s + "B2.type", json_text("s")},
                      {s + "C2.value", "0"},
                      {s + "C2.format", json_text("0;\"\xE2\x96\xB3\"0;\"\xE2\x96\xB3\"0")},
                  });
}

TEST_F(XlsxWriter, HebrewAndArabicTablesReadFromTheRight) {
  ConvertedDocument doc;
  doc.tables.push_back(make_table(1, 1, "",
                                  {make_row({"\xD7\xA1\xD7\x94\xD7\x9B", "1,200"}),       // סהכ
                                   make_row({"\xD9\x86\xD9\x82\xD8\xAF VAT", "300"})}));  // نقد VAT
  // One Hebrew cell among Latin ones does not turn the table round. The direction is decided for
  // each table, so both kinds can stand in one workbook.
  doc.tables.push_back(make_table(1, 2, "", {make_row({"Cash", "\xD7\xA1\xD7\x94", "1"}), make_row({"Bank", "2"})}));
  WorkbookFacts f = write_and_read(doc);
  expect_facts(f, {{"Page 1 Table 1.right_to_left", "true"}, {"Page 1 Table 2.right_to_left", "false"}});
}

TEST_F(XlsxWriter, ColumnsAreFittedToTheirContent) {
  WorkbookFacts f = write_and_read(statement());
  // "Receivables" is 11 characters; a narrow column is widened to the default.
  EXPECT_GE(std::stod(f["Page 1 Table 1.width.A"]), 11);
  // The upper bound matters as well: a column stretched far beyond its longest text would pass the
  // lower bound alone. If the width were absent, std::stod would throw on the empty string and the
  // test would fail.
  EXPECT_LE(std::stod(f["Page 1 Table 1.width.A"]), 16);
  EXPECT_GE(std::stod(f["Page 1 Table 1.width.B"]), 8);
}

TEST_F(XlsxWriter, ChecksListEveryTableAndEveryCheckedTotal) {
  // The sheet holds two lists, one below the other. Rows 2 and 3 describe the two tables, row 5
  // has the headings of the second list, and rows 6 and 7 hold one checked total each, so another
  // table in the sample would push the second list down.
  WorkbookFacts f = write_and_read(statement());
  // The difference is printed less computed: 945 - 954 = -9. The cell links count from 1, so the
  // mark's row 5 and column 1 become B6. In the tied check, terms 1 and 2 become B2:B3, and the
  // formula is written because those cells do add up to the printed total.
  expect_facts(f, {
                      {"Checks!A1.value", json_text("Page")},
                      {"Checks!A1.bold", "true"},
                      {"Checks.freeze", json_text("A2")},
                      // page, table, title, rows, columns, verdict, checked, rounded, sheet
                      {"Checks!A2.value", "1"},
                      {"Checks!C2.value", json_text("Balance sheet")},
                      {"Checks!D2.value", "6"},
                      {"Checks!E2.value", "3"},
                      {"Checks!F2.value", json_text("MISMATCH")},
                      {"Checks!F2.fill", json_text("FFC7CE")},
                      {"Checks!F2.ink", json_text("9C0006")},
                      {"Checks!G2.value", "2"},
                      {"Checks!I2.value", json_text("Page 1 Table 1")},
                      {"Checks!I2.link", json_text("'Page 1 Table 1'!A1")},
                      {"Checks!A3.value", "2"},
                      {"Checks!F3.value", json_text("TIE")},
                      {"Checks!F3.fill", json_text("C6EFCE")},
                      // row, label, column, printed, computed, difference, verdict, recomputed, check, rounding, cell
                      {"Checks!C5.value", json_text("Row")},
                      {"Checks!A6.value", "1"},
                      {"Checks!C6.value", "6"},
                      {"Checks!D6.value", json_text("Total")},
                      {"Checks!E6.value", json_text("2024")},
                      {"Checks!F6.value", "945"},
                      {"Checks!G6.value", "954"},
                      {"Checks!H6.value", "-9"},
                      {"Checks!H6.format", json_text("0")},
                      {"Checks!I6.value", json_text("MISMATCH")},
                      // No combination of B3 and B5 makes 954: the amount stays a number.
                      {"Checks!J6.value", "954"},
                      {"Checks!J6.type", json_text("n")},
                      {"Checks!M6.value", json_text("'Page 1 Table 1'!B6")},
                      {"Checks!M6.link", json_text("'Page 1 Table 1'!B6")},
                      {"Checks!F7.value", "1235.06"},
                      {"Checks!F7.format", json_text("#,##0.00")},
                      {"Checks!H7.value", "0"},
                      {"Checks!I7.value", json_text("TIE")},
                      {"Checks!I7.fill", json_text("C6EFCE")},
                      {"Checks!J7.value", json_text("=SUM('Page 2 Table 1'!B2:B3)")},
                      {"Checks!J7.format", json_text("#,##0.00")},
                      {"Checks!K7.value", json_text("sum")},
                  });
  // Guards against a further row, for example from listing the first table's total once for its
  // mark and again for its mismatch.
  EXPECT_FALSE(f.contains("Checks!A8.value")) << "two checked totals, two rows";
}

// The document has a table but no checks at all, so the writer must not expect one check per
// table. With a single table in row 2, the second list has its headings in row 4 and its message
// in row 5.
TEST_F(XlsxWriter, AnUncheckedTableIsAmber) {
  ConvertedDocument doc;
  doc.tables.push_back(make_table(1, 1, "", {make_row({"A", "1"})}));
  WorkbookFacts f = write_and_read(doc);
  expect_facts(f, {{"Checks!F2.value", json_text("UNCHECKED")},
                   {"Checks!F2.fill", json_text("FFEB9C")},
                   {"Checks!F2.ink", json_text("9C5700")},
                   {"Checks!A5.value", json_text("No totals were checked.")}});
}

TEST_F(XlsxWriter, PageTextOutsideTablesIsKeptLineByLine) {
  // Each line keeps its own row and page number, in document order. "=1+1" must be stored as a
  // string, or the spreadsheet would calculate it.
  WorkbookFacts f = write_and_read(statement());
  expect_facts(f, {
                      {"Text!A1.value", json_text("Page")},
                      {"Text!B1.value", json_text("Text")},
                      {"Text!A2.value", "1"},
                      {"Text!B2.value", json_text("Annual report")},
                      {"Text!A3.value", "2"},
                      {"Text!B3.value", json_text("_x0041_ is literal")},
                      {"Text!B4.value", json_text("=1+1")},
                      {"Text!B4.type", json_text("s")},
                  });
}

// A literal "_x0041_" is stored with its underscore escaped exactly once,
// wherever it is written: once more and the spreadsheet shows "_x005F_x0041_".
TEST_F(XlsxWriter, EscapeLikeTextIsStoredEscapedOnce) {
  // The same escape-like text goes in three ways, as a title, a table cell and a line of page
  // text. One that escaped its text twice, or not at all, would show up here.
  ConvertedDocument doc;
  doc.tables.push_back(make_table(1, 1, "_x0041_ title", {make_row({"_x0041_ cell"})}));
  doc.text = {{1, "_x0041_ line", {}}};
  WorkbookFacts f = write_and_read(doc);
  // Cell values read back with the escape already undone, as "_x0041_ is literal" does in the test
  // before, so the stored strings themselves have to be examined.
  const std::string& stored = f["stored_strings"];
  for (const char* expected : {"_x005F_x0041_ title", "_x005F_x0041_ cell", "_x005F_x0041_ line"}) {
    EXPECT_NE(stored.find(json_text(expected)), std::string::npos) << expected << " in " << stored;
  }
  // Escaping "_x005F_x0041_" again would give "_x005F_x005F_x0041_", so this doubled prefix is the
  // mark of text escaped twice.
  EXPECT_EQ(stored.find("_x005F_x005F_"), std::string::npos) << stored;
}

TEST_F(XlsxWriter, ADocumentWithoutTablesStillSaysSo) {
  ConvertedDocument doc;
  doc.pages = 1;
  // The Checks and Text sheets are written even without tables. The message takes row 2, where the
  // first table would stand, so the second list begins in the same place as it does with one
  // table.
  WorkbookFacts f = write_and_read(doc);
  expect_facts(f, {
                      {"sheets", R"(["Checks", "Text"])"},
                      {"Checks!A2.value", json_text("No tables were found in this document.")},
                      {"Checks!A5.value", json_text("No totals were checked.")},
                  });
}

TEST_F(XlsxWriter, ATableWithoutRowsGetsAnEmptySheet) {
  ConvertedDocument doc;
  // No rows also means no columns. The table still gets its sheet and its line in Checks, with a
  // row count of 0, so it does not vanish from the workbook.
  doc.tables.push_back(make_table(1, 1, "", {}));
  WorkbookFacts f = write_and_read(doc);
  expect_facts(f, {{"sheets", R"(["Checks", "Page 1 Table 1", "Text"])"}, {"Checks!D2.value", "0"}});
}

TEST_F(XlsxWriter, ACellLongerThanACellCanHoldLosesNothing) {
  // 40003 characters against the 32767 a cell can hold. The cell keeps the first 32767, and the
  // Text sheet takes a line naming the cell, then the whole text in two pieces, the second with
  // the remaining 7233 letters and "END".
  const std::string huge = std::string(40000, 'x') + "END";
  ConvertedDocument doc;
  doc.tables.push_back(make_table(3, 2, "", {make_row({"Note", huge})}));
  WorkbookFacts f = write_and_read(doc);
  EXPECT_EQ(f["Page 3 Table 2!B1.value"], json_text(std::string(32767, 'x')));
  EXPECT_EQ(f["Text!A2.value"], "3");
  EXPECT_EQ(f["Text!B2.value"], json_text("Page 3 Table 2, cell B1 holds more than one cell can; its whole text:"));
  EXPECT_EQ(f["Text!B3.value"], json_text(std::string(32767, 'x')));
  EXPECT_EQ(f["Text!B4.value"], json_text(std::string(40000 - 32767, 'x') + "END"));
}

// Layout's spans should never overlap, run past the table or cover text, but
// if they do the workbook must still open (overlapping merges make it
// unreadable) and no text may disappear under a merge.
TEST_F(XlsxWriter, MalformedSpansStillMakeAReadableWorkbookThatHidesNothing) {
  // Only one merge survives. The span of 9 is cut to the sheet's last column, D, which the extra
  // cell adds to the three declared. The span at B1 lies inside that merge, the one at A2 would
  // hide "e", and the one at C2 has no rows below it to cover.
  std::vector<Row> rows = {make_row({"a", "", ""}), make_row({"d", "e", "f"})};
  rows[0].cells[0].col_span = 9;                // past the last column
  rows[0].cells[1].row_span = 2;                // inside the span before it
  rows[1].cells[0].col_span = 2;                // over "e"
  rows[1].cells[2].row_span = 5;                // past the last row
  rows[1].cells.push_back(text_cell("extra"));  // more cells than the table's columns
  ConvertedDocument doc;
  doc.tables.push_back(make_table(1, 1, "", std::move(rows)));
  // Has to come after make_table, which counted 4 columns from the longer second row.
  doc.tables.back().columns = 3;
  WorkbookFacts f = write_and_read(doc);
  expect_facts(f, {{"Page 1 Table 1.merged", R"(["A1:D1"])"},
                   {"Page 1 Table 1!B2.value", json_text("e")},
                   {"Page 1 Table 1!C2.value", json_text("f")},
                   {"Page 1 Table 1!D2.value", json_text("extra")}});
}

TEST_F(XlsxWriter, RepeatedTableNumbersAndOddTextsGetValidUniqueSheets) {
  ConvertedDocument doc;
  doc.tables.push_back(make_table(
      1, 1, "Q1/Q2 [draft]", {make_row({"\xD8\xA7\xD9\x84\xD9\x85\xD8\xAC\xD9\x85\xD9\x88\xD8\xB9", "\xE2\x80\x8F"})}));
  doc.tables.push_back(make_table(1, 1, "", {make_row({std::string("bad \xFF byte"), "tab\there"})}));
  // Both tables claim "Page 1 Table 1", so the second gets a number. The title plays no part in
  // the sheet name and keeps its slash and brackets in the Checks list, where they are allowed.
  WorkbookFacts f = write_and_read(doc);
  // The raw string needs its own delimiter x, because the sheet name ending in (2) followed by a
  // quote would close a plain one too early.
  expect_facts(f, {
                      {"sheets", R"x(["Checks", "Page 1 Table 1", "Page 1 Table 1 (2)", "Text"])x"},
                      {"Page 1 Table 1 (2)!A1.value", json_text("bad \xEF\xBF\xBD byte")},
                      {"Page 1 Table 1 (2)!B1.value", R"("tab\there")"},
                      {"Checks!C2.value", json_text("Q1/Q2 [draft]")},
                  });
}

TEST_F(XlsxWriter, AThousandTablesMakeAThousandSheets) {
  ConvertedDocument doc;
  for (int page = 1; page <= 250; ++page) {
    for (int index = 1; index <= 4; ++index) {
      doc.tables.push_back(
          make_table(page, index, "",
                     {make_row({"Item", "2024"}, true), make_row({"Cash", "1,234"}), make_row({"Total", "1,234"})}));
    }
  }
  WorkbookFacts f = write_and_read(doc, "sheets");
  const std::string& sheets = f["sheets"];
  // 1002 sheet names are separated by 1001 commas, and none of the names contains a comma itself.
  EXPECT_EQ(std::count(sheets.begin(), sheets.end(), ','), 1001) << "Checks, 1000 tables, Text";
  // The closing bracket in the searched text ties the match to the end of the list, so the last
  // table must come just before the Text sheet.
  EXPECT_NE(sheets.find("\"Page 250 Table 4\", \"Text\"]"), std::string::npos);
}

TEST_F(XlsxWriter, AFailedWriteReportsItAndLeavesNoFile) {
  // The folder "missing" is not created, so the file cannot be opened for writing. The writer has
  // to report that in its result and must not create the folder by itself.
  const fs::path path = folder_ / "missing" / "out.xlsx";
  auto written = write_xlsx(statement(), path.string());
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("could not save the workbook"), std::string::npos) << written.error();
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(XlsxWriter, WritesAllOrNothingThroughTheAtomicWriter) {
  const fs::path path = folder_ / "statement.xlsx";
  const ConvertedDocument doc = statement();
  // Here the workbook goes into a byte sink supplied by write_new_file, not to a path. The
  // document outlives the call, so the lambda may hold it by reference.
  auto written =
      write_new_file(path.string(), [&](ByteSink& out) { return write_xlsx(doc, out, path.parent_path().string()); });
  ASSERT_TRUE(written) << written.error();
  WorkbookFacts f = read_workbook(path.string(), "sheets");
  EXPECT_EQ(f["sheets"], R"(["Checks", "Page 1 Table 1", "Page 2 Table 1", "Text"])");
  // Counts the entries in the scratch folder: exactly one means the finished workbook is there and
  // no temporary file was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace pallix::engine
