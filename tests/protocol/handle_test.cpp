/*
 * Checks handle, which takes one line of JSON-RPC and a host and returns the reply text, or
 * nothing when no reply is due. Most tests are tables of a line and its exact reply, run through
 * expect_replies, which also demands that the host was never asked for anything. Replies are
 * compared as bytes, so key order, escapes and number format all count. The tests at the end cover
 * the tool catalogue and tool calls.
 */
#include "protocol/handle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "fake_host.h"

namespace pallix::protocol {
namespace {

using testing::FakeHost;

// Trailing newlines are cut because the catalogue stands inside a reply that has none. A file that
// cannot be opened gives an empty string, so the failure shows up in the caller's comparison.
std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(PALLIX_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// std::nullopt as the reply means that nothing may be sent back, which is not the same as an empty
// reply.
struct Exchange {
  std::string_view line;
  std::optional<std::string_view> reply;
};

// Each line gets a new host, so an empty call list shows that this very line was answered without
// the switch, the clock, the log, the file system or the engine.
void expect_replies(const Exchange* begin, const Exchange* end) {
  for (const Exchange* e = begin; e != end; ++e) {
    FakeHost host;
    EXPECT_EQ(handle(e->line, host), e->reply) << "line: " << e->line;
    EXPECT_TRUE(host.calls.empty()) << "line: " << e->line;
  }
}

TEST(Handle, AnswersPingAndEchoesEveryKindOfId) {
  // The id is echoed as a value, not as the text that was sent: object keys come back sorted, -0
  // becomes -0.0 and \/ becomes a plain slash, while 1.0 stays a float and the largest 64-bit
  // integer stays exact. The id false is not null, so it still gets a reply.
  const Exchange cases[] = {
      {R"({"jsonrpc":"2.0","id":7,"method":"ping"})", R"({"id":7,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":"a","method":"ping"})", R"({"id":"a","jsonrpc":"2.0","result":{}})"},
      {R"({"id":-12,"method":"ping"})", R"({"id":-12,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":false,"method":"ping"})", R"({"id":false,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":[1,"x",null],"method":"ping"})", R"({"id":[1,"x",null],"jsonrpc":"2.0","result":{}})"},
      {R"({"id":{"b":1,"a":2},"method":"ping"})", R"({"id":{"a":2,"b":1},"jsonrpc":"2.0","result":{}})"},
      {R"({"id":1.0,"method":"ping"})", R"({"id":1.0,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":-0,"method":"ping"})", R"({"id":-0.0,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":1e20,"method":"ping"})", R"({"id":1e20,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":18446744073709551615,"method":"ping"})", R"({"id":18446744073709551615,"jsonrpc":"2.0","result":{}})"},
      {R"({"id":"\u00e9\/\t","method":"ping"})", "{\"id\":\"\xC3\xA9/\\t\",\"jsonrpc\":\"2.0\",\"result\":{}}"},
      // The request may also be an array in field order.
      {R"([3,"ping"])", R"({"id":3,"jsonrpc":"2.0","result":{}})"},
      // "jsonrpc" is not looked at.
      {R"({"id":1,"method":"ping"})", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
      {R"({"jsonrpc":"1.0","id":1,"method":"ping"})", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
      {" \t{\"id\":1,\"method\":\"ping\"}\r ", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
  };
  expect_replies(std::begin(cases), std::end(cases));
}

TEST(Handle, NotificationsGetNoReplyWhateverTheMethod) {
  // A null id counts the same as no id. That is decided before the method matters: an unknown
  // method gets no error here, though with an id it would get -32601.
  const Exchange cases[] = {
      {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", std::nullopt},
      {R"({"jsonrpc":"2.0","method":"ping"})", std::nullopt},
      {R"({"method":"notifications/initialized"})", std::nullopt},
      {R"({"method":"no/such/method"})", std::nullopt},
  };
  expect_replies(std::begin(cases), std::end(cases));
}

TEST(Handle, UnknownMethodsAreNotFoundExactlyAsSent) {
  // -32601 is JSON-RPC's code for an unknown method. Names are matched without trimming or folding
  // case, so "Ping" and "ping " are unknown, and the message repeats the name as sent, escaped
  // again for JSON.
  const Exchange cases[] = {
      {R"({"id":"a","method":"foo"})",
       R"({"error":{"code":-32601,"message":"method not found: foo"},"id":"a","jsonrpc":"2.0"})"},
      {R"({"id":1,"method":"Ping"})",
       R"({"error":{"code":-32601,"message":"method not found: Ping"},"id":1,"jsonrpc":"2.0"})"},
      {R"({"id":1,"method":" ping"})",
       R"({"error":{"code":-32601,"message":"method not found:  ping"},"id":1,"jsonrpc":"2.0"})"},
      {R"({"id":1,"method":"ping "})",
       R"({"error":{"code":-32601,"message":"method not found: ping "},"id":1,"jsonrpc":"2.0"})"},
      {R"({"id":1,"method":""})", R"({"error":{"code":-32601,"message":"method not found: "},"id":1,"jsonrpc":"2.0"})"},
      {R"({"id":1,"method":"a\"b\u0001"})",
       R"({"error":{"code":-32601,"message":"method not found: a\"b\u0001"},"id":1,"jsonrpc":"2.0"})"},
  };
  expect_replies(std::begin(cases), std::end(cases));
}

TEST(Handle, LinesThatAreNotRequestsAreParseErrorsWithNullId) {
  // -32700 is JSON-RPC's code for a parse error. The id is null, as none could be read. An empty
  // line ends before its first character, hence column 0, while "hello" fails on its first, column
  // 1.
  const Exchange cases[] = {
      {"hello",
       R"({"error":{"code":-32700,"message":"parse error: expected value at line 1 column 1"},"id":null,"jsonrpc":"2.0"})"},
      {"",
       R"({"error":{"code":-32700,"message":"parse error: EOF while parsing a value at line 1 column 0"},"id":null,"jsonrpc":"2.0"})"},
  };
  expect_replies(std::begin(cases), std::end(cases));
}

TEST(Handle, ParseErrorsCarryTheReadersDescription) {
  struct Case {
    std::string_view line;
    std::string_view message_start;
  };
  // Valid JSON of the wrong shape is a parse error too, and its reply carries a null id even when
  // the line held one, as {"id":1} does. An array is read in field order, so in a batch of two the
  // first object is taken as the id and the second stands where the method's string belongs, which
  // gives "invalid type: map". A batch of one is simply too short.
  const Case cases[] = {
      {R"({"id":1})", "parse error: missing field `method`"},
      {R"({"id":1,"method":5})", "parse error: invalid type: integer `5`, expected a string"},
      {R"({"id":1,"method":"ping"} {"id":2,"method":"ping"})", "parse error: trailing characters"},
      {R"({"id":1,"id":2,"method":"ping"})", "parse error: duplicate field `id`"},
      {R"([{"id":1,"method":"ping"},{"id":2,"method":"ping"}])", "parse error: invalid type: map, expected a string"},
      {R"([{"id":1,"method":"ping"}])", "parse error: invalid length 1, expected struct Request with 3 elements"},
      {R"([1])", "parse error: invalid length 1, expected struct Request with 3 elements"},
      {"5", "parse error: invalid type: integer `5`, expected struct Request"},
      {R"({"id":1,"method":"ping")", "parse error: EOF while parsing an object"},
  };
  for (const auto& c : cases) {
    FakeHost host;
    const auto reply = handle(c.line, host);
    ASSERT_TRUE(reply) << c.line;
    // Only the start and the end of the reply are compared, which leaves the rest of the reader's
    // description, such as a position, free to differ.
    const std::string prefix = R"({"error":{"code":-32700,"message":")" + std::string(c.message_start);
    EXPECT_TRUE(reply->starts_with(prefix)) << c.line << " gave " << *reply;
    EXPECT_TRUE(reply->ends_with(R"(},"id":null,"jsonrpc":"2.0"})")) << *reply;
  }
}

TEST(Handle, InitializeEchoesAStringProtocolVersionOnly) {
  // The reply is split around the protocol version, the one part that varies between the cases.
  // The rest is spelled out, so a change to the instructions or to the server's version needs a
  // change here.
  const std::string before =
      R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"instructions":"Pallix converts PDFs to )"
      R"(Excel and Word on this computer and checks each table's printed totals against its rows. Nothing is )"
      R"(uploaded.","protocolVersion":")";
  const std::string after = R"(","serverInfo":{"name":"pallix","version":"0.2.15"}}})";
  struct Case {
    std::string_view line;
    std::string_view version;
  };
  // Any string is echoed, even one that is no date. A missing version, a number, or params that
  // are an array or null give the default, 2025-06-18.
  const Case cases[] = {
      {R"({"id":1,"method":"initialize"})", "2025-06-18"},
      {R"({"id":1,"method":"initialize","params":{"protocolVersion":"1999-01-01"}})", "1999-01-01"},
      {R"({"id":1,"method":"initialize","params":{"protocolVersion":"anything at all"}})", "anything at all"},
      {R"({"id":1,"method":"initialize","params":{"protocolVersion":20250618}})", "2025-06-18"},
      {R"({"id":1,"method":"initialize","params":["2024-11-05"]})", "2025-06-18"},
      {R"({"id":1,"method":"initialize","params":null})", "2025-06-18"},
  };
  for (const auto& c : cases) {
    FakeHost host;
    EXPECT_EQ(handle(c.line, host), before + std::string(c.version) + after) << c.line;
  }
}

TEST(Handle, ToolsListIsTheCatalogueByteForByteEveryTime) {
  const std::string expected = R"({"id":2,"jsonrpc":"2.0","result":)" + read_fixture("tools_list_result.json") + "}";
  FakeHost host;
  EXPECT_EQ(handle(R"({"id":2,"method":"tools/list"})", host), expected);
  // The same host is used throughout: switching access off and making a tool call between the two
  // requests shows that neither changes the catalogue. The call's own reply does not matter here.
  // The second request also carries a cursor, which makes no difference.
  host.access_on = false;
  handle(R"({"id":3,"method":"tools/call","params":{"name":"convert_pdf"}})", host);
  EXPECT_EQ(handle(R"({"id":2,"method":"tools/list","params":{"cursor":"x"}})", host), expected);
}

TEST(Handle, ToolsCallAnswersTheToolResultAsASuccessReply) {
  FakeHost host;
  // An unknown tool is reported inside a result with isError true, unlike an unknown method, which
  // gets a JSON-RPC error.
  EXPECT_EQ(
      handle(R"({"id":9,"method":"tools/call","params":{"name":"nope"}})", host),
      R"({"id":9,"jsonrpc":"2.0","result":{"content":[{"text":"Pallix has no tool named 'nope'.","type":"text"}],"isError":true}})");
}

TEST(Handle, ToolsCallWithoutIdTouchesNothing) {
  FakeHost host;
  EXPECT_EQ(handle(R"({"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":"/x"}}})", host),
            std::nullopt);
  // FakeHost notes each of its operations in calls, so an empty list means that the switch was not
  // read, the path not looked up, the engine not run and nothing logged.
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace pallix::protocol
