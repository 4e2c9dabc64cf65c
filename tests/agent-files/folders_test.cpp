/*
 * Checks that granted folders are read from agent-folders.json and that a fault in the text grants
 * nothing. load_folders takes the directory and gives a plain list, so a fault and an empty list
 * look alike to its caller; parse_folders takes the text itself and can give the reason.
 */
#include "agent-files/folders.h"

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace pallix::agent_files {
namespace {

class FoldersTest : public pallix::testing::ScratchFolder {};

using Folders = std::vector<GrantedFolder>;

TEST_F(FoldersTest, ReadsGrantsInFileOrderIgnoringOtherMembers) {
  put("agent-folders.json", R"([{"path":"/b","bookmark":"Qg==","added":17,"extra":{"k":[null]}},)"
                            "\n"
                            R"( {"bookmark":"QQ==","path":"/a"}])");
  EXPECT_EQ(load_folders(dir()), (Folders{{"/b", "Qg=="}, {"/a", "QQ=="}}));
}

// One bad entry voids the good ones too: in the fifth case "/a" is complete, yet the "bookmark"
// missing beside "/b" leaves the list empty.
TEST_F(FoldersTest, AnyFaultGrantsNothing) {
  const char* cases[] = {
      "",
      "[]",
      "{}",
      R"({"path":"/a","bookmark":"QQ=="})",
      R"([{"path":"/a","bookmark":"QQ=="},{"path":"/b"}])",  // one element lacks "bookmark"
      R"([{"bookmark":"QQ=="}])",
      R"([{"path":1,"bookmark":"QQ=="}])",
      R"([{"path":"/a","bookmark":null}])",
      R"([{"path":"/a","path":"/a","bookmark":"QQ=="}])",
      R"([{"path":"/a","bookmark":"QQ==","bookmark":"QQ=="}])",
      R"([["/a","QQ=="]])",
      R"(["/a"])",
      R"([{"path":"/a","bookmark":"QQ=="})",  // caught half-written
      R"([{"path":"/a","bookmark":"QQ=="}] x)",
      "[{\"path\":\"/a\xFF\",\"bookmark\":\"QQ==\"}]",
  };
  for (const char* text : cases) {
    put("agent-folders.json", text);
    EXPECT_EQ(load_folders(dir()), Folders{}) << text;
  }
}

TEST_F(FoldersTest, MissingFileGrantsNothing) { EXPECT_EQ(load_folders(dir()), Folders{}); }

TEST(ParseFolders, NamesTheBadEntry) {
  // Entries are counted from 1, so the second one is "entry 2".
  EXPECT_EQ(parse_folders(R"([{"path":"/a","bookmark":"QQ=="},{"path":"/b"}])").error(),
            "entry 2 needs \"path\" and \"bookmark\" as strings");
}

}  // namespace
}  // namespace pallix::agent_files
