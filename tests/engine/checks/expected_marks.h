// What a table's check should hold, mark by mark: kind, verdict and, for a
// mismatch, the rows it combined.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/check.h"

namespace pallix::engine::testing {

struct ExpectedMark {
  int row;  // 0-based
  int column;
  CheckKind kind;
  Verdict verdict;
  std::vector<int> terms = {};  // 1-based, for a mismatch
};

// Every mark the check holds is expected, in any order.
inline void expect_marks(const TableCheck& check, const std::vector<ExpectedMark>& marks) {
  std::string held = "marks held:";
  for (const Mark& m : check.marks)
    held += " (" + std::to_string(m.row) + "," + std::to_string(m.column) + " " + std::string(check_kind_name(m.kind)) +
            " " + std::string(verdict_name(m.verdict)) + ")";
  SCOPED_TRACE(held);
  ASSERT_EQ(check.marks.size(), marks.size());
  for (const auto& want : marks) {
    SCOPED_TRACE("row " + std::to_string(want.row) + " column " + std::to_string(want.column));
    const auto got =
        std::ranges::find_if(check.marks, [&](const Mark& m) { return m.row == want.row && m.column == want.column; });
    ASSERT_NE(got, check.marks.end());
    EXPECT_EQ(check_kind_name(got->kind), check_kind_name(want.kind));
    EXPECT_EQ(verdict_name(got->verdict), verdict_name(want.verdict));
    if (want.verdict != Verdict::mismatch) continue;
    const auto mismatch = std::ranges::find_if(
        check.mismatches, [&](const Mismatch& m) { return m.row == want.row + 1 && m.printed == got->printed; });
    ASSERT_NE(mismatch, check.mismatches.end());
    EXPECT_EQ(mismatch->terms, want.terms);
  }
}

}  // namespace pallix::engine::testing
