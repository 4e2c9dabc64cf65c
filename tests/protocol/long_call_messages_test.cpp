// How the loop is told to treat a message while a call may run, and the
// progress notifications made from the engine's page reports.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pallix_json/json.h"
#include "protocol/incoming.h"
#include "protocol/progress_notices.h"

namespace pallix::protocol {
namespace {

json::Value value_of(std::string_view text) { return *json::parse(text); }

TEST(RouteOf, PingsOvertakeCancellationsReachACallEverythingElseWaitsItsTurn) {
  struct Case {
    std::string_view line;
    Route route;
    std::string_view id;  // JSON of the id kept
    bool is_call;
    std::string_view token;         // JSON of the progress token, empty: none
    std::string_view cancelled_id;  // JSON of the request named by a cancellation
  };
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":7,"method":"ping"})", Route::ping, "7", false, "", "null"},
      {R"({"id":"a","method":"tools/call","params":{"name":"convert_pdf"}})", Route::in_order, R"("a")", true, "",
       "null"},
      {R"({"id":3,"method":"tools/call","params":{"_meta":{"progressToken":"t1"}}})", Route::in_order, "3", true,
       R"("t1")", "null"},
      {R"({"id":3,"method":"tools/call","params":{"_meta":{"progressToken":12}}})", Route::in_order, "3", true, "12",
       "null"},
      // A token must be a string or an integer; anything else is no token.
      {R"({"id":3,"method":"tools/call","params":{"_meta":{"progressToken":1.5}}})", Route::in_order, "3", true, "",
       "null"},
      {R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":3,"reason":"timeout"}})",
       Route::cancel, "null", false, "", "3"},
      {R"({"method":"notifications/cancelled","params":{"requestId":"a"}})", Route::cancel, "null", false, "",
       R"("a")"},
      // A cancellation naming nothing usable, or sent as a request, cancels nothing.
      {R"({"method":"notifications/cancelled","params":{"requestId":[3]}})", Route::in_order, "null", false, "",
       "null"},
      {R"({"method":"notifications/cancelled"})", Route::in_order, "null", false, "", "null"},
      {R"({"id":4,"method":"notifications/cancelled","params":{"requestId":3}})", Route::in_order, "4", false, "",
       "null"},
      // A tool call sent as a notification does no work, so it is no call.
      {R"({"method":"tools/call","params":{"name":"convert_pdf"}})", Route::in_order, "null", false, "", "null"},
      {R"({"id":1,"method":"tools/list"})", Route::in_order, "1", false, "", "null"},
      {R"({"id":1,"method":"Ping"})", Route::in_order, "1", false, "", "null"},
      {"not json", Route::in_order, "null", false, "", "null"},
  };
  for (const auto& c : cases) {
    const Incoming in = route_of(c.line);
    EXPECT_EQ(in.route, c.route) << c.line;
    EXPECT_EQ(in.id, value_of(c.id)) << c.line;
    EXPECT_EQ(in.is_call, c.is_call) << c.line;
    EXPECT_EQ(in.progress_token, c.token.empty() ? std::nullopt : std::optional(value_of(c.token))) << c.line;
    EXPECT_EQ(in.cancelled_id, value_of(c.cancelled_id)) << c.line;
  }
}

std::vector<std::string> notices_for(const std::vector<EngineProgress>& reports) {
  ProgressNotices notices("tok");
  std::vector<std::string> lines;
  for (const auto& report : reports)
    if (auto line = notices.notice_for(report)) lines.push_back(*line);
  return lines;
}

TEST(ProgressNotices, OnePdfCountsPagesABatchCountsFiles) {
  EXPECT_EQ(
      notices_for({{1, 1, 1, 3}, {1, 1, 3, 3}}),
      (std::vector<std::string>{
          R"({"jsonrpc":"2.0","method":"notifications/progress","params":{"message":"page 1 of 3","progress":1,"progressToken":"tok","total":3}})",
          R"({"jsonrpc":"2.0","method":"notifications/progress","params":{"message":"page 3 of 3","progress":3,"progressToken":"tok","total":3}})"}));
  EXPECT_EQ(
      notices_for({{1, 2, 1, 2}, {2, 2, 1, 4}}),
      (std::vector<std::string>{
          R"({"jsonrpc":"2.0","method":"notifications/progress","params":{"message":"file 1 of 2, page 1 of 2","progress":0.5,"progressToken":"tok","total":2}})",
          R"({"jsonrpc":"2.0","method":"notifications/progress","params":{"message":"file 2 of 2, page 1 of 4","progress":1.25,"progressToken":"tok","total":2}})"}));
}

TEST(ProgressNotices, OnlyReportsThatMoveForwardAndMakeSenseAreSent) {
  // Repeated or backward reports would break the protocol's rule that
  // progress only grows; impossible counts are an engine fault, not progress.
  EXPECT_EQ(notices_for({{1, 1, 2, 3}, {1, 1, 2, 3}, {1, 1, 1, 3}}).size(), 1u);
  EXPECT_EQ(notices_for({{1, 3, 4, 4}, {2, 3, 0, 5}}).size(), 1u);  // file 2 at page 0 is where file 1 ended
  for (const EngineProgress& bad :
       std::vector<EngineProgress>{{0, 1, 1, 3}, {2, 1, 1, 3}, {1, 1, 4, 3}, {1, 1, 1, 0}, {1, 0, 1, 3}, {1, 1, -1, 3}})
    EXPECT_TRUE(notices_for({bad}).empty()) << bad.file << " " << bad.files << " " << bad.page << " " << bad.pages;
}

}  // namespace
}  // namespace pallix::protocol
