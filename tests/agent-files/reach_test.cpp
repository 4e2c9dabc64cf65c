/*
 * Pins the rule that decides which paths an assistant may use: downloads_root works out one root
 * from the home folder, and check_reach compares the requested paths with a list of roots. Paths
 * are compared as written, so case matters and ".." is refused even where it would lead back
 * inside. A refusal carries a full message, and its exact wording is part of what is tested.
 */
#include "agent-files/reach.h"

#include <gtest/gtest.h>

namespace pallix::agent_files {
namespace {

using Paths = std::vector<std::string>;

TEST(DownloadsRoot, CutsAContainerHomeBackToTheUsersHome) {
  EXPECT_EQ(downloads_root("/Users/ann"), "/Users/ann/Downloads");
  EXPECT_EQ(downloads_root("/Users/ann/"), "/Users/ann/Downloads");
  EXPECT_EQ(downloads_root("/Users/ann/Library/Containers/app.pallix.Pallix/Data"), "/Users/ann/Downloads");
  // Nothing follows Containers here, so the path is not cut back and Downloads is simply added.
  EXPECT_EQ(downloads_root("/Users/ann/Library/Containers"), "/Users/ann/Library/Containers/Downloads");
  EXPECT_EQ(downloads_root(std::nullopt), "Downloads");
  EXPECT_EQ(downloads_root(""), "Downloads");
}

TEST(CheckReach, FollowsTheLexicalRule) {
  const Paths roots{"/Users/ann/Downloads", "/Volumes/Work/Statements"};
  struct Case {
    const char* path;
    bool reachable;
  };
  // Whole components are compared, not leading characters: "/Users/ann/Downloads2" begins with the
  // root's text, but its third component differs. Doubled slashes and "." do not count, so
  // "/Users/ann//Downloads/./a.pdf" still matches.
  const Case cases[] = {
      {"/Users/ann/Downloads/a.pdf", true},
      {"/Users/ann/Downloads", true},
      {"/Users/ann/Downloads/", true},
      {"/Users/ann//Downloads/./a.pdf", true},
      {"/Users/ann/Downloads/sub/deeper/", true},
      {"/Volumes/Work/Statements/2024/q1.pdf", true},
      {"/Users/ann/Downloads/../Documents/a.pdf", false},
      {"/Users/ann/Downloads/sub/../a.pdf", false},
      {"/Users/ann/Downloads/..", false},
      {"/users/ann/downloads/a.pdf", false},
      {"/Users/ann/Downloads2/a.pdf", false},
      {"/Users/ann", false},
      {"/", false},
      {"Downloads/a.pdf", false},
      {"~/Downloads/a.pdf", false},
      {"", false},
      {"/Users/ann/Downloads/..hidden", true},  // only ".." itself is refused
  };
  for (const auto& c : cases) EXPECT_EQ(check_reach({c.path}, roots).has_value(), c.reachable) << c.path;
}

TEST(CheckReach, RefusalNamesTheFirstPathOutsideAsWritten) {
  const Paths roots{"/Users/ann/Downloads"};
  // "/tmp/out" and "/etc" both lie outside; the message names only the earlier one.
  auto r = check_reach({"/Users/ann/Downloads/a.pdf", "/tmp/out", "/etc"}, roots);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(),
            "Pallix cannot reach /tmp/out. On the Mac, your assistant can use your Downloads folder and the folders "
            "listed in Pallix's Settings under 'Folders your assistant can use'. Add the folder there, or move the "
            "file into Downloads, then ask again. Nothing was converted.");
}

TEST(CheckReach, NoPathsPassAndNoRootsRefuse) {
  EXPECT_TRUE(check_reach({}, {}).has_value());
  EXPECT_TRUE(check_reach({}, {"/a"}).has_value());
  EXPECT_FALSE(check_reach({"/a"}, {}).has_value());
  // Without HOME the root is relative and no absolute path starts with it.
  EXPECT_FALSE(check_reach({"/Downloads/a.pdf"}, {"Downloads"}).has_value());
  EXPECT_TRUE(check_reach({"/any/thing"}, {"/"}).has_value());
}

}  // namespace
}  // namespace pallix::agent_files
