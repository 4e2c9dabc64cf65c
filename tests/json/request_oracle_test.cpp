// Request lines against the reference reader's replies. The pairs in
// data/requests.jsonl / data/requests.expected.jsonl were produced by the
// reference reader (line N of one answers line N of the other; an empty
// expected line means no reply, as for a notification). The replies are
// formatted here the way the reference tool formats them, so the comparison
// is byte for byte and needs nothing but this program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pallix_json/json.h"
#include "pallix_json/request.h"

namespace pallix::json {
namespace {

std::vector<std::string> read_lines(const std::string& name) {
  std::ifstream in(std::string(PALLIX_TEST_DATA) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Value error_reply(Value id, int code, std::string message) {
  return Object{
      {"error", Object{{"code", code}, {"message", std::move(message)}}}, {"id", std::move(id)}, {"jsonrpc", "2.0"}};
}

// What the reference tool prints for one line: a ping reply, a -32601 reply
// for any other method, a -32700 reply for a line that is not a request, and
// nothing for a notification.
std::string reply_line(std::string_view line) {
  auto request = read_request(line);
  if (!request) return write_compact(error_reply(nullptr, -32700, "parse error: " + request.error()));
  if (!request->id) return "";
  if (request->method == "ping") {
    return write_compact(Object{{"id", *request->id}, {"jsonrpc", "2.0"}, {"result", Object{}}});
  }
  return write_compact(error_reply(*request->id, -32601, "method not found: " + request->method));
}

void expect_fixture_replies(const std::string& name, std::size_t at_least) {
  auto lines = read_lines(name + ".jsonl");
  auto expected = read_lines(name + ".expected.jsonl");
  ASSERT_GE(lines.size(), at_least);
  ASSERT_EQ(lines.size(), expected.size());
  int failures = 0;
  for (std::size_t i = 0; i < lines.size() && failures < 20; ++i) {
    std::string reply = reply_line(lines[i]);
    EXPECT_EQ(reply, expected[i]) << name << " line " << i + 1 << ": " << lines[i];
    if (reply != expected[i]) ++failures;
  }
}

TEST(RequestOracle, EveryFixtureLineGetsTheReferenceReply) { expect_fixture_replies("requests", 1000); }

// Lines with numbers the reference reader rounds wrongly; the expected replies
// come from the same reader built with its correctly rounding number parser.
TEST(RequestOracle, NumbersGetTheCorrectlyRoundedReply) { expect_fixture_replies("requests.rounded", 100); }

// Where this reader knowingly differs from the reference one: it rounds
// decimal numbers correctly (the reference drops digits past the 19th and
// scales by an inexact power of ten) and it holds to the JSON grammar for
// numbers too long for 64 bits (the reference lets "…." with no fraction
// digits through, and refuses "18446744073709551616.0").
TEST(RequestOracle, NumbersAreReadCorrectlyWhereTheReferenceIsNot) {
  struct Case {
    std::string_view line;
    std::string_view reply;
  };
  const Case cases[] = {
      {R"({"id":1.7976931348623157e308,"method":"ping"})",
       R"({"id":1.7976931348623157e308,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":5e-324,"method":"ping"})", R"({"id":5e-324,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":1.3456789012345678901234567890,"method":"ping"})",
       R"({"id":1.3456789012345678,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":123456789012345678901234567890,"method":"ping"})",
       R"({"id":1.2345678901234568e29,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":18446744073709551616.0,"method":"ping"})",
       R"({"id":1.8446744073709552e19,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":123456789012345678901234567890.,"method":"ping"})",
       R"({"error":{"code":-32700,"message":"parse error: invalid number at line 1 column 38"},"id":null,"jsonrpc":"2.0"})"},
      {R"({"id":1,"method":1e-400})",
       R"({"error":{"code":-32700,"message":"parse error: invalid type: floating point `0`, expected a string at line 1 column 23"},"id":null,"jsonrpc":"2.0"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(reply_line(c.line), c.reply) << c.line;
}

}  // namespace
}  // namespace pallix::json
