#include "engine_answer.h"

#include <cmath>
#include <random>

#include "pallix_json/json.h"

namespace pallix::bench {

namespace {

using json::Array;
using json::Object;
using json::Value;

const char* verdict(int i) { return i % 5 == 0 ? "MISMATCH" : i % 7 == 0 ? "UNCHECKED" : "TIE"; }

// One table as the engine reports it: counts, a verdict, the rows whose
// totals disagree, and a box on the page for every total it checked.
Value table(std::mt19937& random, int index) {
  std::uniform_int_distribution<int> tenths(0, 8000);
  std::uniform_int_distribution<long> cents(-10000000, 10000000);
  auto coordinate = [&] { return tenths(random) / 10.0; };
  Array mismatches;
  for (int m = 0; m < (index % 5 == 0 ? 3 : 0); ++m) {
    long printed = cents(random);
    mismatches.emplace_back(
        Object{{"row", 3 + m * 4},
               {"label", "Total carried forward \u2014 " + std::to_string(m)},
               {"column", 4},
               {"printed", std::to_string(printed / 100) + "." + std::to_string(std::labs(printed % 100))},
               {"computed", std::to_string(printed / 100 + 1) + ".00"}});
  }
  Array marks;
  for (int m = 0; m < 30; ++m) {
    marks.emplace_back(Object{{"page", index % 9 + 1},
                              {"box", Array{coordinate(), coordinate(), coordinate(), coordinate()}},
                              {"verdict", verdict(index + m)}});
  }
  return Object{{"page", index % 9 + 1},
                {"table", index % 4 + 1},
                {"title", "Statement of account, page " + std::to_string(index % 9 + 1)},
                {"rows", 40},
                {"columns", 6},
                {"verdict", verdict(index)},
                {"checked", 30},
                {"mismatches", std::move(mismatches)},
                {"marks", std::move(marks)}};
}

}  // namespace

std::vector<std::string> engine_answer_lines(std::size_t bytes) {
  std::mt19937 random(42);
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (int file = 0; total < bytes; ++file) {
    Array tables;
    for (int t = 0; t < 8; ++t) tables.push_back(table(random, file * 8 + t));
    std::string name = "/Users/someone/Downloads/Kontoauszüge 2026/" + std::to_string(file);
    Value record = Object{{"type", "file"},
                          {"input", name + ".pdf"},
                          {"wrote_output", true},
                          {"pages", 9},
                          {"outputs", Array{name + ".xlsx", name + ".docx"}},
                          {"verdict", verdict(file)},
                          {"tables", std::move(tables)}};
    lines.push_back(json::write_compact(record));
    total += lines.back().size() + 1;
  }
  lines.push_back(R"({"type":"summary","files":)" + std::to_string(lines.size()) +
                  R"(,"written":12,"refused":0,"tables":96,"tie":80,"mismatch":10,"unchecked":6})");
  return lines;
}

}  // namespace pallix::bench
