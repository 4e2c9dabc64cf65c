/*
 * Generates repeatable sample data for the JSON measurements: engine_answer_lines makes file
 * records of eight tables each until the wanted size is reached, then adds one summary record. One
 * generator with a fixed seed passes through every table() call, so the values depend on the order
 * of the draws, and an extra draw shifts all later ones. Verdicts come from running numbers
 * instead and don't touch the generator. Each record is written as compact JSON, one string per
 * line, without the line break.
 */
#include "engine_answer.h"

#include <cmath>
#include <random>

#include "pallix_json/engine_answer_keys.h"
#include "pallix_json/json.h"

namespace pallix::bench {

namespace {

using json::Array;
using json::Object;
using json::Value;
namespace key = engine_answer;

// Five is tested before seven, so 35 gives MISMATCH although both divide it. 7 gives UNCHECKED and
// 8 gives TIE.
const char* verdict(int i) { return i % 5 == 0 ? "MISMATCH" : i % 7 == 0 ? "UNCHECKED" : "TIE"; }

// One table as the engine reports it: counts, a verdict, the rows whose
// totals disagree, and a box on the page for every total it checked.
Value table(std::mt19937& random, int index) {
  std::uniform_int_distribution<int> tenths(0, 8000);
  std::uniform_int_distribution<long> cents(-10000000, 10000000);
  auto coordinate = [&] { return tenths(random) / 10.0; };
  Array mismatches;
  // The condition is the one verdict() uses for MISMATCH, so exactly the tables with that verdict
  // list rows. Table 5 lists three, at rows 3, 7 and 11.
  for (int m = 0; m < (index % 5 == 0 ? 3 : 0); ++m) {
    // The amount is drawn in cents. Division and remainder both carry the sign, so labs takes it
    // off the cents: -12345 is printed as -123.45, and its computed total is -122.00.
    long printed = cents(random);
    mismatches.emplace_back(
        Object{{key::kRow, 3 + m * 4},
               {key::kLabel, "Total carried forward \u2014 " + std::to_string(m)},
               {key::kColumn, 4},
               {key::kPrinted, std::to_string(printed / 100) + "." + std::to_string(std::labs(printed % 100))},
               {key::kComputed, std::to_string(printed / 100 + 1) + ".00"}});
  }
  Array marks;
  // Thirty marks agree with the checked count given below. Their verdicts run on from the table's
  // own index, so one table mixes all three.
  for (int m = 0; m < 30; ++m) {
    marks.emplace_back(Object{{key::kPage, index % 9 + 1},
                              {key::kBox, Array{coordinate(), coordinate(), coordinate(), coordinate()}},
                              {key::kVerdict, verdict(index + m)}});
  }
  return Object{{key::kPage, index % 9 + 1},
                {key::kTable, index % 4 + 1},
                {key::kTitle, "Statement of account, page " + std::to_string(index % 9 + 1)},
                {key::kRows, 40},
                {key::kColumns, 6},
                {key::kVerdict, verdict(index)},
                {key::kChecked, 30},
                {key::kMismatches, std::move(mismatches)},
                {key::kMarks, std::move(marks)}};
}

}  // namespace

std::vector<std::string> engine_answer_lines(std::size_t bytes) {
  std::mt19937 random(42);
  std::vector<std::string> lines;
  std::size_t total = 0;
  // The size is tested before each file, so the last record may run past it, and the summary comes
  // on top. Asking for 0 bytes gives the summary alone.
  for (int file = 0; total < bytes; ++file) {
    Array tables;
    for (int t = 0; t < 8; ++t) tables.push_back(table(random, file * 8 + t));
    std::string name = "/Users/someone/Downloads/Kontoauszüge 2026/" + std::to_string(file);
    Value record = Object{{key::kType, key::kFileType},
                          {key::kInput, name + ".pdf"},
                          {key::kWroteOutput, true},
                          {key::kPages, 9},
                          {key::kOutputs, Array{name + ".xlsx", name + ".docx"}},
                          {key::kVerdict, verdict(file)},
                          {key::kTables, std::move(tables)}};
    lines.push_back(json::write_compact(record));
    // The extra one counts the line break that would follow the record.
    total += lines.back().size() + 1;
  }
  // The file count is read before the summary itself is added, so it covers file records only. The
  // other counts are fixed numbers, not tallied from the tables.
  const Value summary = Object{{key::kType, key::kSummaryType},
                               {key::kFiles, lines.size()},
                               {key::kWritten, 12},
                               {key::kRefused, 0},
                               {key::kTables, 96},
                               {key::kTie, 80},
                               {key::kMismatch, 10},
                               {key::kUnchecked, 6}};
  lines.push_back(json::write_compact(summary));
  return lines;
}

}  // namespace pallix::bench
