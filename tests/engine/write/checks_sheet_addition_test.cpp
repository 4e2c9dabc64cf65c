// Adding a folder's checks to a workbook written earlier in the run: the rows
// read back as an office application reads them, and a workbook that is not
// Pallix's, or a disk that fails, leaves the file exactly as it was.
#include "write/checks_sheet_addition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "read_back.h"
#include "test_documents.h"
#include "write/xlsx_writer.h"

namespace pallix::engine {
namespace {

using testing::make_row;

class ChecksSheetAddition : public testing::ScratchFolder {
 protected:
  std::string workbook() {
    ConvertedDocument doc;
    Table table;
    table.page = 1;
    table.index = 1;
    table.columns = 2;
    table.rows = {make_row({"Item", "2024"}, true), make_row({"Rent", "100"})};
    doc.tables.push_back(table);
    doc.checks.resize(1);
    const std::string path = (folder_ / "a.xlsx").string();
    EXPECT_TRUE(write_xlsx(doc, path).has_value());
    return path;
  }

  static std::string bytes(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
  }

  const std::vector<CrossCheckLine> lines_{
      {"Balance carried over",
       "…5678",
       "a.pdf",
       "b.pdf",
       "",
       {"1,000.00", "1,010.00"},
       Verdict::mismatch,
       "no statement for 2024-04"},
      {"Same figure", "Net income <&>", "a.pdf", "a.pdf", "2024", {"5,750", "5,750"}, Verdict::tie, ""}};
};

TEST_F(ChecksSheetAddition, RowsGoBelowTheSheetsOwnListsAndReadBack) {
  const std::string path = workbook();
  const auto before = testing::read_facts("dump_workbook.py", path);
  ASSERT_TRUE(add_to_checks_sheet(path, lines_).has_value());
  const auto facts = testing::read_facts("dump_workbook.py", path);
  ASSERT_FALSE(facts.contains("error")) << facts.at("error");
  // Row 1-2 the table list, 4-5 the checked totals, 6 empty, then the heading and the checks.
  EXPECT_EQ(facts.at("Checks!A5.value"), "\"No totals were checked.\"");
  EXPECT_EQ(facts.at("Checks!A7.value"), "\"Across statements\"");
  EXPECT_EQ(facts.at("Checks!A7.bold"), facts.at("Checks!A1.bold"));
  EXPECT_EQ(facts.at("Checks!B8.value"), "\"…5678\"");
  EXPECT_EQ(facts.at("Checks!G8.value"), "\"1,010.00\"");
  EXPECT_EQ(facts.at("Checks!H8.value"), "\"MISMATCH\"");
  EXPECT_EQ(facts.at("Checks!I8.value"), "\"no statement for 2024-04\"");
  EXPECT_EQ(facts.at("Checks!B9.value"), "\"Net income <&>\"");
  EXPECT_EQ(facts.at("Checks!E9.value"), "\"2024\"");
  EXPECT_EQ(facts.at("Checks!H9.value"), "\"TIE\"");
  EXPECT_EQ(facts.at("sheets"), "[\"Checks\", \"Page 1 Table 1\", \"Text\"]");
  // The columns widen to the added text, stored as the writer stores a width
  // (characters plus padding, in whole pixels); one wide enough already stays.
  EXPECT_EQ(facts.at("Checks.width.B"), "19.7109375");   // "Figure or account"
  EXPECT_EQ(before.at("Checks.width.A"), "25.7109375");  // "No totals were checked."
  EXPECT_EQ(facts.at("Checks.width.A"), before.at("Checks.width.A"));
}

TEST_F(ChecksSheetAddition, AFileThatIsNotPallixsOrADiskThatFailsLeavesTheFileAsItWas) {
  const std::string theirs = (folder_ / "theirs.xlsx").string();
  std::ofstream(theirs, std::ios::binary) << "a workbook someone else saved";
  const auto refused = add_to_checks_sheet(theirs, lines_);
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("left as it is"), std::string::npos) << refused.error();
  EXPECT_EQ(bytes(theirs), "a workbook someone else saved");

  const std::string ours = workbook();
  const std::string before = bytes(ours);
  OutputDisk full;
  full.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(add_to_checks_sheet(ours, lines_, full).has_value());
  EXPECT_EQ(bytes(ours), before);
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_TRUE(entry.path().filename() == "a.xlsx" || entry.path().filename() == "theirs.xlsx") << entry.path();
}

}  // namespace
}  // namespace pallix::engine
