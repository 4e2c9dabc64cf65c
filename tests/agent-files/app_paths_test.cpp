/*
 * Pins how paths are worked out as plain text: the app's data folder from a home folder, the
 * parent of a path, and the engine's executable from the running one. The results follow from the
 * characters alone, so the folders need not exist. The engine's answers match two steps of the
 * parent rule, so a change to how "." counts shows in both tables. parent_path tells no parent
 * from an empty one, while engine_path has only the empty string for no answer.
 */
#include "agent-files/app_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pallix::agent_files {
namespace {

const std::string kBundle(bundle_id());

TEST(AppDataDir, JoinsHomeApplicationSupportAndBundleId) {
  EXPECT_EQ(app_data_dir("/Users/ann"), "/Users/ann/Library/Application Support/" + kBundle);
  EXPECT_EQ(app_data_dir("/Users/ann/"), "/Users/ann/Library/Application Support/" + kBundle);
  // "/" already ends in a slash, so no second one is put in.
  EXPECT_EQ(app_data_dir("/"), "/Library/Application Support/" + kBundle);
  // An empty HOME is set all the same and gives a relative folder.
  EXPECT_EQ(app_data_dir(""), "Library/Application Support/" + kBundle);
  // Nothing is normalised, and the bytes need not be UTF-8.
  EXPECT_EQ(app_data_dir("/a/../b//"), "/a/../b//Library/Application Support/" + kBundle);
  EXPECT_EQ(app_data_dir("/h\xFF"), "/h\xFF/Library/Application Support/" + kBundle);
  EXPECT_EQ(app_data_dir(std::nullopt), std::nullopt);
}

TEST(AppDataDir, BundleIdIsReverseDns) {
  EXPECT_FALSE(kBundle.empty());
  EXPECT_NE(kBundle.find('.'), std::string::npos);
}

TEST(ParentPath, StepsUpOneComponentLexically) {
  struct Case {
    std::string_view path;
    // nullopt means nothing lies above the path, as for "/" or ""; an empty string is a real
    // parent, that of a lone relative component such as "a".
    std::optional<std::string> parent;
  };
  const Case cases[] = {
      {"/a/b/c", "/a/b"},
      {"/a/b/", "/a"},
      {"/a//b", "/a"},
      {"/a/b/.", "/a"},
      {"/a/./b", "/a"},  // "." is no component wherever it stands
      {"/a/../b", "/a/.."},
      {"/a", "/"},
      {"//a", "/"},
      {"/", std::nullopt},
      {"///", std::nullopt},
      {"/.", std::nullopt},
      {"", std::nullopt},
      {"a", ""},
      {"a/", ""},
      {"a/b", "a"},
      {".", ""},
      {"./a", "."},
      {"./a/b", "./a"},
      {"..", ""},
      {"../a", ".."},
  };
  for (const auto& c : cases) EXPECT_EQ(parent_path(c.path), c.parent) << "path: " << c.path;
}

TEST(EnginePath, TwoParentStepsThenTheHelperInsideTheBundle) {
  struct Case {
    std::string_view executable;
    std::string engine;
  };
  // "/x/pallix-mcp" steps to "/x" and then to "/", which can still hold Helpers; "/pallix-mcp"
  // reaches "/" after one step and has no second parent, so the answer is empty.
  const Case cases[] = {
      {"/Applications/Pallix.app/Contents/MacOS/pallix-mcp",
       "/Applications/Pallix.app/Contents/Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      // Purely lexical: ".." is a component like any other and is not resolved.
      {"/x/../MacOS/pallix-mcp", "/x/../Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      {"/x/./MacOS/pallix-mcp", "/x/Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      {"/tmp/x/pallix-mcp", "/tmp/Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      {"/x/pallix-mcp", "/Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      {"a/pallix-mcp", "Helpers/pallix-core.app/Contents/MacOS/pallix-core"},
      {"/pallix-mcp", ""},
      {"pallix-mcp", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine_path(c.executable), c.engine) << "executable: " << c.executable;
}

}  // namespace
}  // namespace pallix::agent_files
