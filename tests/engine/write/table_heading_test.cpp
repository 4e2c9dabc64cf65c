// What the workbook calls a table, and the unit it keeps beside the name.
#include "write/table_heading.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

// The two lists are close neighbours on purpose, so a rule made stricter or looser for one is held
// in check by the other.
TEST(TableHeading, AddressesLabelsAndFragmentsAreNoHeadings) {
  for (const char* line :
       {"Hetzner Online GmbH \xE2\x80\xA2 Industriestr. 25 \xE2\x80\xA2 91710 Gunzenhausen", "42 rue du stade",
        "87 camino de la calor", "Bill to:", "Ship To", "1", "4 8", "plus or minus any accruals. $90,000",
        "and usually at a higher rate than",
        // sentences, a label with its value, a sum, a card or account number
        "It also shows your investment return. See page 3 for details",
        "Wichtige Information: Bei Bestellungen ist die Auslieferung garantiert.", "PAYMENT DUE DATE : 24 AUG 23",
        "Beleg-Nr : R87654321012345", "Leergutwert: 46,50", "Totaal \xE2\x82\xAC 717,97", "Total EUR 1.234,00",
        "DJ PARANCA 5488-2926-6730-9473", "DE-BW-006-987654321054",
        "Wichtige Infor mation: Bei Bestellungen bis zum 19.12. ist die Ausliefer ung gar antier t."}) {
    EXPECT_TRUE(is_no_heading(line)) << line;
  }
  // These share features with the rejected lines: a colon in "Note 5: Property, plant and
  // equipment", a long number in "Rechnung R0005532486", a date in "Balance sheet at 31.12.2024".
  // None of those may rule out a heading by itself.
  for (const char* line :
       {"Balance sheet", "STATEMENT OF ACCOUNT", "8.4 - Etat des cessions", "(3) Les autres \xC3\xA9l\xC3\xA9ments",
        "Rechnung R0005532486", "Positionsdaten", "Main Street Bank statement", "FACTUUR.", "Forest Laboratories, Inc.",
        "Note 5: Property, plant and equipment", "Calendar Year - 2012",
        "Table A4-12. Projected Average Volume Server UEC (in kWh/year) by Space Type,", "Statement 2023-2024",
        "Balance sheet at 31.12.2024", "Table 325. Arrests by Race: 2009", "Report by grade: Fall 1996",
        "Table 2: Crime Statistics Reported by Type of Crime and Year: 2005-08"}) {
    EXPECT_FALSE(is_no_heading(line)) << line;
  }
}

TEST(TableHeading, UnitLinesAreKnownAsSuch) {
  for (const char* line :
       {"in thousands of euros", "(in \xE2\x82\xAC thousands)", "Amounts in USD", "$ in millions", "Angaben in TEUR",
        "en milliers d'euros", "(In 1000 ha)",
        "(\xE5\x8D\x98\xE4\xBD\x8D\xEF\xBC\x9A\xE7\x99\xBE\xE4\xB8\x87\xE5\x86\x86)"}) {  // (単位：百万円)
    EXPECT_TRUE(is_unit_line(line)) << line;
  }
  // The word "in" is not enough to make a unit line, as "Cash in hand and at bank" shows.
  for (const char* line : {"Balance sheet", "Income statement for the year", "Cash in hand and at bank"}) {
    EXPECT_FALSE(is_unit_line(line)) << line;
  }
}

TEST(TableHeading, TheHeadingAboveAUnitLineNamesTheTable) {
  Table table;
  table.page = 2;
  // Left, top, right, bottom, with y growing down the page: the line at 240 lies above the table's
  // top at 300, and the one at 510 below its bottom at 500.
  table.box = {50, 300, 550, 500};
  const std::vector<TextLine> text = {
      {2, "Consolidated balance sheet", {50, 240, 300, 252}},
      {2, "Main Street 12, 10115 Berlin", {50, 260, 300, 272}},
      {2, "This paragraph is far too long to be the heading of anything at all in this report", {50, 270, 500, 282}},
      {1, "Heading on another page", {50, 280, 300, 292}},
      {2, "Footnote below the table", {50, 510, 300, 522}},
  };
  table.title = "in thousands of euros";
  // The unit line is moved to the unit and the search goes on upwards. The long paragraph at 270
  // and the address at 260 are passed over, the line at 280 is on page 1, so the one at 240 names
  // the table.
  TableHeading heading = heading_of(table, text);
  EXPECT_EQ(heading.title, "Consolidated balance sheet");
  EXPECT_EQ(heading.unit, "in thousands of euros");

  // Over a party label stands its name and company, no heading.
  table.title = "Bill to:";
  // The same text is passed in, yet the balance sheet line is not taken: a party label ends the
  // search instead of continuing it as a unit line does.
  heading = heading_of(table, text);
  EXPECT_EQ(heading.title, "");
  EXPECT_EQ(heading.unit, "");

  table.title = "Assets";
  EXPECT_EQ(heading_of(table, text).title, "Assets");
  // Brackets are added round a bare unit but not doubled round one already printed with them, and
  // a unit without a title stands alone.
  EXPECT_EQ(title_with_unit({"Assets", "in thousands of euros"}), "Assets (in thousands of euros)");
  EXPECT_EQ(title_with_unit({"Assets", "(in TEUR)"}), "Assets (in TEUR)");
  EXPECT_EQ(title_with_unit({"", "(in TEUR)"}), "(in TEUR)");
  // With nothing printed over it the table stays unnamed.
  table.title = "";
  EXPECT_EQ(heading_of(table, text).title, "");
}

}  // namespace
}  // namespace pallix::engine
