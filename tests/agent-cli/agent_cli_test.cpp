/*
 * Drives the built pallix-agent program through its commands and checks exit status, printed text
 * and the files it leaves. Each test works in the temporary HOME of `CliFixture`, either running
 * commands that build up state there or planting settings files with `put` first. Results are then
 * read back both through later commands, such as status, and directly through the agent_files
 * loaders, so that what is printed and what is stored are checked against each other.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "agent-files/activity_log.h"
#include "agent-files/folders.h"
#include "agent-files/settings.h"
#include "cli_fixture.h"
#include "pallix_json/json.h"

namespace pallix::testing {
namespace {

namespace fs = std::filesystem;

class AgentCliTest : public CliFixture {};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(AgentCliTest, HelpOnEveryCommand) {
  auto bare = agent({});
  // Running without a command counts as misuse, with status 2 and the usage on standard error,
  // whereas asking for help succeeds and prints to standard output.
  EXPECT_EQ(bare.status, 2);
  EXPECT_TRUE(contains(bare.err, "Usage: pallix-agent COMMAND")) << bare.err;
  EXPECT_EQ(agent({"--help"}).status, 0);
  for (const char* command : {"status", "on", "off", "grant", "revoke", "log", "config"}) {
    auto r = agent({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_TRUE(r.out.starts_with(std::string("Usage: pallix-agent ") + command)) << r.out;
  }
  // The fixture's setup creates just home/Downloads, so a data folder found here would have come
  // from one of the runs above.
  EXPECT_FALSE(fs::exists(data_)) << "help must not touch the settings";
}

TEST_F(AgentCliTest, MisuseIsExplained) {
  struct Case {
    std::vector<std::string> args;
    std::string words;
  };
  const Case cases[] = {
      {{"bogus"}, "pallix-agent: unknown command 'bogus'"},
      {{"grant"}, "pallix-agent: grant needs one folder"},
      {{"revoke", "a", "b"}, "pallix-agent: revoke needs one folder"},
      {{"on", "now"}, "pallix-agent: on takes no arguments"},
  };
  for (const auto& c : cases) {
    auto r = agent(c.args);
    EXPECT_EQ(r.status, 2) << c.words;
    EXPECT_TRUE(r.err.starts_with(c.words)) << r.err;
  }
  // This bypasses `agent`, which passes a HOME on every run. The nullopt leaves HOME out of the
  // child's environment. The expected status is 1, as for other failures at run time, and not the
  // 2 used for misuse.
  auto homeless = run_program({PALLIX_AGENT_EXE, {"on"}, std::nullopt, "", ""}, next_io());
  EXPECT_EQ(homeless.status, 1);
  EXPECT_EQ(homeless.err, "pallix-agent: HOME is not set, so there is no agent data folder\n");
}

TEST_F(AgentCliTest, OnAndOffWriteTheSwitchKeepingOtherSettings) {
  EXPECT_TRUE(contains(agent({"status"}).out, "Assistant access: off"));
  auto on = agent({"on"});
  ASSERT_EQ(on.status, 0) << on.err;
  EXPECT_EQ(on.out, "Assistant access is on.\n");
  EXPECT_TRUE(agent_files::load_config(data_.string()));
  EXPECT_TRUE(contains(agent({"status"}).out, "Assistant access: on\n"));

  // The planted file holds a member the switch has no use for, so turning access off has to change
  // "enabled" and carry "theme" over.
  put(data_ / "agent.json", R"({"theme":"dark","enabled":true})");
  ASSERT_EQ(agent({"off"}).status, 0);
  EXPECT_FALSE(agent_files::load_config(data_.string()));
  EXPECT_EQ(json::parse(data_file("agent.json"))->find("theme")->as_string()->c_str(), std::string("dark"));
}

TEST_F(AgentCliTest, SettingsItCannotUnderstandAreLeftAlone) {
  // The closing brace is missing, so the text is not valid JSON. The command must fail and leave
  // these bytes as they are, since starting afresh would lose whatever the user had in the file.
  const std::string broken = R"({"enabled":"yes")";
  put(data_ / "agent.json", broken);
  put(data_ / "agent-folders.json", "[{\"path\":");
  auto on = agent({"on"});
  EXPECT_EQ(on.status, 1);
  EXPECT_TRUE(contains(on.err, "agent.json")) << on.err;
  EXPECT_EQ(data_file("agent.json"), broken);
  auto grant = agent({"grant", home_.string()});
  EXPECT_EQ(grant.status, 1);
  EXPECT_TRUE(contains(grant.err, "agent-folders.json")) << grant.err;
  EXPECT_EQ(data_file("agent-folders.json"), "[{\"path\":");
  // Unlike the commands that write, status still has to report on both damaged files, treating
  // access as off and the folder list as granting nothing more.
  const std::string status = agent({"status"}).out;
  EXPECT_TRUE(contains(status, "cannot be used, so no other folder is granted")) << status;
  EXPECT_TRUE(contains(status, "cannot be used, so access counts as off")) << status;
}

TEST_F(AgentCliTest, GrantRecordsTheRealFolderOnceAndRevokeRemovesIt) {
  fs::create_directories(root_ / "work/Statements");
  // The link gives the same folder a second name, so that the grant through it below must resolve
  // to the real path and add no second entry.
  fs::create_directory_symlink(root_ / "work/Statements", root_ / "link");
  auto granted = agent({"grant", "Statements/"}, (root_ / "work").string());  // relative, made absolute
  ASSERT_EQ(granted.status, 0) << granted.err;
  const std::string real = (root_ / "work/Statements").string();
  EXPECT_EQ(granted.out, "Granted " + real + "\n");
  EXPECT_EQ(agent({"grant", (root_ / "link").string()}).status, 0);  // the same folder through a link

  auto folders = agent_files::load_folders(data_.string());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].path, real);
  EXPECT_TRUE(contains(agent({"status"}).out, "  " + real + "  (usable)\n"));

  // The folder replaced by another of the same name: the grant no longer holds.
  fs::rename(real, root_ / "work/old");
  // The new folder has the same path but is a different directory, so comparing paths alone would
  // still call the grant usable.
  fs::create_directory(real);
  EXPECT_TRUE(contains(agent({"status"}).out, "  " + real + "  (not usable: "));

  // Run from work/old, "../Statements" names work/Statements, so the entry is found by its path
  // even though its grant is no longer usable.
  auto revoked = agent({"revoke", "../Statements"}, (root_ / "work/old").string());
  ASSERT_EQ(revoked.status, 0) << revoked.err;
  EXPECT_TRUE(agent_files::load_folders(data_.string()).empty());
  auto again = agent({"revoke", real});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(contains(again.err, "is not among the granted folders")) << again.err;
}

TEST_F(AgentCliTest, GrantRefusesWhatIsNotAnExistingFolder) {
  put(root_ / "a.pdf", "x");
  struct Case {
    std::string argument;
    std::string error;
  };
  const Case cases[] = {
      {"missing", "pallix-agent: there is no folder at " + (root_ / "missing").string() + "\n"},
      {"a.pdf",
       "pallix-agent: " + (root_ / "a.pdf").string() + " is a file, not a folder; grant the folder that holds it\n"},
      {"", "pallix-agent: the folder is empty text\n"},
  };
  for (const auto& c : cases) {
    // The arguments are relative and the program runs in `root_`, so the expected errors show the
    // absolute path it worked out. The empty argument has its own message, as it would otherwise
    // stand for the working folder.
    auto r = agent({"grant", c.argument}, root_.string());
    EXPECT_EQ(r.status, 1) << c.argument;
    EXPECT_EQ(r.err, c.error);
  }
  // A refused grant must not leave even an empty list behind.
  EXPECT_FALSE(fs::exists(data_ / "agent-folders.json"));
}

TEST_F(AgentCliTest, GrantKeepsOtherEntriesAndTheirMembers) {
  // The entry already there has an extra member, "label", which rewriting the list for the new
  // grant must not drop.
  put(data_ / "agent-folders.json", R"([{"path":"/elsewhere","bookmark":"QQ==","label":"Old"}])");
  ASSERT_EQ(agent({"grant", home_.string()}).status, 0);
  auto list = json::parse(data_file("agent-folders.json"));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->as_array()->size(), 2u);
  EXPECT_EQ(*(*list->as_array())[0].find("label")->as_string(), "Old");
  // Only the files themselves are left behind: every write went through a rename.
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(data_)) names.push_back(item.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"agent-folders.json"});
}

TEST_F(AgentCliTest, LogShowsATableNewestFirst) {
  EXPECT_EQ(agent({"log"}).out, "No tool calls recorded yet.\n");
  // The older call is appended first and the two are 100 seconds apart, so the batch row has to
  // come out above the PDF row although it was recorded later.
  ASSERT_TRUE(agent_files::append_log(data_.string(), {1700000000, "convert_pdf", 1, 1, "/out/one"}));
  ASSERT_TRUE(agent_files::append_log(data_.string(), {1700000100, "convert_batch", 12, 11, "/out/two"}));
  auto r = run_program({PALLIX_AGENT_EXE, {"log"}, home_.string(), "", ""}, next_io());
  ASSERT_EQ(r.status, 0);
  const auto batch = r.out.find("convert_batch     12       11  /out/two\n");
  const auto pdf = r.out.find("convert_pdf        1        1  /out/one\n");
  EXPECT_TRUE(r.out.starts_with("When                 Tool           Files  Written  Output folder\n")) << r.out;
  ASSERT_NE(batch, std::string::npos) << r.out;
  ASSERT_NE(pdf, std::string::npos) << r.out;
  // These are offsets into the output, so the smaller one is the row nearer the top.
  EXPECT_LT(batch, pdf);
}

TEST_F(AgentCliTest, ConfigNamesTheServerBesideIt) {
  auto r = agent({"config"});
  ASSERT_EQ(r.status, 0);
  auto snippet = json::parse(r.out);
  ASSERT_TRUE(snippet.has_value()) << r.out;
  const json::Value* server = snippet->find("mcpServers")->find("pallix");
  ASSERT_NE(server, nullptr);
  // The snippet must name the built server by its full configured path, and the argument list must
  // be present but empty.
  EXPECT_EQ(*server->find("command")->as_string(), PALLIX_MCP_EXE);
  EXPECT_EQ(*server->find("args"), json::Value(json::Array{}));
}

}  // namespace
}  // namespace pallix::testing
