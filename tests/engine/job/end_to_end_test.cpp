// The built pallix-core, run as the server runs it, on real PDFs and on files
// it must refuse: the answer on standard output, exit codes, files written.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../write/read_back.h"
#include "pallix_json/json.h"
#include "scratch_dir.h"

extern char** environ;

namespace pallix::engine {
namespace {

using testing::ScratchDir;

const std::string kData = PALLIX_SHARED_DATA;
const std::string kFixtures = PALLIX_TEST_FIXTURES;

struct Process {
  int status = -1;
  std::string out, err;
  std::vector<json::Value> records;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the engine with the null device as standard input and its output
// captured in files of `scratch`, as the server's runner does with pipes.
Process run_core(const ScratchDir& scratch, std::vector<std::string> args) {
  const bool json_answer = std::ranges::find(args, "--json") != args.end();
  args.insert(args.begin(), PALLIX_CORE_EXE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out_path = scratch / "stdout.txt", err_path = scratch / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Process p;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << PALLIX_CORE_EXE;
  if (spawned != 0) return p;
  int status = 0;
  waitpid(pid, &status, 0);
  p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  p.out = slurp(out_path);
  p.err = slurp(err_path);
  if (!json_answer) return p;
  std::istringstream lines(p.out);
  for (std::string line; std::getline(lines, line);) {
    auto v = json::parse(line);
    EXPECT_TRUE(v.has_value() && v->is_object()) << "not a JSON object line: " << line;
    if (v) p.records.push_back(*v);
  }
  return p;
}

// The server's full form: input, -o, folder, --format, --mode, [--no-report], --json.
std::vector<std::string> server_form(const std::string& input, const std::string& out) {
  return {input, "-o", out, "--format", "excel", "--mode", "keep", "--no-report", "--json"};
}

const json::Value& member(const json::Value& v, std::string_view key) {
  static const json::Value missing;
  const json::Value* m = v.find(key);
  return m ? *m : missing;
}

TEST(EndToEnd, VersionAndHelp) {
  ScratchDir dir;
  const Process version = run_core(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pallix-core 0.2.15\n");
  const Process help = run_core(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: pallix-core INPUT -o OUTPUT_FOLDER"), std::string::npos);
}

TEST(EndToEnd, BadArgumentsWriteNothingAndExitTwo) {
  ScratchDir dir;
  const std::string pdf = dir.copy(kFixtures + "/pdfjob_ruled.pdf", "a.pdf");
  const std::vector<std::vector<std::string>> cases = {
      {pdf, "-o", dir / "out", "--format", "pdf", "--json"},
      {pdf, "-o", dir / "out", "--mode", "Keep", "--json"},
      {pdf, "--json"},
      {pdf, "-o", dir / "out", "--colour"},
      {dir / "missing.pdf", "-o", dir / "out"},
  };
  for (const auto& args : cases) {
    const Process p = run_core(dir, args);
    EXPECT_EQ(p.status, 2) << args[args.size() - 1];
    EXPECT_EQ(p.out, "");
    EXPECT_TRUE(p.err.starts_with("pallix-core: ")) << p.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  }
}

TEST(EndToEnd, FolderOfGoodAndBadPdfs) {
  ScratchDir dir;
  dir.copy(kData + "/pdfplumber/pdf/nics-background-checks-2015-11.pdf", "in/1-nics.pdf");
  dir.copy(kFixtures + "/pdfjob_encrypted.pdf", "in/2-locked.pdf");
  dir.write("in/3-notes.pdf", "These are meeting notes, not a PDF.\n");
  {
    const std::string whole = slurp(kData + "/icdar2013/pdf/eu-004.pdf");
    dir.write("in/4-truncated.pdf", whole.substr(0, whole.size() / 2));
  }
  dir.copy(kFixtures + "/pdfjob_no_pages.pdf", "in/5-empty.pdf");
  const Process p = run_core(dir, server_form(dir / "in", dir / "out"));
  EXPECT_EQ(p.status, 1) << p.err;
  ASSERT_EQ(p.records.size(), 6u) << p.out;

  const json::Value& nics = p.records[0];
  EXPECT_EQ(member(nics, "wrote_output"), json::Value(true));
  EXPECT_EQ(member(nics, "outputs"), json::Value(json::Array{dir / "out/1-nics.xlsx"}));
  EXPECT_EQ(member(nics, "verdict"), json::Value("TIE"));

  const std::pair<std::size_t, std::string> refusals[] = {
      {1, "This PDF is protected by a password; Pallix cannot open it. Nothing was written for it."},
      {2, "This file is not a PDF"},
      {3, "damaged"},
      {4, "no pages"},
  };
  for (const auto& [i, phrase] : refusals) {
    const json::Value& r = p.records[i];
    EXPECT_EQ(member(r, "type"), json::Value("file"));
    EXPECT_EQ(member(r, "wrote_output"), json::Value(false));
    ASSERT_TRUE(member(r, "error").is_string()) << json::write_compact(r);
    EXPECT_NE(member(r, "error").as_string()->find(phrase), std::string::npos) << *member(r, "error").as_string();
  }
  EXPECT_EQ(member(p.records[5], "type"), json::Value("summary"));
  EXPECT_EQ(member(p.records[5], "files"), json::Value(5));
  EXPECT_EQ(member(p.records[5], "written"), json::Value(1));
  EXPECT_EQ(member(p.records[5], "refused"), json::Value(4));

  // Only the finished workbook, no temporary files, and it is a real zip package.
  EXPECT_EQ(dir.list("out"), std::vector<std::string>{"1-nics.xlsx"});
  EXPECT_TRUE(slurp(dir / "out/1-nics.xlsx").starts_with("PK"));
}

// pdfplumber's statistics report, upright and with its page turned: the same
// table, every column's Totals row ties, and so does each row's Totals column.
// Files and scanned pages on several workers answer exactly as on one: the
// same records, in the same order, whatever finishes first.
TEST(EndToEnd, RecordsAreTheSameOnOneWorkerAndOnMany) {
  ScratchDir dir;
  dir.copy(kData + "/realstatements/de_gutschrift.pdf", "in/1-credit.pdf");
  dir.copy(kFixtures + "/pool_three_scans.pdf", "in/2-scans.pdf");
  dir.write("in/3-notes.pdf", "These are meeting notes, not a PDF.\n");
  dir.copy(kData + "/pdfplumber/pdf/nics-background-checks-2015-11.pdf", "in/4-nics.pdf");
  dir.copy(kData + "/realstatements/de_inv_acme42.pdf", "in/5-invoice.pdf");
  // A file long enough for its text pages to be read on several workers,
  // with scans among them, in an order no worker finishes in.
  const std::string gutschrift = kData + "/realstatements/de_gutschrift.pdf", nics = kData +
                                 "/pdfplumber/pdf/nics-background-checks-2015-11.pdf",
                    scans = kFixtures + "/pool_three_scans.pdf";
  const std::string join = "qpdf --empty --pages '" + gutschrift + "' '" + nics + "' '" + gutschrift + "' '" + scans +
                           "' '" + gutschrift + "' '" + nics + "' '" + gutschrift + "' -- '" + dir / "in/6-long.pdf" +
                           "'";
  ASSERT_EQ(std::system(join.c_str()), 0);
  auto answer = [&](const std::string& out, std::vector<std::string> jobs) {
    std::vector<std::string> args = server_form(dir / "in", dir / out);
    args.insert(args.end(), jobs.begin(), jobs.end());
    Process p = run_core(dir, args);
    EXPECT_EQ(p.status, 1) << p.err;
    // Only the output folder differs between the runs.
    for (std::size_t at; (at = p.out.find(dir / out)) != std::string::npos;)
      p.out.replace(at, (dir / out).size(), "OUT");
    return p;
  };
  const Process one = answer("one", {"--jobs", "1"});
  ASSERT_EQ(one.records.size(), 7u) << one.out;
  EXPECT_NE(one.out.find("pages_recognised"), std::string::npos) << "the scans were not read, so not compared";
  EXPECT_EQ(answer("default", {}).out, one.out);
  EXPECT_EQ(answer("three", {"--jobs", "3"}).out, one.out);
}

TEST(EndToEnd, TurnedPageGivesTheSameTableAndVerdict) {
  ScratchDir dir;
  std::vector<json::Value> tables;
  for (const char* name : {"nics-background-checks-2015-11.pdf", "nics-background-checks-2015-11-rotated.pdf"}) {
    const Process p = run_core(dir, server_form(kData + "/pdfplumber/pdf/" + name, dir / "out"));
    EXPECT_EQ(p.status, 0) << p.err;
    ASSERT_EQ(p.records.size(), 1u) << p.out;  // one file: no summary
    const json::Value& t = member(p.records[0], "tables");
    ASSERT_TRUE(t.is_array() && !t.as_array()->empty()) << p.out;
    tables.push_back((*t.as_array())[0]);
  }
  for (const json::Value& t : tables) {
    EXPECT_EQ(member(t, "verdict"), json::Value("TIE"));
    EXPECT_EQ(member(t, "checked"), json::Value(76));
    EXPECT_EQ(member(t, "columns"), json::Value(25));
  }
  EXPECT_EQ(member(tables[0], "rows"), member(tables[1], "rows"));
}

// Everything asked for at once, read back by independent readers: python-docx
// finds both statements' tables with their total rows in the Word file, and
// qpdf's checker finds the marked copy sound.
TEST(EndToEnd, WordDocumentAndMarkedCopyBesideTheWorkbook) {
  ScratchDir dir;
  const std::string pdf = dir.copy(kFixtures + "/checked_copy_turned.pdf", "statement.pdf");
  const Process p = run_core(dir, {pdf, "-o", dir / "out", "--format", "both", "--mode", "keep", "--json"});
  EXPECT_EQ(p.status, 0) << p.err;
  ASSERT_EQ(p.records.size(), 1u) << p.out;
  const std::string docx = dir / "out/statement.docx", copy = dir / "out/statement.checked.pdf";
  EXPECT_EQ(member(p.records[0], "outputs"), json::Value(json::Array{dir / "out/statement.xlsx", docx, copy}));
  EXPECT_EQ(member(p.records[0], "notes"), json::Value());
  EXPECT_EQ(dir.list("out"), (std::vector<std::string>{"statement.checked.pdf", "statement.docx", "statement.xlsx"}));

  testing::FileFacts facts = testing::read_document(docx);
  ASSERT_FALSE(facts.contains("error")) << facts["error"];
  EXPECT_NE(facts["blocks"].find("\"table\""), std::string::npos) << facts["blocks"];
  EXPECT_TRUE(facts.contains("table.1.row.0")) << "both statements' tables";
  std::string rows;
  for (const auto& [key, value] : facts) {
    if (key.find(".row.") != std::string::npos) rows += value + "\n";
  }
  EXPECT_NE(rows.find(R"(["Total assets")"), std::string::npos) << rows;
  EXPECT_NE(rows.find(R"(["3,250")"), std::string::npos) << rows;
  EXPECT_NE(rows.find(R"(["Total costs")"), std::string::npos) << rows;

  const std::string check = "qpdf --check '" + copy + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << "qpdf finds the marked copy damaged";
}

TEST(EndToEnd, ReadableReportWithoutJson) {
  ScratchDir dir;
  const std::string pdf = kFixtures + "/pdfjob_ruled.pdf";
  const Process p = run_core(dir, {pdf, "-o", dir / "out"});
  EXPECT_EQ(p.status, 0) << p.err;
  EXPECT_TRUE(p.out.starts_with(pdf + "\n")) << p.out;
  EXPECT_NE(p.out.find("wrote " + (dir / "out/pdfjob_ruled.xlsx")), std::string::npos) << p.out;
  EXPECT_EQ(p.err, "");  // standard error is no terminal: no progress bar
}

}  // namespace
}  // namespace pallix::engine
