/*
 * Checks how one line of JSON becomes a request with an optional id, a method and params. The line
 * may be an object, whose members come in any order, or an array, whose positions decide the
 * field. Accepted requests are checked field by field, and rejected ones by the exact message and
 * column. Further tests establish how much checking unknown members receive compared with id and
 * params.
 */
#include <gtest/gtest.h>

#include <string>

#include "pallix_json/json.h"
#include "pallix_json/request.h"

namespace pallix::json {
namespace {

TEST(RequestReader, ReadsTheThreeFieldsOfTheObjectForm) {
  auto r = read_request(R"({"jsonrpc":"2.0","params":{"b":[1,2.5]},"method":"tools/call","id":"x\u00e9"})");
  ASSERT_TRUE(r) << r.error();
  ASSERT_TRUE(r->id);
  EXPECT_EQ(*r->id, Value("x\xC3\xA9"));
  EXPECT_EQ(r->method, "tools/call");
  EXPECT_EQ(write_compact(r->params), R"({"b":[1,2.5]})");
}

TEST(RequestReader, NullOrMissingIdAndParamsReadAsAbsent) {
  // The array form may stop after the method, which leaves params null just as a missing member
  // does.
  for (std::string_view line : {R"({"method":"ping"})", R"({"id":null,"method":"ping","params":null})",
                                R"([null,"ping"])", R"([null,"ping",null])"}) {
    auto r = read_request(line);
    ASSERT_TRUE(r) << line << ": " << r.error();
    EXPECT_FALSE(r->id) << line;
    EXPECT_TRUE(r->params.is_null()) << line;
    EXPECT_EQ(r->method, "ping") << line;
  }
}

TEST(RequestReader, ReadsTheArrayFormInFieldOrder) {
  // Positions stand for id, method and params. The id may be any JSON value, here an array.
  auto r = read_request(R"([[1,{"a":true}], "m", {"p":1}])");
  ASSERT_TRUE(r) << r.error();
  ASSERT_TRUE(r->id);
  EXPECT_EQ(write_compact(*r->id), R"([1,{"a":true}])");
  EXPECT_EQ(r->method, "m");
  EXPECT_EQ(write_compact(r->params), R"({"p":1})");
}

TEST(RequestReader, SkipsUnknownMembersOfAnyDepthUnchecked) {
  // Members other than id, method and params are only scanned: no depth
  // limit, no range or surrogate checks.
  std::string deep = std::string(10000, '[') + std::string(10000, ']');
  auto r = read_request(R"({"x":)" + deep + R"(,"y":[1e999,"\udc00"],"id":1,"method":"ping"})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r->id, Value(1));

  // Inside id and params the limit holds, the request's own bracket counting.
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "0" + std::string(static_cast<std::size_t>(depth), ']');
  };
  // 126 brackets plus the request's own brace reach the limit of 127. With one more, the fault
  // lies at the last opening bracket: 23 bytes of prefix plus 127 gives column 150.
  EXPECT_TRUE(read_request(R"({"method":"m","params":)" + nested(126) + "}"));
  EXPECT_EQ(read_request(R"({"method":"m","params":)" + nested(127) + "}").error(),
            "recursion limit exceeded at line 1 column 150");
}

TEST(RequestReader, DescribesShapeFaultsWhereTheyAreFound) {
  struct Case {
    std::string_view line;
    std::string_view description;
  };
  // A scalar of the wrong type is reported at its last byte, an array just before its opening
  // bracket (column 10). Numbers are quoted as rewritten, so -2.50 appears as -2.5. A request
  // object wrapped in an array is taken as the id, which is why the complaint is about length 1.
  const Case cases[] = {
      {R"({"id":1})", "missing field `method` at line 1 column 8"},
      {R"({"id":1,"method":5})", "invalid type: integer `5`, expected a string at line 1 column 18"},
      {R"({"method":-2.50})", "invalid type: floating point `-2.5`, expected a string at line 1 column 15"},
      {R"({"method":null})", "invalid type: null, expected a string at line 1 column 14"},
      {R"({"method":["x"]})", "invalid type: sequence, expected a string at line 1 column 10"},
      {R"(5)", "invalid type: integer `5`, expected struct Request at line 1 column 1"},
      {R"("a\"b\u0001\u00e9\u0301")",
       "invalid type: string \"a\\\"b\\u{1}\xC3\xA9\\u{301}\", expected struct Request at line 1 column 24"},
      {R"(["a"])", "invalid length 1, expected struct Request with 3 elements at line 1 column 5"},
      {R"([{"id":1,"method":"ping"}])",
       "invalid length 1, expected struct Request with 3 elements at line 1 column 26"},
      {R"({"id":1,"id":2,"method":"ping"})", "duplicate field `id` at line 1 column 12"},
      {R"({"method":"a","params":1 , "params" :2})", "duplicate field `params` at line 1 column 36"},
      {R"([1,"ping",null,4])", "trailing characters at line 1 column 16"},
      {R"({"id":1,"method":"ping"} x)", "trailing characters at line 1 column 26"},
  };
  for (const auto& c : cases) {
    auto r = read_request(c.line);
    // Must come before error() is read, as an accepted line holds no error.
    ASSERT_FALSE(r) << c.line;
    EXPECT_EQ(r.error(), c.description) << c.line;
  }
}

}  // namespace
}  // namespace pallix::json
