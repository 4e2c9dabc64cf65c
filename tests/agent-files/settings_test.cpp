/*
 * Checks the switch kept in agent.json: it is on only for a single well-formed JSON object whose
 * own "enabled" is the literal true. load_config reads the file from a given folder and answers
 * just on or off, with the faults tried here giving off; parse_config takes the text and can give
 * the reason.
 */
#include "agent-files/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_folder.h"

namespace pallix::agent_files {
namespace {

class SettingsTest : public pallix::testing::ScratchFolder {};

TEST_F(SettingsTest, OnlyAWellFormedObjectWithEnabledTrueSwitchesOn) {
  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {
      {"", false},
      {"{}", false},
      {R"({"enabled":true})", true},
      {R"({"enabled":false})", false},
      {R"({"other":{"a":[1,2,{"b":null}]},"enabled":true,"x":"y","n":1.5e3})", true},
      {R"({"enabled":"true"})", false},
      {R"({"enabled":1})", false},
      {R"({"enabled":null})", false},
      {R"({"enabled":[true]})", false},
      {R"({"enabled":{}})", false},
      {R"({"enabled":true,"enabled":true})", false},
      {R"({"enabled":false,"enabled":true})", false},
      {R"({"a":1,"a":2,"enabled":true})", true},                    // only "enabled" must be single
      {R"({"enabled":true,"o":{"enabled":1,"enabled":2}})", true},  // nested members are just skipped
      {"{\"enabled\":true}x", false},
      {"{\"enabled\":true}{}", false},
      {"  \n{\"enabled\":true}  \n\n", true},
      {R"("enabled")", false},
      {"1", false},
      {"null", false},
      {"true", false},
      {"[true]", false},
      {R"({"enabled":true)", false},                 // caught half-written
      {"{\"enabled\":true,\"x\":\"\xFF\"}", false},  // not UTF-8
  };
  for (const auto& c : cases) {
    // put truncates the file, so each case fully replaces the one before.
    put("agent.json", c.text);
    EXPECT_EQ(load_config(dir()), c.on) << c.text;
  }
}

TEST_F(SettingsTest, MissingOrUnreadableFileIsOff) {
  EXPECT_FALSE(load_config(dir()));
  EXPECT_FALSE(load_config(path("no-such-folder")));
  // A folder under the settings file's name exists but cannot be read as a file, a different
  // failure from a missing one.
  std::filesystem::create_directory(path("agent.json"));
  EXPECT_FALSE(load_config(dir()));
}

// Both readings use the same folder in one process, so an answer remembered from the first would
// fail the second.
TEST_F(SettingsTest, AChangeIsSeenAtTheNextReading) {
  put("agent.json", R"({"enabled":false})");
  EXPECT_FALSE(load_config(dir()));
  put("agent.json", R"({"enabled":true})");
  EXPECT_TRUE(load_config(dir()));
}

TEST(ParseConfig, ExplainsWhatIsWrong) {
  EXPECT_EQ(parse_config(R"({"enabled":"yes"})").error(), "\"enabled\" is not true or false");
  EXPECT_EQ(parse_config("[]").error(), "the settings are not a JSON object");
  EXPECT_NE(parse_config(R"({"enabled":true,"enabled":true})").error().find("duplicate field `enabled`"),
            std::string::npos);
}

}  // namespace
}  // namespace pallix::agent_files
