// What a conversion leaves in the output folder when the disk fails, when the
// user's own files are there, and when the path is too long for the system:
// nothing damaged is listed, nothing of the user's is replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "job/convert_file.h"
#include "job/run_job.h"
#include "scratch_dir.h"
#include "write/output_signature.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;
namespace fs = std::filesystem;

const std::string kTurned = std::string(PALLIX_TEST_FIXTURES) + "/checked_copy_turned.pdf";  // has checked totals

std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

JobOptions workbook_and_copy() {
  JobOptions options;
  options.format = OutputFormat::excel;
  options.report = true;
  return options;
}

// Counts every write; the `fail_at`th answers as a full disk would.
OutputDisk filling_disk(int& writes, int fail_at) {
  OutputDisk disk;
  disk.write = [&writes, fail_at, real = disk.write](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++writes == fail_at) {
      errno = ENOSPC;
      return -1;
    }
    return real(fd, data, size);
  };
  return disk;
}

bool hidden_files_in(const ScratchDir& dir, const std::string& sub) {
  for (const std::string& name : dir.list(sub))
    if (name.starts_with(".")) return true;
  return false;
}

TEST(OutputsKept, AFullDiskListsNothingDamagedAndLeavesNoTemporary) {
  int all_writes = 0;
  {
    ScratchDir dir;
    const std::string input = dir.copy(kTurned, "in/statement.pdf");
    fs::create_directories(dir / "out");
    convert_file(input, dir / "out/statement", workbook_and_copy(), standard_stages(filling_disk(all_writes, 0)));
  }
  ASSERT_GE(all_writes, 2) << "the workbook is written before the marked copy";

  struct Case {
    std::string name;
    int fail_at;
    std::vector<std::string> listed;  // file names
  };
  // The workbook's bytes go first, so the first write is the workbook's and the last the copy's.
  const std::vector<Case> cases = {
      {"workbook cut short", 1, {}},
      {"marked copy cut short", all_writes, {"statement.xlsx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string input = dir.copy(kTurned, "in/statement.pdf");
    fs::create_directories(dir / "out");
    int writes = 0;
    const FileOutcome outcome = convert_file(input, dir / "out/statement", workbook_and_copy(),
                                             standard_stages(filling_disk(writes, c.fail_at)));
    std::vector<std::string> listed;
    for (const std::string& path : outcome.outputs) listed.push_back(fs::path(path).filename().string());
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(dir.list("out"), c.listed) << "nothing else, and no temporary, in the folder";
    std::string said = outcome.error.value_or("");
    for (const std::string& note : outcome.notes) said += note;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_FALSE(hidden_files_in(dir, "out"));
  }
}

// A user's own file under an output's name is kept byte for byte, read-only or
// not, and the output goes beside it with a note; Pallix's own earlier output
// is replaced.
TEST(OutputsKept, AUsersFileIsKeptAndPallixsOwnIsReplaced) {
  ScratchDir dir;
  const std::string input = dir.copy(kTurned, "in/statement.pdf");
  const std::string user_workbook = dir.write("out/statement.xlsx", "the user's workbook");
  const std::string user_copy = dir.write("out/statement.checked.pdf", "the user's read-only copy");
  ::chmod(user_copy.c_str(), 0444);

  const FileOutcome first = convert_file(input, dir / "out/statement", workbook_and_copy(), standard_stages());
  ASSERT_TRUE(first.wrote_output) << first.error.value_or("");
  EXPECT_EQ(first.outputs,
            (std::vector<std::string>{dir / "out/statement (2).xlsx", dir / "out/statement (2).checked.pdf"}));
  EXPECT_EQ(bytes(user_workbook), "the user's workbook");
  EXPECT_EQ(bytes(user_copy), "the user's read-only copy");
  int renamed_notes = 0;
  for (const std::string& note : first.notes)
    renamed_notes += note.find("that Pallix did not write is already in the output folder") != std::string::npos;
  EXPECT_EQ(renamed_notes, 2);
  EXPECT_TRUE(package_written_by_pallix(dir / "out/statement (2).xlsx"));
  EXPECT_TRUE(pdf_written_by_pallix(dir / "out/statement (2).checked.pdf"));

  // Run again: the numbered files are Pallix's own now, so they are replaced, not numbered on.
  struct stat before {};
  ::stat((dir / "out/statement (2).xlsx").c_str(), &before);
  const FileOutcome second = convert_file(input, dir / "out/statement", workbook_and_copy(), standard_stages());
  EXPECT_EQ(second.outputs, first.outputs);
  struct stat after {};
  ::stat((dir / "out/statement (2).xlsx").c_str(), &after);
  EXPECT_NE(before.st_ino, after.st_ino) << "a new file in its place";
  EXPECT_EQ(dir.list("out"), (std::vector<std::string>{"statement (2).checked.pdf", "statement (2).xlsx",
                                                       "statement.checked.pdf", "statement.xlsx"}));
  EXPECT_EQ(bytes(user_workbook), "the user's workbook");
}

JobOptions json_job(const std::string& input, const std::string& output) {
  JobOptions o;
  o.input = input;
  o.output_folder = output;
  o.json = true;
  return o;
}

// Over 4 KB of path: the file the system cannot name is refused with a reason,
// the job ends as it does for any refused file, and it does not abort.
TEST(OutputsKept, APathTooLongForTheSystemIsARefusalRecord) {
  ScratchDir dir;
  const std::string input = dir.copy(kTurned, "in/statement.pdf");
  // The output folder itself is within the limit, so it can be made and the file is what overflows.
  std::string folder = dir.path();
  while (folder.size() < 4000) folder += "/" + std::string(200, 'd');
  const std::string long_name = std::string(250, 'n') + ".pdf";
  const std::string long_input = dir.copy(kTurned, "in2/" + long_name);

  struct Case {
    std::string name;
    JobOptions options;
    int status;
  };
  const std::vector<Case> cases = {
      {"output file over 4 KB", json_job(long_input, folder), kSomeNotConverted},
      {"output folder over 4 KB",
       json_job(input,
                folder + "/" + std::string(200, 'e') + "/" + std::string(200, 'f') + "/" + std::string(200, 'g')),
       kBadArguments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    const int status = run_job(c.options, standard_stages(), {out, err, false});
    EXPECT_EQ(status, c.status);
    EXPECT_NE(out.str().find("\"error\":"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("too long"), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace pallix::engine
