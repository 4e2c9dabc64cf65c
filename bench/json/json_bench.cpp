// MB/s of the JSON reader and writers on a 10 MB engine answer and on a
// 100-byte request line. Run by hand:
//   cmake -DPALLIX_BUILD_BENCH=ON ... && <build>/bench/json/json_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine_answer.h"
#include "pallix_json/json.h"
#include "pallix_json/request.h"

namespace {

using namespace pallix;

constexpr std::size_t kAnswerBytes = 10 * 1000 * 1000;

// The answer is built once, on the first call, and shared by the benchmarks that need it. The
// reference stays valid until the program ends.
const std::vector<std::string>& answer_lines() {
  static const auto lines = bench::engine_answer_lines(kAnswerBytes);
  return lines;
}

std::size_t total_bytes(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const auto& l : lines) n += l.size();
  return n;
}

// The library wants the bytes of the whole run, so callers pass the size of one iteration: 100
// iterations over 200 bytes are reported as 20,000.
void set_bytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Every line of the answer read into values, as the tool result does.
void ParseEngineAnswer(benchmark::State& state) {
  // Fetched ahead of the loop so that generating the answer is not timed.
  const auto& lines = answer_lines();
  for (auto _ : state) {
    for (const auto& line : lines) {
      auto v = json::parse(line);
      // Keeps the compiler from dropping a parse whose result is never used. The value is
      // destroyed within the loop, so freeing it is timed too.
      benchmark::DoNotOptimize(v);
    }
  }
  set_bytes(state, total_bytes(lines));
}
BENCHMARK(ParseEngineAnswer)->Unit(benchmark::kMillisecond);

// Joins all the lines into one value for the two writers. Each parse result is dereferenced
// unchecked, which relies on the generator's lines being valid JSON.
json::Value answer_value() {
  json::Array records;
  for (const auto& line : answer_lines()) records.push_back(*json::parse(line));
  return json::Object{{"exit_code", 0}, {"records", std::move(records)}};
}

void WriteEngineAnswerIndented(benchmark::State& state) {
  const json::Value value = answer_value();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::write_indented(value);
    // The rate counts bytes written, not bytes parsed. Indentation makes this text longer than the
    // compact one, so compare the two writers by time rather than by MB/s.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  set_bytes(state, bytes);
}
BENCHMARK(WriteEngineAnswerIndented)->Unit(benchmark::kMillisecond);

void WriteEngineAnswerCompact(benchmark::State& state) {
  const json::Value value = answer_value();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::write_compact(value);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  set_bytes(state, bytes);
}
BENCHMARK(WriteEngineAnswerCompact)->Unit(benchmark::kMillisecond);

constexpr std::string_view kRequest =
    R"({"jsonrpc":"2.0","id":4711,"method":"tools/call","params":{"name":"convert_pdf","arguments":{}}})";

void ReadRequest(benchmark::State& state) {
  for (auto _ : state) {
    auto r = json::read_request(kRequest);
    benchmark::DoNotOptimize(r);
  }
  set_bytes(state, kRequest.size());
}
// With no unit given, the time is reported in nanoseconds, which suits a single short line.
BENCHMARK(ReadRequest);

void WriteReply(benchmark::State& state) {
  // The inner text is itself JSON held in a string, so the writer has to escape its quotes and
  // line breaks.
  const json::Value reply = json::Object{
      {"id", 4711},
      {"jsonrpc", "2.0"},
      {"result",
       json::Object{{"content", json::Array{json::Object{{"text", "{\n  \"exit_code\": 0\n}"}, {"type", "text"}}}},
                    {"isError", false}}}};
  // The reply never changes, so one write ahead of the loop gives the size for every iteration.
  std::size_t bytes = json::write_compact(reply).size();
  for (auto _ : state) {
    std::string text = json::write_compact(reply);
    benchmark::DoNotOptimize(text);
  }
  set_bytes(state, bytes);
}
BENCHMARK(WriteReply);

}  // namespace
