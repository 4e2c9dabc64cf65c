/*
 * Runs two text readers over tables of examples: read_total_label, which turns a row's label into
 * a rank and the words left over, and DocumentNotes, which scans lines for signs that amounts are
 * rounded. A label's rank is compared in each case, its subject only when a rank was found.
 * DocumentNotes keeps what it learned from one scan to the next, so each table case gets a new
 * object and the last sequence shares one.
 */
#include <gtest/gtest.h>

#include "checks/tie_out.h"
#include "checks/total_label.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

struct LabelCase {
  const char* text;
  TotalRank rank;
  // Written in the form the reader gives back, not as printed: "Total current assets" leaves
  // "current asset", in lower case and without the final s.
  const char* subject;  // content words joined by spaces
};

// The space depends on whether out still is empty, so no words give "" and two words get one space
// between them.
std::string joined(const std::vector<std::u32string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + encode_utf8(w);
  return out;
}

TEST(TotalLabel, ReadsWhatARowLabelSays) {
  const LabelCase cases[] = {
      {"Total", TotalRank::total, ""},
      {"TOTALS", TotalRank::total, ""},
      {"Total:", TotalRank::total, ""},
      {"Total  .  .  .  .  .", TotalRank::total, ""},  // leader dots
      {"Total current assets", TotalRank::total, "current asset"},
      {"EU15 Total", TotalRank::total, "eu15"},
      {"World total (rounded)", TotalRank::total, "world"},
      {"Total(4MSs)", TotalRank::total, ""},
      {"Sub-total", TotalRank::subtotal, ""},
      {"Subtotal (amount_untaxed)", TotalRank::subtotal, ""},
      {"Sous-total", TotalRank::subtotal, ""},
      {"Grand Total", TotalRank::grand, ""},
      {"GrandTotal", TotalRank::grand, ""},
      {"TotalEU-15", TotalRank::total, "eu-15"},
      {"Net cash from operating activities", TotalRank::total, "cash from operating activitie"},
      {"Summe", TotalRank::total, ""},
      {"Gesamt", TotalRank::total, ""},
      {"Gesamtbetrag", TotalRank::total, ""},
      {"Subtotaal", TotalRank::subtotal, ""},
      {"Totaal", TotalRank::total, ""},
      {"合計", TotalRank::total, ""},
      {"当期変動額合計", TotalRank::total, "当期変動額"},
      {"סך הכל", TotalRank::total, ""},
      {"לכה ךס", TotalRank::total, ""},  // visual order
      {"المجموع", TotalRank::total, ""},
      {"الإجمالي", TotalRank::total, ""},
      {"\uFE8D\uFEDF\uFEE4\uFEA0\uFEE4\uFEEE\uFECA", TotalRank::total, ""},  // shaped glyphs
      {"Organotin compounds (as total Sn)", TotalRank::none, ""},
      {"Net", TotalRank::none, ""},
      {"Over ten", TotalRank::none, ""},  // Latin text is never read backwards
      {"Pooled", TotalRank::none, ""},
      {"Internet", TotalRank::none, ""},
      {"", TotalRank::none, ""},
      {"\xff\xfe", TotalRank::none, ""},
  };
  for (const auto& c : cases) {
    const TotalLabel label = read_total_label(c.text);
    EXPECT_EQ(label.rank, c.rank) << c.text;
    // For rank none the "" in the table is only a filler and says nothing about the subject
    // returned.
    if (c.rank != TotalRank::none) {
      EXPECT_EQ(joined(label.subject), c.subject) << c.text;
    }
  }
  // The word in brackets is missing from the expected subject "world" but must still set this
  // flag.
  EXPECT_TRUE(read_total_label("World total (rounded)").says_rounded);
  EXPECT_FALSE(read_total_label("Total").says_rounded);
}

TEST(DocumentNotes, ReadsWhatTheDocumentSaysAboutRounding) {
  struct Case {
    const char* line;
    bool rounded;
  };
  const Case cases[] = {
      {"Amounts may not add due to rounding.", true},
      {"(in thousands of dollars)", true},
      {"In millions, except per share data", true},
      {"Sales ($000's)", true},
      {"£'000", true},
      {"Cohesion Fund EURbn", true},
      {"Retail sales (Ecu bn)", true},
      {"(In 1000 ha)", true},
      {"(単位：百万円)", true},
      {"Beträge in Tausend Euro, gerundet", true},
      {"the silence surrounding the issue", false},
      {"enrollment levels of 10,000 students", false},
      {"Population 1 000", false},
      {"Balance sheet", false},
  };
  for (const auto& c : cases) {
    // A shared object would carry a true from an earlier case into the lines expected to give
    // false.
    DocumentNotes notes;
    notes.scan(c.line);
    EXPECT_EQ(notes.rounded, c.rounded) << c.line;
  }
  DocumentNotes notes;
  // The telling line stands in the middle, so a scan that overwrote the flag would end false after
  // "Page 2".
  notes.scan("Statement of income");
  notes.scan("Figures are rounded");
  notes.scan("Page 2");
  EXPECT_TRUE(notes.rounded) << "once said, it holds for the document";
}

}  // namespace
}  // namespace pallix::engine
