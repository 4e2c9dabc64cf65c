// Small documents built in code for the writers' tests, and a scratch folder
// for each test's output.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document.h"

namespace pallix::engine::testing {

inline Cell text_cell(std::string text) {
  Cell cell;
  cell.text = std::move(text);
  return cell;
}

inline Row make_row(std::vector<std::string> texts, bool header = false) {
  Row row;
  row.header = header;
  for (auto& text : texts) row.cells.push_back(text_cell(std::move(text)));
  return row;
}

// Two header rows over a label column and two amount columns: "Item" spans
// both rows, "Year ended" both amount columns above "2024" and "2023".
inline std::vector<Row> spanning_header() {
  std::vector<Row> rows;
  rows.push_back(make_row({"Item", "Year ended", ""}, true));
  rows.back().cells[0].row_span = 2;
  rows.back().cells[1].col_span = 2;
  rows.back().cells[2].covered = true;
  rows.push_back(make_row({"", "2024", "2023"}, true));
  rows.back().cells[0].covered = true;
  return rows;
}

// A fresh folder per test, removed afterwards.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("pallix-write-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

}  // namespace pallix::engine::testing
