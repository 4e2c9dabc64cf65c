// One pass of each JSON benchmark, for instruction counts that do not
// depend on the load of the machine: run it under
//   valgrind --tool=callgrind <build>/bench/json/json_once
// and read the inclusive counts of json::parse, write_indented,
// write_compact and read_request (1000 requests) from callgrind_annotate.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine_answer.h"
#include "pallix_json/json.h"
#include "pallix_json/request.h"

namespace {

using namespace pallix;

constexpr std::string_view kRequest =
    R"({"jsonrpc":"2.0","id":4711,"method":"tools/call","params":{"name":"convert_pdf","arguments":{}}})";

}  // namespace

int main() {
  const auto lines = bench::engine_answer_lines(10 * 1000 * 1000);
  json::Array records;
  for (const auto& line : lines) records.push_back(*json::parse(line));
  const json::Value answer = json::Object{{"exit_code", 0}, {"records", std::move(records)}};
  std::size_t out = json::write_indented(answer).size();
  out += json::write_compact(answer).size();
  for (int i = 0; i < 1000; ++i) out += json::read_request(kRequest)->method.size();
  std::printf("%zu\n", out);
  return 0;
}
