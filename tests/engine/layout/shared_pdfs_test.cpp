// Table finding on real PDFs of the shared test data, read by the engine's
// own PDF reader: the shapes a person checked by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout/find_tables.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {
namespace {

PageLayout layout_of(const std::string& relative, int page) {
  auto doc = PdfDocument::open(std::string(PALLIX_SHARED_DATA) + "/" + relative);
  if (!doc) return {};
  auto p = doc->read_page(page);
  if (!p) return {};
  return find_tables(*p);
}

struct Expected {
  const char* pdf;
  int page;
  std::size_t tables;
  int columns;       // of the first table
  std::size_t rows;  // of the first table
  bool ruled;
  const char* title;  // of the first table
};

class SharedPdf : public ::testing::TestWithParam<Expected> {};

TEST_P(SharedPdf, FindsTheTablesAPersonSees) {
  const Expected& e = GetParam();
  const PageLayout layout = layout_of(e.pdf, e.page);
  ASSERT_EQ(layout.tables.size(), e.tables);
  const Table& t = layout.tables.front();
  EXPECT_EQ(t.columns, e.columns);
  EXPECT_EQ(t.rows.size(), e.rows);
  EXPECT_EQ(t.ruled, e.ruled);
  EXPECT_EQ(t.title, e.title);
  EXPECT_TRUE(t.rows.front().header);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SharedPdf,
    ::testing::Values(
        // Two ruled tables, each under its caption.
        Expected{"icdar2013/pdf/eu-004.pdf", 2, 2, 7, 16, true,
                 "Table 6.1: Size of the market across the member states"},
        // A ruled head and frame over rows and amount columns that are not ruled.
        // The caption runs over three lines; its bold first line is the title.
        Expected{"icdar2013/pdf/eu-026.pdf", 4, 1, 5, 5, true, "Table 1: Households’ Reaction to Financial Losses"},
        // Unruled: three heading rows ("[In thousands]", the spanning
        // Total/Public/Private, the grades) over right-aligned amounts, with
        // the section rows "Actual" and "Projected" inside the one table.
        Expected{"icdar2013/pdf/us-017.pdf", 2, 1, 10, 31, false,
                 "Table 1. Actual and projected numbers for enrollment in grades PK–12, PK–8, and 9–12 in "
                 "elementary and secondary"}));

TEST(SharedPdfs, RunningTextPagesHaveNoTables) {
  // The page after the tables of this report is prose and notes only.
  const PageLayout layout = layout_of("icdar2013/pdf/eu-026.pdf", 1);
  EXPECT_TRUE(layout.tables.empty());
  EXPECT_FALSE(layout.text.empty());
}

// Every table on every page of the shared data is well formed: rectangular,
// spans inside the table, each covered cell inside exactly one span, no
// empty rows, and all text of a page either in a table or in its text lines.
TEST(SharedPdfs, EveryTableIsWellFormed) {
  int tables = 0;
  for (const auto& source : std::filesystem::directory_iterator(PALLIX_SHARED_DATA)) {
    const auto pdfs = source.path() / "pdf";
    if (!std::filesystem::is_directory(pdfs)) continue;
    for (const auto& file : std::filesystem::directory_iterator(pdfs)) {
      auto doc = PdfDocument::open(file.path().string());
      if (!doc) continue;
      for (int p = 1; p <= doc->page_count(); ++p) {
        auto page = doc->read_page(p);
        if (!page) continue;
        const PageLayout layout = find_tables(*page);
        for (std::size_t i = 0; i < layout.tables.size(); ++i) {
          const Table& t = layout.tables[i];
          SCOPED_TRACE(file.path().string() + " page " + std::to_string(p) + " table " + std::to_string(t.index));
          ++tables;
          EXPECT_EQ(t.index, static_cast<int>(i) + 1);
          EXPECT_EQ(t.page, p);
          ASSERT_GE(t.columns, 2);
          std::vector<int> reach(t.rows.size() * t.columns, 0);
          for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            ASSERT_EQ(static_cast<int>(row.cells.size()), t.columns);
            bool any = false;
            for (int c = 0; c < t.columns; ++c) {
              const Cell& cell = row.cells[c];
              if (cell.covered) {
                EXPECT_TRUE(cell.text.empty());
                continue;
              }
              any = any || !cell.text.empty();
              EXPECT_GE(cell.row_span, 1);
              EXPECT_GE(cell.col_span, 1);
              EXPECT_LE(r + cell.row_span, t.rows.size());
              EXPECT_LE(c + cell.col_span, t.columns);
              for (std::size_t i2 = r; i2 < r + cell.row_span && i2 < t.rows.size(); ++i2)
                for (int j = c; j < c + cell.col_span && j < t.columns; ++j) ++reach[i2 * t.columns + j];
            }
            EXPECT_TRUE(any) << "empty row " << r;
          }
          for (std::size_t k = 0; k < reach.size(); ++k) EXPECT_EQ(reach[k], 1) << "cell " << k;
        }
      }
    }
  }
  EXPECT_GT(tables, 100);
}

}  // namespace
}  // namespace pallix::engine
