// A Table from a ground-truth CSV of ../shared/data: every row a body row
// except the leading rows that hold no figures (the column heads).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "amounts/amount.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine::testing {

// RFC 4180: quoted fields may hold commas, doubled quotes and line breaks.
inline std::vector<std::vector<std::string>> read_csv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string s = buffer.str();
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, pending = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < s.size() && s[i + 1] == '"') field += '"', ++i;
      else quoted = false;
      continue;
    }
    if (c == '"') {
      quoted = pending = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      pending = true;
    } else if (c == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      pending = false;
    } else if (c != '\r') {
      field += c;
      pending = true;
    }
  }
  if (pending) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Wrapped lines joined by one space, as layout joins them.
inline std::string one_line(const std::string& text) {
  std::string out;
  for (char c : text) {
    const char d = (c == '\n' || c == '\t') ? ' ' : c;
    if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += d;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline Table table_from_gt_csv(const std::string& path, int page, int index) {
  const auto csv = read_csv(path);
  Table table;
  table.page = page;
  table.index = index;
  for (const auto& r : csv) table.columns = std::max(table.columns, static_cast<int>(r.size()));
  bool in_header = true;
  size_t first_body = csv.size();
  for (const auto& r : csv) {
    Row row;
    row.cells.resize(static_cast<size_t>(table.columns));
    bool figures = false;
    for (size_t c = 0; c < r.size(); ++c) {
      row.cells[c].text = one_line(r[c]);
      if (c == 0) continue;
      const auto amount = cell_amount(row.cells[c].text, DecimalMark::unknown);
      figures = figures || (amount && !amount->dash && !reads_as_year(row.cells[c].text));
    }
    if (figures && in_header) {
      in_header = false;
      first_body = table.rows.size();
    }
    row.header = in_header;
    table.rows.push_back(std::move(row));
  }
  // Label-only rows right above the first figures open a section ("Sex", "Real estate loans").
  for (size_t r = first_body; r-- > 0;) {
    Row& row = table.rows[r];
    bool label_only = !row.cells.empty() && !row.cells[0].text.empty();
    for (size_t c = 1; c < row.cells.size(); ++c) label_only = label_only && row.cells[c].text.empty();
    if (!label_only) break;
    row.header = false;
  }
  return table;
}

}  // namespace pallix::engine::testing
