// The built pallix-core on image-only PDFs: a scan read by text recognition
// into a table whose totals are checked, and a run without the recognition
// library, which still converts what it can and says why it read no scans.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "job/image_pages.h"
#include "ocr/library_path.h"
#include "pallix_json/json.h"
#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

const std::string kData = PALLIX_SHARED_DATA;
const std::string kFixtures = PALLIX_TEST_FIXTURES;

// Runs the engine with its answer in JSON lines; `environment` adds to the
// test's own. Returns the exit status and the one file record.
std::pair<int, json::Value> run_core(const ScratchDir& scratch, const std::string& input,
                                     const std::vector<std::string>& environment = {}) {
  std::vector<std::string> args{PALLIX_CORE_EXE, input,   "-o",          scratch / "out",
                                "--format",      "excel", "--no-report", "--json"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text(environment);
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  const std::string out_path = scratch / "stdout.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, {}};
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream out(out_path);
  std::string line;
  std::getline(out, line);
  auto record = json::parse(line);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, record ? *record : json::Value()};
}

// Every worksheet of the workbook (or the parts under `folder`), as XML text.
std::string worksheets(const std::string& xlsx, const std::string& folder = "xl/worksheets/") {
  int error = 0;
  zip_t* zip = zip_open(xlsx.c_str(), ZIP_RDONLY, &error);
  if (!zip) return {};
  std::string text;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const std::string name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    if (!name.starts_with(folder)) continue;
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    char buf[8192];
    for (zip_int64_t n; f && (n = zip_fread(f, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    if (f) zip_fclose(f);
  }
  zip_close(zip);
  return text;
}

std::string notes(const json::Value& record) {
  const json::Value* n = record.find("notes");
  return n ? json::write_compact(*n) : "";
}

TEST(ScannedPdf, TableReadFromTheImageAndItsTotalsChecked) {
  // A statistics table scanned slightly turned, blurred and speckled; its
  // world total is printed rounded, and the page says so.
  ScratchDir dir;
  const auto [status, record] = run_core(dir, kData + "/scanned/pdf/us-026_p1_scan.pdf");
  ASSERT_EQ(status, 0) << json::write_compact(record);
  EXPECT_EQ(*record.find("pages_recognised"), json::Value(json::Array{1}));
  EXPECT_EQ(record.find("pages_without_text"), nullptr);
  EXPECT_NE(notes(record).find("read its text by text recognition"), std::string::npos) << notes(record);
  const json::Array& tables = *record.find("tables")->as_array();
  ASSERT_EQ(tables.size(), 1u) << json::write_compact(record);
  EXPECT_GE(*tables[0].find("rows")->as_uint64(), 15u);
  EXPECT_EQ(*tables[0].find("verdict"), json::Value("TIE"));
  // Its dashes read as "~", "=" or "a" in some columns: those columns' totals
  // are left unchecked, with the cells named, and the others still tie.
  EXPECT_GE(*tables[0].find("checked")->as_uint64(), 1u);
  if (const json::Value* unreadable = tables[0].find("unreadable_cells"))
    EXPECT_LE(unreadable->as_array()->size(), 4u) << json::write_compact(record);
  const std::string sheets = worksheets(dir / "out/us-026_p1_scan.xlsx");
  EXPECT_NE(sheets.find("<v>1190000</v>"), std::string::npos);  // the world total, 1,190,000
  EXPECT_NE(sheets.find("<v>455000</v>"), std::string::npos);
}

TEST(ScannedPdf, ScanWithAPageNumberInItsTextLayerIsStillRecognised) {
  // A picture of a small ruled table with a real "Page 1" footer set over it:
  // the few real words must not keep the page from being read.
  ScratchDir dir;
  const std::string make =
      std::string("/usr/bin/python3 ") + PALLIX_TEST_FIXTURES + "/footer_over_scan_make.py " + dir.path();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const auto [status, record] = run_core(dir, dir / "footer_over_scan.pdf");
  ASSERT_EQ(status, 0) << json::write_compact(record);
  ASSERT_NE(record.find("pages_recognised"), nullptr) << json::write_compact(record);
  EXPECT_EQ(*record.find("pages_recognised"), json::Value(json::Array{1}));
  const json::Array& tables = *record.find("tables")->as_array();
  ASSERT_EQ(tables.size(), 1u) << json::write_compact(record);
  EXPECT_EQ(*tables[0].find("rows")->as_uint64(), 5u);
  EXPECT_EQ(*tables[0].find("columns")->as_uint64(), 3u);
  const std::string sheets = worksheets(dir / "out/footer_over_scan.xlsx");
  EXPECT_NE(sheets.find("<v>16800</v>"), std::string::npos);  // the revenue total
}

TEST(ScannedPdf, TotalOverASmudgedAmountIsLeftUncheckedAndTheCellNamed) {
  // The same scan of a table that ties, clean and with one amount smeared.
  ScratchDir dir;
  const std::string make =
      std::string("/usr/bin/python3 ") + PALLIX_TEST_FIXTURES + "/smudged_scan_make.py " + dir.path();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;

  const auto [clean_status, clean] = run_core(dir, dir / "clean_scan.pdf");
  ASSERT_EQ(clean_status, 0) << json::write_compact(clean);
  const json::Array& clean_tables = *clean.find("tables")->as_array();
  ASSERT_EQ(clean_tables.size(), 1u) << json::write_compact(clean);
  EXPECT_EQ(*clean_tables[0].find("verdict"), json::Value("TIE"));
  EXPECT_EQ(clean_tables[0].find("unreadable_cells"), nullptr);

  const auto [status, record] = run_core(dir, dir / "smudged_scan.pdf");
  ASSERT_EQ(status, 0) << json::write_compact(record);
  const json::Array& tables = *record.find("tables")->as_array();
  ASSERT_EQ(tables.size(), 1u) << json::write_compact(record);
  EXPECT_EQ(*tables[0].find("verdict"), json::Value("UNCHECKED")) << json::write_compact(record);
  const json::Value* unreadable = tables[0].find("unreadable_cells");
  ASSERT_NE(unreadable, nullptr) << json::write_compact(record);
  // The smeared "Power" amount, in the second column.
  bool power = false;
  for (const json::Value& cell : *unreadable->as_array()) {
    EXPECT_EQ(*cell.find("column"), json::Value(2));
    power = power || *cell.find("row")->as_uint64() >= 4;
  }
  EXPECT_TRUE(power) << json::write_compact(record);
  EXPECT_NE(worksheets(dir / "out/smudged_scan.xlsx", "xl/").find("Unreadable amount, as read"), std::string::npos);
}

// Each table of a record as "columns verdict", and each mismatch as
// "column: printed against computed".
std::vector<std::string> verdicts(const json::Value& record) {
  std::vector<std::string> out;
  const json::Value* tables = record.find("tables");
  if (!tables || !tables->as_array()) return out;
  for (const json::Value& t : *tables->as_array()) {
    out.push_back(std::to_string(*t.find("columns")->as_uint64()) + " " + *t.find("verdict")->as_string());
    for (const json::Value& m : *t.find("mismatches")->as_array()) {
      out.push_back(*m.find("column")->as_string() + ": " + *m.find("printed")->as_string() + " against " +
                    *m.find("computed")->as_string());
      // Read from a picture, a difference of one digit may be the
      // recogniser's: the cells that would tie are named with it, unless
      // nearly every figure could (the expenses' difference of ten).
      if (const json::Value* misread = m.find("may_be_misread"))
        for (const json::Value& cell : *misread->as_array())
          out.push_back("  may be " + *cell.find("ties_as")->as_string() + " where read " +
                        *cell.find("as_read")->as_string());
    }
  }
  return out;
}

// "rows x columns" of each table the record lists.
std::vector<std::string> table_shapes(const json::Value& record) {
  std::vector<std::string> out;
  const json::Value* tables = record.find("tables");
  if (!tables || !tables->as_array()) return out;
  for (const json::Value& t : *tables->as_array())
    out.push_back(std::to_string(*t.find("rows")->as_uint64()) + "x" + std::to_string(*t.find("columns")->as_uint64()));
  return out;
}

TEST(ScannedPdf, DegradedStatementReadsTheSameWhicheverWayItWasFed) {
  // Two ruled tables scanned at 300 dpi, turned under a degree, blurred,
  // speckled and saved as a JPEG: the receipts' totals tie, the expenses'
  // gross total is printed 10.00 more than its items. Fed sideways or upside
  // down, the page must read as it does upright.
  ScratchDir dir;
  const std::string make =
      std::string("/usr/bin/python3 ") + PALLIX_TEST_FIXTURES + "/degraded_statement_make.py " + dir.path();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const std::vector<std::string> expected{"5 TIE", "5 MISMATCH", "Gross: 1,711.96 against 1,701.96"};
  for (const char* name : {"degraded_statement", "degraded_statement_90", "degraded_statement_180"}) {
    ScratchDir out;
    const auto [status, record] = run_core(out, dir / (std::string(name) + ".pdf"));
    ASSERT_EQ(status, 0) << name << ": " << json::write_compact(record);
    EXPECT_EQ(*record.find("pages_recognised"), json::Value(json::Array{1})) << name;
    EXPECT_EQ(verdicts(record), expected) << name << ": " << json::write_compact(record);
    // Each table as printed, a head and five rows: none split off or added by
    // the rules the scan shows, and no rule read as a word of its own.
    EXPECT_EQ(table_shapes(record), (std::vector<std::string>{"6x5", "6x5"})) << name;
    const std::string strings = worksheets(out / ("out/" + std::string(name) + ".xlsx"), "xl/sharedStrings");
    for (const char* mark : {"<t>]</t>", "<t>|</t>", "<t>[</t>"})
      EXPECT_EQ(strings.find(mark), std::string::npos) << name << " " << mark;
    const std::string sheets = worksheets(out / ("out/" + std::string(name) + ".xlsx"));
    for (const char* amount : {"<v>4167.5</v>", "<v>5001</v>", "<v>2808.96</v>", "<v>283.66</v>", "<v>1711.96</v>"})
      EXPECT_NE(sheets.find(amount), std::string::npos) << name << " " << amount;
  }
}

TEST(ScannedPdf, WithoutTheLibraryTheTextPagesAreStillConverted) {
  ScratchDir dir;
  const std::vector<std::string> env{"PALLIX_VISION_LIBRARY=" + (dir / "missing/libpallixvision.so")};
  // A text page, then a page that is only a picture.
  const auto [status, record] = run_core(dir, kFixtures + "/pdfjob_text_then_scan.pdf", env);
  EXPECT_EQ(status, 0) << json::write_compact(record);
  EXPECT_EQ(*record.find("wrote_output"), json::Value(true));
  EXPECT_EQ(*record.find("pages_without_text"), json::Value(json::Array{2}));
  EXPECT_EQ(record.find("pages_recognised"), nullptr);
  EXPECT_NE(notes(record).find("reading text from images is not available: "), std::string::npos) << notes(record);
  EXPECT_NE(notes(record).find("missing/libpallixvision.so"), std::string::npos) << notes(record);

  // A wholly scanned PDF is refused with the same reason.
  const auto [refused, scan] = run_core(dir, kData + "/scanned/pdf/health_scan.pdf", env);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(*scan.find("wrote_output"), json::Value(false));
  EXPECT_NE(scan.find("error")->as_string()->find("reading text from images is not available: "), std::string::npos);
}

TEST(ScannedPdf, MostlyArabicPageIsReadArabicFirst) {
  // A ruled table of Arabic with Latin words and digits among it.
  auto pdf = PdfDocument::open(kFixtures + "/ocr_arabic_scan.pdf");
  ASSERT_TRUE(pdf.has_value());
  auto page = pdf->read_page(1);
  ASSERT_TRUE(page.has_value());
  ASSERT_TRUE(page->words.empty());
  ASSERT_TRUE(page->has_images);

  ImagePageReader reader(vision_library_beside(PALLIX_CORE_EXE));
  auto words = reader.read(*pdf, *page);
  ASSERT_TRUE(words.has_value()) << words.error().message;
  EXPECT_EQ(words->quarter_turns, 0);
  std::vector<std::string> texts;
  for (const Word& w : words->words) {
    texts.push_back(w.text);
    EXPECT_TRUE(w.box.x0 >= 0 && w.box.x1 <= page->width && w.box.y0 >= 0 && w.box.y1 <= page->height) << w.text;
  }
  for (const char* want : {"كارولينا", "الانجليزية", "1234", "Jeremy"})  // "Jeremy" without its direction mark
    EXPECT_NE(std::ranges::find(texts, std::string(want)), texts.end()) << want;
}

}  // namespace
}  // namespace pallix::engine
