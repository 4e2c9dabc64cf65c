#include "job/records.h"

#include <cmath>

namespace pallix::engine {
namespace {

// Marks locate a total on the page for a person's eye; a tenth of a point is
// finer than any screen or print shows, and keeps the answer short.
double tenth(double v) { return std::round(v * 10) / 10; }

json::Array ints(const std::vector<int>& values) {
  json::Array out;
  for (int v : values) out.emplace_back(v);
  return out;
}

json::Value mismatch_record(const Mismatch& m) {
  json::Object o{
      {"row", m.row}, {"label", m.label}, {"column", m.column}, {"printed", m.printed}, {"computed", m.computed}};
  if (m.rounding) o["rounding"] = true;
  if (!m.terms.empty()) o["terms"] = ints(m.terms);
  if (!m.difference.empty()) o["difference"] = m.difference;
  return o;
}

json::Value mark_record(const Mark& m) {
  return json::Object{{"page", m.page},
                      {"box", json::Array{tenth(m.box.x0), tenth(m.box.y0), tenth(m.box.x1), tenth(m.box.y1)}},
                      {"verdict", verdict_name(m.verdict)},
                      {"kind", check_kind_name(m.kind)}};
}

json::Value table_record(const TableOutcome& t) {
  json::Array mismatches, marks;
  for (const Mismatch& m : t.check.mismatches) mismatches.push_back(mismatch_record(m));
  for (const Mark& m : t.check.marks) marks.push_back(mark_record(m));
  json::Object o{{"page", t.page},
                 {"table", t.index},
                 {"title", t.title},
                 {"rows", t.rows},
                 {"columns", t.columns},
                 {"verdict", verdict_name(t.check.verdict)},
                 {"checked", t.check.checked},
                 {"mismatches", std::move(mismatches)},
                 {"marks", std::move(marks)}};
  if (t.check.rounded > 0) o["rounded"] = t.check.rounded;
  if (t.check.verdict == Verdict::unchecked && !t.check.unchecked_reason.empty())
    o["unchecked_reason"] = t.check.unchecked_reason;
  return o;
}

}  // namespace

void BatchTotals::add(const FileOutcome& outcome) {
  ++files;
  if (outcome.wrote_output) {
    ++written;
  } else {
    ++refused;
  }
  for (const TableOutcome& t : outcome.tables) {
    ++tables;
    switch (t.check.verdict) {
      case Verdict::tie:
        ++tie;
        break;
      case Verdict::mismatch:
        ++mismatch;
        break;
      case Verdict::unchecked:
        ++unchecked;
        break;
    }
  }
}

json::Value file_record(const FileOutcome& outcome) {
  json::Object o{{"type", "file"}, {"input", outcome.input}, {"wrote_output", outcome.wrote_output}};
  if (outcome.error) o["error"] = *outcome.error;
  if (!outcome.read) return o;  // a refused PDF: nothing else is known about it

  json::Array outputs, tables;
  for (const std::string& path : outcome.outputs) outputs.emplace_back(path);
  for (const TableOutcome& t : outcome.tables) tables.push_back(table_record(t));
  o["pages"] = outcome.pages;
  o["outputs"] = std::move(outputs);
  o["verdict"] = verdict_name(file_verdict(outcome));
  o["tables"] = std::move(tables);
  if (!outcome.pages_recognised.empty()) o["pages_recognised"] = ints(outcome.pages_recognised);
  if (!outcome.pages_without_text.empty()) o["pages_without_text"] = ints(outcome.pages_without_text);
  if (!outcome.unreadable_pages.empty()) o["unreadable_pages"] = ints(outcome.unreadable_pages);
  if (!outcome.notes.empty()) {
    json::Array notes;
    for (const std::string& n : outcome.notes) notes.emplace_back(n);
    o["notes"] = std::move(notes);
  }
  return o;
}

json::Value summary_record(const BatchTotals& t) {
  return json::Object{{"type", "summary"},  {"files", t.files}, {"written", t.written},   {"refused", t.refused},
                      {"tables", t.tables}, {"tie", t.tie},     {"mismatch", t.mismatch}, {"unchecked", t.unchecked}};
}

}  // namespace pallix::engine
