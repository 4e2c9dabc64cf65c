#include "engine_answer.h"

#include <random>

#include "agent/json/json.h"

namespace pallix::bench {

namespace {

using json::Array;
using json::Object;
using json::Value;

Value table(std::mt19937& random, int index) {
  std::uniform_int_distribution<int> cents(-10000000, 10000000);
  // Page coordinates in points, to two decimals as the engine writes them.
  std::uniform_int_distribution<int> hundredths(0, 80000);
  auto coordinate = [&](std::mt19937& r) { return hundredths(r) / 100.0; };
  Array rows;
  for (int r = 0; r < 40; ++r) {
    Array cells;
    cells.emplace_back("Invoice \"" + std::to_string(r) + "\" — Lieferung été " + std::to_string(index));
    cells.emplace_back("2026-03-" + std::to_string(10 + r % 20));
    for (int c = 0; c < 4; ++c) {
      int v = cents(random);
      cells.emplace_back(Object{{"text", std::to_string(v / 100) + "." + std::to_string(std::abs(v % 100))},
                                {"value", v / 100.0}});
    }
    rows.emplace_back(std::move(cells));
  }
  Array marks;
  for (int m = 0; m < 60; ++m) {
    marks.emplace_back(Array{coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
  }
  return Object{{"page", index % 7 + 1},
                {"rows", std::move(rows)},
                {"verdict", index % 3 == 0 ? "MISMATCH" : "TIE"},
                {"marks", std::move(marks)},
                {"columns", 6}};
}

}  // namespace

std::vector<std::string> engine_answer_lines(std::size_t bytes) {
  std::mt19937 random(42);
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (int file = 0; total < bytes; ++file) {
    Array tables;
    for (int t = 0; t < 4; ++t) tables.push_back(table(random, file * 4 + t));
    Value record = Object{{"type", "file"},
                          {"input", "/Users/someone/Downloads/statements/2026-" + std::to_string(file) + ".pdf"},
                          {"outputs", Array{"/Users/someone/Downloads/out/" + std::to_string(file) + ".xlsx"}},
                          {"wrote_output", true},
                          {"tables", std::move(tables)}};
    lines.push_back(json::write_compact(record));
    total += lines.back().size() + 1;
  }
  lines.push_back(R"({"type":"summary","files":)" + std::to_string(lines.size()) + R"(,"tie":12,"mismatch":3})");
  return lines;
}

}  // namespace pallix::bench
