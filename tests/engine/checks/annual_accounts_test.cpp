// An income statement over two pages whose result line prints a formula
// naming a line of the page before.
#include <gtest/gtest.h>

#include "checks/cross_page.h"
#include "checks/formulas_across_tables.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::head;
using testing::make_table;
using testing::RowSpec;

constexpr auto kDerived = CheckKind::derived;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

const RowSpec kExercices = head({"", "Exercice N", "Exercice N-1"});

// Two pages of one income statement; the result line names "I" on the first.
std::vector<Table> two_pages(const RowSpec& second_head, const std::string& result_n_1) {
  std::vector<Table> tables;
  tables.push_back(make_table({head({"Compte de résultat", "Exercice N", "Exercice N-1"}),
                               {{"Revenus (A)", "100", "90"}},
                               {{"Charges (B)", "30", "20"}},
                               {{"Revenus nets I = (A) - (B)", "70", "70"}}},
                              1));
  tables.push_back(make_table({second_head,
                               {{"Plus-values II", "50", "-"}},
                               {{"Impôt III", "5", "4"}},
                               {{"Résultat net I + II - III", "115", result_n_1}}},
                              2));
  return tables;
}

TEST(FormulasAcrossTables, NameLinesOfTheTableBefore) {
  const auto tables = two_pages(kExercices, "67");  // 70 + 0 - 4 = 66
  auto checks = check_document(tables, DocumentNotes{});
  check_formulas_across_tables(tables, DocumentNotes{}, checks);
  // I is row 4 of the first table; II and III rows 2 and 3 of the second.
  testing::expect_marks(checks[1], {{3, 1, kDerived, kTie}, {3, 2, kDerived, kMismatch, {4, 2, 3}}});
  EXPECT_EQ(checks[1].verdict, Verdict::mismatch);
}

TEST(FormulasAcrossTables, LeaveColumnsUnderOtherHeadsUnchecked) {
  const auto tables = two_pages(head({"", "2025", "2024"}), "66");
  auto checks = check_document(tables, DocumentNotes{});
  check_formulas_across_tables(tables, DocumentNotes{}, checks);
  EXPECT_TRUE(std::ranges::none_of(checks[1].marks, [](const Mark& m) { return m.row == 3; }));
}

}  // namespace
}  // namespace pallix::engine
