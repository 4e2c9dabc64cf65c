// The job over real PDF reading with stand-in stages after it, so these tests
// pin the job's own behaviour: inputs, names, records, exit codes, refusals.
#include "job/run_job.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pallix_json/json.h"
#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

// These strings are built in the order they stand, so the two folders must stay above the paths
// made from them.
const std::string kFixtures = PALLIX_TEST_FIXTURES;
const std::string kData = PALLIX_SHARED_DATA;
const std::string kRuled = kFixtures + "/pdfjob_ruled.pdf";
const std::string kEncrypted = kFixtures + "/pdfjob_encrypted.pdf";
const std::string kScanned = kData + "/scanned/pdf/health_scan.pdf";

// One table on every page that has words; every table ties; each file written
// is a small text file saying what it is, unless told to fail or throw.
struct FakeStages {
  // Each flag changes one stage and leaves the others working, so a test can tell which stage
  // caused a result. With all of them off, every stage succeeds.
  bool fail_write = false;
  bool fail_word = false;
  bool fail_marked = false;
  bool no_marks = false;
  bool throw_on_find = false;

  // The functions returned here hold a pointer to this object, so it must live until the job has
  // ended. A temporary is enough when it is made in the same full expression as the call to
  // run_job.
  Stages stages() const {
    return Stages{
        .find_tables =
            [this](const Page& page) {
              if (throw_on_find) throw std::runtime_error("layout fault");
              PageLayout layout;
              // A page without words yields no table and no text line, which is how scanned pages
              // pass through these tests.
              if (page.words.empty()) return layout;
              Table t;
              t.page = page.number;
              t.index = 1;
              t.title = "Balance sheet";
              t.columns = 2;
              t.rows.resize(3);
              layout.tables.push_back(t);
              // A line of text outside the table, so the layout handed on holds more than tables.
              layout.text.push_back({page.number, "in thousands", {}});
              return layout;
            },
        .check_tables =
            [this](const std::vector<Table>& tables, const std::vector<TextLine>&) {
              std::vector<TableCheck> checks(tables.size());
              for (TableCheck& c : checks) {
                // The check keeps its default values and gets no mark, which leaves the job
                // nothing to draw in a marked copy.
                if (no_marks) continue;
                c.verdict = Verdict::tie;
                c.checked = 1;
                // The page and box are fixed whatever the table, so the expected record can spell
                // them out as numbers.
                c.marks.push_back({1, {10, 20, 30, 40}, Verdict::tie});
              }
              return checks;
            },
        .write_excel = [this](const ConvertedDocument& doc,
                              const std::string& stem) -> std::expected<std::string, std::string> {
          // Fails before the file is opened, so a later look into the output folder shows only
          // what the job itself left there.
          if (fail_write) return std::unexpected(std::string("the disk is full"));
          // The stream is a temporary that closes at the end of this statement, so the file is
          // complete before its path is returned.
          std::ofstream(stem + ".xlsx") << doc.tables.size() << " tables\n";
          return stem + ".xlsx";
        },
        .write_word = [this](const ConvertedDocument&, const std::string& stem,
                             WordLayout layout) -> std::expected<std::string, std::string> {
          if (fail_word) return std::unexpected(std::string("the disk is full"));
          // The layout is written as the file's content, which lets a test read back what the job
          // asked for.
          std::ofstream(stem + ".docx") << (layout == WordLayout::text ? "text" : "keep");
          return stem + ".docx";
        },
        .write_marked_pdf = [this](const ConvertedDocument& doc,
                                   const std::string& stem) -> std::expected<std::string, std::string> {
          if (fail_marked) return std::unexpected(std::string("its author does not allow notes to be added to it"));
          // Stores the source path, so a test can see which PDF the document passed to this stage
          // came from.
          std::ofstream(stem + ".checked.pdf") << doc.source_path;
          return stem + ".checked.pdf";
        },
    };
  }
};

struct JobRun {
  int status = -1;
  std::string out, err;
  // Reads standard output as one JSON value per line. A line that does not parse fails the test
  // and is left out, so the records after it move up by one.
  std::vector<json::Value> records() const {
    std::vector<json::Value> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      auto v = json::parse(line);
      EXPECT_TRUE(v.has_value()) << "not one JSON value: " << line;
      if (v) values.push_back(*v);
    }
    return values;
  }
};

// Runs the whole job in this process and keeps both streams as text. The terminal flag stands in
// for a real terminal, which the string streams are not.
JobRun run(JobOptions options, const FakeStages& fakes = {}, bool terminal = false) {
  std::ostringstream out, err;
  JobRun r;
  r.status = run_job(options, fakes.stages(), {out, err, terminal});
  r.out = out.str();
  r.err = err.str();
  return r;
}

JobOptions json_job(std::string input, std::string output) {
  JobOptions o;
  o.input = std::move(input);
  o.output_folder = std::move(output);
  // The marked copy is switched off here, so that tests about other things see only the documents
  // they asked for.
  o.report = false;
  o.json = true;
  return o;
}

std::string str(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  // A missing key and a value that is no string both give this marker, so a comparison fails with
  // a readable message instead of following a null pointer.
  return v && v->as_string() ? *v->as_string() : std::string("<missing>");
}

TEST(RunJob, OnePdfGivesOneRecordAndItsWorkbook) {
  ScratchDir dir;
  const std::string pdf = dir.copy(kRuled, "in/statement.pdf");
  // Neither "out" nor "deeper" exists yet, so the job has to make both levels.
  const JobRun r = run(json_job(pdf, dir / "out/deeper"));
  EXPECT_EQ(r.status, kAllConverted) << r.err;
  const std::string xlsx = dir / "out/deeper/statement.xlsx";
  EXPECT_EQ(
      r.out,
      R"({"input":")" + pdf + R"(","outputs":[")" + xlsx +
          R"("],"pages":1,"tables":[{"checked":1,"columns":2,"marks":[{"box":[10.0,20.0,30.0,40.0],"kind":"sum","page":1,)"
          R"("verdict":"TIE"}],"mismatches":[],"page":1,"rows":3,"table":1,"title":"Balance sheet","verdict":"TIE"}],)"
          R"("type":"file","verdict":"TIE","wrote_output":true})"
          "\n");
  EXPECT_EQ(dir.list("out/deeper"), std::vector<std::string>{"statement.xlsx"});
  EXPECT_EQ(dir.list("in"), std::vector<std::string>{"statement.pdf"});  // the input is untouched
}

TEST(RunJob, FolderGivesARecordPerPdfThenASummary) {
  ScratchDir dir;
  dir.copy(kRuled, "in/a.pdf");
  dir.copy(kRuled, "in/A.PDF");  // same output name on a case-insensitive disk
  dir.copy(kEncrypted, "in/b.pdf");
  dir.write("in/c.pdf", "just some text\n");
  dir.copy(kRuled, "in/.hidden.pdf");
  dir.write("in/readme.txt", "x");
  const JobRun r = run(json_job(dir / "in", dir / "out"));
  // One refused file is enough for this status, even though two others were converted.
  EXPECT_EQ(r.status, kSomeNotConverted);

  const auto records = r.records();
  // Four PDFs and the summary make five records; the hidden file and the text file get none, not
  // even a refusal.
  ASSERT_EQ(records.size(), 5u) << r.out;
  EXPECT_EQ(str(records[0], "input"), dir / "in/A.PDF");  // byte order: capitals first
  EXPECT_EQ(str(records[1], "input"), dir / "in/a.pdf");
  EXPECT_EQ(*records[0].find("outputs"), json::Value(json::Array{dir / "out/A.xlsx"}));
  // A.PDF comes first and claims "A". The names are compared without regard to case, so a.pdf has
  // to take the number.
  EXPECT_EQ(*records[1].find("outputs"), json::Value(json::Array{dir / "out/a (2).xlsx"}));
  EXPECT_EQ(str(records[2], "error"),
            "This PDF is protected by a password; Pallix cannot open it. Nothing was written for it.");
  EXPECT_EQ(*records[2].find("wrote_output"), json::Value(false));
  // The name ends in .pdf, so the file is picked up as an input and refused only when its content
  // is read.
  EXPECT_NE(str(records[3], "error").find("not a PDF"), std::string::npos);
  EXPECT_EQ(json::write_compact(records[4]),
            R"({"files":4,"mismatch":0,"refused":2,"tables":2,"tie":2,"type":"summary","unchecked":0,"written":2})");
  EXPECT_EQ(dir.list("out"), (std::vector<std::string>{"A.xlsx", "a (2).xlsx"}));
}

// Handing over a folder hands over what is in it, not what its links lead to.
TEST(RunJob, FolderLinkLeadingOutsideIsSkippedWithARecord) {
  ScratchDir dir;
  dir.copy(kRuled, "in/a.pdf");
  dir.copy(kRuled, "in/sub/b.pdf");
  dir.copy(kRuled, "elsewhere/secret.pdf");
  std::filesystem::create_symlink(dir / "elsewhere/secret.pdf", dir / "in/z.pdf");
  std::filesystem::create_symlink(dir / "in/sub/b.pdf", dir / "in/b.pdf");  // stays inside
  const JobRun r = run(json_job(dir / "in", dir / "out"));
  EXPECT_EQ(r.status, kSomeNotConverted);

  const auto records = r.records();
  ASSERT_EQ(records.size(), 4u) << r.out;
  // The refused link comes before the converted files although z sorts last, so the records are
  // not in plain name order here.
  EXPECT_EQ(str(records[0], "input"), dir / "in/z.pdf");
  EXPECT_EQ(str(records[0], "error"),
            "Not converted: z.pdf is a link to a file outside the folder " + (dir / "in") + ".");
  EXPECT_EQ(*records[0].find("wrote_output"), json::Value(false));
  EXPECT_EQ(str(records[1], "input"), dir / "in/a.pdf");
  // The record and the output carry the link's own name. The file in "sub" is reached only through
  // this link, since subfolders are not searched.
  EXPECT_EQ(str(records[2], "input"), dir / "in/b.pdf");
  // The skipped link counts as a refused file in the summary, which also explains the exit status
  // above.
  EXPECT_EQ(*records[3].find("refused"), json::Value(1));
  EXPECT_EQ(dir.list("out"), (std::vector<std::string>{"a.xlsx", "b.xlsx"}));
}

TEST(RunJob, EmptyFolderIsRefusedWithASummary) {
  ScratchDir dir;
  dir.write("in/notes.txt", "x");
  const JobRun r = run(json_job(dir / "in", dir / "out"));
  EXPECT_EQ(r.status, kSomeNotConverted);
  const auto records = r.records();
  // The folder itself is valid, so this is not a bad argument. The reason sits in the summary
  // record because there is no file to attach it to.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(str(records[0], "type"), "summary");
  EXPECT_EQ(*records[0].find("files"), json::Value(0));
  EXPECT_NE(str(records[0], "error").find("no PDF files"), std::string::npos);
  EXPECT_TRUE(dir.list("out").empty());
}

TEST(RunJob, BadInputOrOutputWritesNothingAndExitsTwo) {
  ScratchDir dir;
  dir.write("blocker", "a file where the output folder should go");
  const std::string pdf = dir.copy(kRuled, "a.pdf");
  struct Case {
    std::string input, output, phrase;
  };
  // The first case fails on the input. The other two fail on the output folder: once because a
  // plain file has its name, once because a plain file stands where its parent should be.
  const Case cases[] = {
      {dir / "missing.pdf", dir / "out", "There is no file or folder at"},
      {pdf, dir / "blocker", "Cannot make the output folder"},
      {pdf, dir / "blocker/out", "Cannot make the output folder"},
  };
  for (const Case& c : cases) {
    const JobRun r = run(json_job(c.input, c.output));
    EXPECT_EQ(r.status, kBadArguments) << c.input;
    EXPECT_TRUE(r.err.starts_with("pallix-core: ")) << r.err;
    EXPECT_NE(r.err.find(c.phrase), std::string::npos) << r.err;
    // Standard error is discarded by the server, so the reason is also a record.
    const auto records = r.records();
    ASSERT_EQ(records.size(), 1u) << r.out;
    EXPECT_EQ(str(records[0], "type"), "error");
    // Both channels carry the same sentence; standard error only adds the program's name in front
    // and a line break at the end.
    EXPECT_EQ("pallix-core: " + str(records[0], "error") + "\n", r.err);

    JobOptions readable = json_job(c.input, c.output);
    readable.json = false;
    EXPECT_EQ(run(readable).out, "");  // a person reads standard error
  }
  // Only what the test itself put there may remain, so a bad input must not leave a new output
  // folder behind.
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"a.pdf", "blocker"}));
}

TEST(RunJob, FailedWriteIsReportedAndLeavesNothing) {
  ScratchDir dir;
  const std::string pdf = dir.copy(kRuled, "a.pdf");
  FakeStages fakes;
  fakes.fail_write = true;
  const JobRun r = run(json_job(pdf, dir / "out"), fakes);
  EXPECT_EQ(r.status, kSomeNotConverted);
  const auto records = r.records();
  // A single PDF as input gets its own record and no summary, unlike a folder.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(*records[0].find("wrote_output"), json::Value(false));
  // The PDF was read, so its record has the outputs key with an empty list, where a file refused
  // at opening has no such key.
  EXPECT_EQ(*records[0].find("outputs"), json::Value(json::Array{}));
  EXPECT_NE(str(records[0], "error").find("could not write " + (dir / "out/a.xlsx") + " (the disk is full)"),
            std::string::npos);
  EXPECT_TRUE(dir.list("out").empty());
}

TEST(RunJob, AFaultInOnePdfDoesNotStopTheBatch) {
  ScratchDir dir;
  dir.copy(kRuled, "in/a.pdf");
  dir.copy(kRuled, "in/b.pdf");
  FakeStages fakes;
  fakes.throw_on_find = true;
  const JobRun r = run(json_job(dir / "in", dir / "out"), fakes);
  EXPECT_EQ(r.status, kSomeNotConverted);
  const auto records = r.records();
  ASSERT_EQ(records.size(), 3u);
  // The exception text reaches the record of the file it belongs to. Both files throw, so the
  // second record shows that the job went on after the first fault.
  EXPECT_NE(str(records[0], "error").find("layout fault"), std::string::npos);
  EXPECT_NE(str(records[1], "error").find("layout fault"), std::string::npos);
  EXPECT_EQ(str(records[2], "type"), "summary");
}

// Binary mode keeps the bytes as they are on disk, with no translation of line ends.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A record without notes gives an empty string, so a search in the result simply finds nothing.
std::string notes_of(const json::Value& record) {
  const json::Value* notes = record.find("notes");
  return notes ? json::write_compact(*notes) : std::string();
}

TEST(RunJob, FormatChoosesTheDocumentsAndModeTheWordLayout) {
  struct Case {
    OutputFormat format;
    WordMode mode;
    std::vector<std::string> files;
    std::string word_layout;  // what the Word writer was asked for, "" when not called
  };
  // The mode matters only where a Word file is made; the first case sets one and still yields just
  // the workbook. With both formats the workbook is listed before the Word file.
  const Case cases[] = {
      {OutputFormat::excel, WordMode::text, {"a.xlsx"}, ""},
      {OutputFormat::word, WordMode::keep, {"a.docx"}, "keep"},
      {OutputFormat::word, WordMode::text, {"a.docx"}, "text"},
      {OutputFormat::both, WordMode::text, {"a.xlsx", "a.docx"}, "text"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that a document left by one case can't be taken for the
    // output of the next.
    ScratchDir dir;
    JobOptions o = json_job(dir.copy(kRuled, "a.pdf"), dir / "out");
    o.format = c.format;
    o.mode = c.mode;
    const JobRun r = run(o);
    EXPECT_EQ(r.status, kAllConverted) << r.err;
    EXPECT_EQ(r.err, "");
    const auto records = r.records();
    ASSERT_EQ(records.size(), 1u);
    json::Array outputs;
    for (const std::string& f : c.files) outputs.emplace_back(dir / ("out/" + f));
    EXPECT_EQ(*records[0].find("outputs"), json::Value(outputs)) << c.word_layout;
    EXPECT_EQ(records[0].find("notes"), nullptr) << notes_of(records[0]);
    if (!c.word_layout.empty()) {
      EXPECT_EQ(slurp(dir / "out/a.docx"), c.word_layout);
    }
  }
}

TEST(RunJob, AWordFileThatCannotBeWrittenIsNamed) {
  ScratchDir dir;
  const std::string pdf = dir.copy(kRuled, "a.pdf");
  FakeStages fakes;
  fakes.fail_word = true;

  // With the workbook written, the file is converted and a note says what is missing.
  JobOptions both = json_job(pdf, dir / "both");
  both.format = OutputFormat::both;
  const JobRun b = run(both, fakes);
  // One written document is enough for the file to count as converted, so the failure shows up in
  // the notes and not in the status.
  EXPECT_EQ(b.status, kAllConverted);
  const auto both_records = b.records();
  ASSERT_EQ(both_records.size(), 1u);
  EXPECT_EQ(*both_records[0].find("outputs"), json::Value(json::Array{dir / "both/a.xlsx"}));
  EXPECT_NE(notes_of(both_records[0]).find("could not write " + (dir / "both/a.docx") + " (the disk is full)"),
            std::string::npos)
      << notes_of(both_records[0]);
  EXPECT_EQ(dir.list("both"), std::vector<std::string>{"a.xlsx"});

  // Word alone: nothing was written, so the file was not converted.
  JobOptions word = json_job(pdf, dir / "word");
  word.format = OutputFormat::word;
  const JobRun w = run(word, fakes);
  EXPECT_EQ(w.status, kSomeNotConverted);
  const auto word_records = w.records();
  ASSERT_EQ(word_records.size(), 1u);
  EXPECT_EQ(*word_records[0].find("wrote_output"), json::Value(false));
  // The whole message is compared, because with nothing written the failure moves from the notes
  // to the error and gains a closing sentence.
  EXPECT_EQ(str(word_records[0], "error"), "Pallix could not write " + (dir / "word/a.docx") +
                                               " (the disk is full). Nothing was written for this PDF.");
  EXPECT_EQ(str(word_records[0], "verdict"), "TIE");  // the checks are still reported
  EXPECT_TRUE(dir.list("word").empty());
}

TEST(RunJob, MarkedCopyUnlessNoReport) {
  struct Case {
    const char* name;
    bool report;
    FakeStages fakes;
    std::vector<std::string> files;
    std::string note;  // a phrase of the one note, "" for none
  };
  // Two sets of stages for the ways a marked copy can be absent: its writer fails, or there is no
  // mark to draw.
  FakeStages failing, unmarked;
  failing.fail_marked = true;
  unmarked.no_marks = true;
  const Case cases[] = {
      {"asked", true, {}, {"a.xlsx", "a.checked.pdf"}, ""},
      {"--no-report", false, {}, {"a.xlsx"}, ""},
      {"cannot be written",
       true,
       failing,
       {"a.xlsx"},
       "The copy of this PDF with its checked totals marked could not be written (its author does not allow notes "
       "to be added to it); its tables were converted all the same."},
      {"nothing checked", true, unmarked, {"a.xlsx"}, "No totals were checked in this PDF, so no marked copy"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    JobOptions o = json_job(dir.copy(kRuled, "a.pdf"), dir / "out");
    o.report = c.report;
    const JobRun r = run(o, c.fakes);
    // The status is the same in all four cases, since a missing marked copy never turns a
    // converted file into a failure.
    EXPECT_EQ(r.status, kAllConverted) << c.name;
    const auto records = r.records();
    ASSERT_EQ(records.size(), 1u) << c.name;
    json::Array outputs;
    for (const std::string& f : c.files) outputs.emplace_back(dir / ("out/" + f));
    EXPECT_EQ(*records[0].find("outputs"), json::Value(outputs)) << c.name;
    EXPECT_EQ(*records[0].find("wrote_output"), json::Value(true)) << c.name;
    if (c.note.empty()) {
      EXPECT_EQ(records[0].find("notes"), nullptr) << c.name << ": " << notes_of(records[0]);
    } else {
      EXPECT_NE(notes_of(records[0]).find(c.note), std::string::npos) << c.name << ": " << notes_of(records[0]);
    }
    // Two expected files mean that the marked copy is one of them. Its content is the source path,
    // which must be the PDF given as input.
    if (c.report && c.files.size() == 2) {
      EXPECT_EQ(slurp(dir / "out/a.checked.pdf"), dir / "a.pdf");
    }
  }
}

TEST(RunJob, PagesWithoutTextAreNamed) {
  ScratchDir dir;
  // A text page followed by a page that is only a picture.
  const auto records = run(json_job(kFixtures + "/pdfjob_text_then_scan.pdf", dir / "out")).records();
  ASSERT_EQ(records.size(), 1u);
  // The first page gives a table, so the file counts as converted and the picture page is only
  // named in the record and its notes.
  EXPECT_EQ(*records[0].find("wrote_output"), json::Value(true));
  EXPECT_EQ(*records[0].find("pages_without_text"), json::Value(json::Array{2}));
  const std::string notes = json::write_compact(*records[0].find("notes"));
  EXPECT_NE(notes.find("Page 2 of this PDF has no text that Pallix can read"), std::string::npos) << notes;
  EXPECT_NE(notes.find("reading text from images is not available: "), std::string::npos) << notes;
}

TEST(RunJob, APageCostingTooMuchWorkIsSkippedAndTheRestConverted) {
  ScratchDir dir;
  // Page 2 shows text a million times, from a stream that inflates to some 26 MB.
  const std::string make = "/usr/bin/python3 " + kFixtures + "/costly_page_make.py " + (dir / "costly.pdf");
  // The PDF is made when the test runs, so this needs Python at that path; a failure here says
  // nothing about the job itself.
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const JobRun r = run(json_job(dir / "costly.pdf", dir / "out"));
  // A skipped page doesn't lower the status; the record's list of skipped pages and its note are
  // what tell the user.
  EXPECT_EQ(r.status, kAllConverted);
  const auto records = r.records();
  ASSERT_EQ(records.size(), 1u);
  const json::Value& record = records[0];
  EXPECT_EQ(*record.find("wrote_output"), json::Value(true));
  ASSERT_NE(record.find("skipped_pages"), nullptr) << json::write_compact(record);
  EXPECT_EQ(*record.find("skipped_pages"), json::Value(json::Array{2}));
  const std::string notes = json::write_compact(*record.find("notes"));
  EXPECT_NE(notes.find("Page 2 of this PDF was skipped: it "), std::string::npos) << notes;
  std::vector<json::Value> pages;
  for (const json::Value& t : *record.find("tables")->as_array()) pages.push_back(*t.find("page"));
  EXPECT_EQ(pages, (std::vector<json::Value>{json::Value(1), json::Value(3)}));
}

TEST(RunJob, WhollyScannedPdfIsNotPassedOffAsConverted) {
  ScratchDir dir;
  const JobRun r = run(json_job(dir.copy(kScanned, "scan.pdf"), dir / "out"));
  EXPECT_EQ(r.status, kSomeNotConverted);
  const auto records = r.records();
  ASSERT_EQ(records.size(), 1u);
  // No page has words, so there is nothing to put in a workbook. The job must report an error here
  // and not write an empty file.
  EXPECT_EQ(*records[0].find("wrote_output"), json::Value(false));
  EXPECT_EQ(*records[0].find("pages_without_text"), json::Value(json::Array{1}));
  EXPECT_NE(str(records[0], "error").find("reading text from images is not available: "), std::string::npos);
  EXPECT_TRUE(dir.list("out").empty());
}

TEST(RunJob, WithoutJsonAReportAndABarOnATerminal) {
  ScratchDir dir;
  dir.copy(kRuled, "in/a.pdf");
  dir.copy(kEncrypted, "in/b.pdf");
  JobOptions o = json_job(dir / "in", dir / "out");
  o.json = false;
  const JobRun quiet = run(o, {}, false);
  EXPECT_EQ(quiet.err, "");
  EXPECT_NE(quiet.out.find("wrote " + (dir / "out/a.xlsx")), std::string::npos);
  EXPECT_NE(quiet.out.find("not converted: This PDF is protected by a password"), std::string::npos);
  EXPECT_TRUE(quiet.out.ends_with("2 files: 1 converted, 1 not converted; 1 table: 1 TIE, 0 MISMATCH, 0 UNCHECKED\n"));
  // No brace may appear, which shows that no JSON record slips into the readable report.
  EXPECT_EQ(quiet.out.find('{'), std::string::npos);

  const JobRun shown = run(o, {}, true);
  EXPECT_NE(shown.err.find("file 1/2, page 1/1  a.pdf"), std::string::npos);
  EXPECT_TRUE(shown.err.ends_with("\r\x1b[K"));  // wiped before the report goes on
  EXPECT_EQ(shown.out, quiet.out);

  o.json = true;
  EXPECT_EQ(run(o, {}, true).err, "");  // no bar under --json
}

// The server asks for a line per page on standard error; the answer on
// standard output is the same whether it asks or not.
TEST(RunJob, PageReportsOnStandardErrorOnlyWhenAsked) {
  ScratchDir dir;
  dir.copy(kRuled, "in/a.pdf");
  dir.copy(kEncrypted, "in/b.pdf");  // never opened, so no page of it is reported
  dir.copy(kRuled, "in/c.pdf");
  std::ostringstream out, err;
  // The third value says there is no terminal, the fourth asks for page reports, so these lines
  // can't come from the bar.
  run_job(json_job(dir / "in", dir / "asked"), FakeStages{}.stages(), {out, err, false, true});
  // The file number is the place in the whole batch, so it goes from 1 to 3 past the file that
  // could not be opened.
  EXPECT_EQ(err.str(),
            "pallix-core progress: {\"file\":1,\"files\":3,\"page\":1,\"pages\":1}\n"
            "pallix-core progress: {\"file\":3,\"files\":3,\"page\":1,\"pages\":1}\n");
  const JobRun unasked = run(json_job(dir / "in", dir / "plain"));
  EXPECT_EQ(unasked.err, "");
  std::string asked = out.str();
  // The two runs differ in their output folder, so its name is swapped before comparing. The loop
  // ends because the new text doesn't contain the one searched for; 7 is the length of "/asked/".
  for (auto at = asked.find("/asked/"); at != std::string::npos; at = asked.find("/asked/"))
    asked.replace(at, 7, "/plain/");
  EXPECT_EQ(asked, unasked.out);
}

}  // namespace
}  // namespace pallix::engine
