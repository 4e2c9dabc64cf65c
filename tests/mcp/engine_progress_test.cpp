// The engine's page reports picked out of its standard error, however the
// pipe cuts the bytes.
#include "engine_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pallix::mcp {
namespace {

using Reports = std::vector<protocol::EngineProgress>;
constexpr std::string_view kReport = "pallix-core progress: {\"file\":1,\"files\":2,\"page\":3,\"pages\":10}\n";

Reports read_all(const std::vector<std::string>& pieces) {
  Reports reports;
  ProgressLineReader reader([&](const protocol::EngineProgress& r) { reports.push_back(r); });
  for (const auto& piece : pieces) reader.feed(piece);
  return reports;
}

TEST(ProgressLineReader, ReportsArriveWholeWhereverThePipeCutsThem) {
  const std::string report(kReport);
  const Reports one{{1, 2, 3, 10}};
  EXPECT_EQ(read_all({report}), one);
  for (std::size_t cut = 1; cut < report.size(); ++cut)
    EXPECT_EQ(read_all({report.substr(0, cut), report.substr(cut)}), one) << cut;
  EXPECT_EQ(read_all({"pallix-core: a warning\n" + report + report}), (Reports{{1, 2, 3, 10}, {1, 2, 3, 10}}));
  // A report still waiting for its line feed is not one yet.
  EXPECT_EQ(read_all({report.substr(0, report.size() - 1)}), Reports{});
}

TEST(ProgressLineReader, AnythingElseOnStandardErrorIsIgnored) {
  const std::vector<std::string> noise{
      "pallix-core progress: {\"file\":1,\"files\":2,\"page\":3}\n",                // a count missing
      "pallix-core progress: {\"file\":1,\"files\":2,\"page\":-3,\"pages\":10}\n",  // negative
      "pallix-core progress: {\"file\":1,\"files\":2,\"page\":3.0,\"pages\":10}\n",
      "pallix-core progress: not json\n",
      " pallix-core progress: {\"file\":1,\"files\":2,\"page\":3,\"pages\":10}\n",  // not at the line's start
      std::string(5000, 'e') + std::string(kReport),  // the report's text at the end of an overlong line
  };
  for (const auto& line : noise) EXPECT_EQ(read_all({line}), Reports{}) << line.substr(0, 80);
  // After an overlong line the next line is read as usual.
  EXPECT_EQ(read_all({std::string(5000, 'e'), "\n", std::string(kReport)}), (Reports{{1, 2, 3, 10}}));
}

}  // namespace
}  // namespace pallix::mcp
