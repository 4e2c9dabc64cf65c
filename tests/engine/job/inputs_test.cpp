/*
 * Checks how an input path becomes a list of PDFs, how each PDF gets an output name, and how a
 * folder and a file name are joined. The find_inputs tests build real files in a scratch folder
 * and compare absolute paths in their exact order. The naming test claims all its names from one
 * object, so its cases depend on the order in which they run.
 */
#include "job/inputs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

TEST(Inputs, FolderGivesItsPdfsInNameOrder) {
  ScratchDir dir;
  dir.write("b.pdf", "x");
  dir.write("A.PDF", "x");
  dir.write("c.Pdf", "x");
  dir.write(".hidden.pdf", "x");
  dir.write("notes.txt", "x");
  dir.write("pdf", "x");
  dir.write(".pdf", "x");
  dir.write("sub/inner.pdf", "x");                          // not directly in the folder
  std::filesystem::create_directories(dir / "folder.pdf");  // a folder, not a PDF
  std::filesystem::create_symlink(dir / "b.pdf", dir / "link.pdf");

  // The extension counts in upper, lower or mixed case, but "pdf" without a dot is no match. The
  // link is listed under its own name beside the file it leads to.
  auto found = find_inputs(dir.path());
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_TRUE(found->folder);
  EXPECT_EQ(found->pdfs, (std::vector<std::string>{dir / "A.PDF", dir / "b.pdf", dir / "c.Pdf", dir / "link.pdf"}));
}

TEST(Inputs, FolderLeavesOutMarkedCopiesOfItsOwnPdfs) {
  ScratchDir dir;
  dir.write("a.pdf", "x");
  dir.write("a.checked.pdf", "x");  // written by an earlier run beside its original
  // Pairs with b.pdf although the capitals differ, so a copy is matched to its original without
  // regard to case.
  dir.write("B.Checked.PDF", "x");
  dir.write("b.pdf", "x");
  dir.write("lone.checked.pdf", "x");  // no original beside it: the user's own file
  auto found = find_inputs(dir.path());
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_EQ(found->pdfs, (std::vector<std::string>{dir / "a.pdf", dir / "b.pdf", dir / "lone.checked.pdf"}));
}

TEST(Inputs, FileStandsForItselfWhateverItsName) {
  ScratchDir dir;
  const std::string file = dir.write("scan.bin", "x");
  auto found = find_inputs(file);
  ASSERT_TRUE(found.has_value());
  EXPECT_FALSE(found->folder);
  EXPECT_EQ(found->pdfs, std::vector<std::string>{file});
}

TEST(Inputs, RelativePathsBecomeAbsoluteAndMissingOnesAreErrors) {
  ScratchDir dir;
  dir.write("a.pdf", "x");
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  auto found = find_inputs("a.pdf");
  auto missing = find_inputs("nothing-here.pdf");
  // The working folder belongs to the whole process, so it is put back before the first ASSERT,
  // which could return early and leave later tests in the scratch folder.
  std::filesystem::current_path(here);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->pdfs, std::vector<std::string>{dir / "a.pdf"});
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("There is no file or folder at " + (dir / "nothing-here.pdf")), std::string::npos);
}

TEST(OutputNames, DistinctWithoutRegardToCase) {
  OutputNames names;
  // "A" meets the earlier "a" and becomes "A (2)"; that in turn takes "a (2)", so a file really
  // named so becomes "a (2) (2)". A name that is nothing but the extension falls back to
  // "converted".
  const std::pair<const char*, const char*> cases[] = {
      {"/in/a.pdf", "a"},        {"/in/A.PDF", "A (2)"},
      {"/other/a.pdf", "a (3)"}, {"/in/report.final.pdf", "report.final"},
      {"/in/scan", "scan"},      {"/in/a (2).pdf", "a (2) (2)"},
      {"/in/.pdf", "converted"},
  };
  for (const auto& [input, stem] : cases) EXPECT_EQ(names.claim(input), stem) << input;
}

TEST(JoinPath, OneSlashBetween) {
  EXPECT_EQ(join_path("/out", "a.xlsx"), "/out/a.xlsx");
  EXPECT_EQ(join_path("/out/", "a.xlsx"), "/out/a.xlsx");
  EXPECT_EQ(join_path("/out//", "a.xlsx"), "/out/a.xlsx");
  EXPECT_EQ(join_path("/", "a.xlsx"), "/a.xlsx");
}

}  // namespace
}  // namespace pallix::engine
