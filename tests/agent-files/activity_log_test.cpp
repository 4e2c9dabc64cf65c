/*
 * Tests the activity log's file format, its limit of twenty entries and its behaviour on damaged
 * files, failing writes and concurrent writers. Most tests plant a log with `put_log` or
 * `append_log`, append to it, and compare the result through `load_log` or as raw text. Entries
 * are kept newest first, where newest means appended last and not highest time, so tests are free
 * to use any time values.
 */
#include "agent-files/activity_log.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "scratch_folder.h"

namespace pallix::agent_files {
namespace {

class ActivityLogTest : public pallix::testing::ScratchFolder {
 protected:
  std::string log_dir() const { return path("data"); }
  std::string log_text() const { return get("data/agent-log.json"); }
  void put_log(const std::string& text) const { put("data/agent-log.json", text); }
};

LogEntry entry(std::int64_t ts, std::string out = "/o") { return {ts, "convert_pdf", 2, 1, std::move(out)}; }

// Times rise from front to back, the reverse of a real log, which makes it plain that position and
// not time decides the order.
std::vector<LogEntry> entries(int count, std::int64_t first_ts) {
  std::vector<LogEntry> list;
  for (int i = 0; i < count; ++i) list.push_back(entry(first_ts + i));
  return list;
}

TEST_F(ActivityLogTest, FirstAppendCreatesTheFoldersAndWritesTheExactLayout) {
  const std::string folder = path("a/b/data");
  ASSERT_TRUE(append_log(folder, {1700000000, "convert_batch", 3, 2, "/Users/ann/Downloads/out"}));
  EXPECT_EQ(get("a/b/data/agent-log.json"),
            "[\n"
            "  {\n"
            "    \"ts\": 1700000000,\n"
            "    \"tool\": \"convert_batch\",\n"
            "    \"files\": 3,\n"
            "    \"written\": 2,\n"
            "    \"out\": \"/Users/ann/Downloads/out\"\n"
            "  }\n"
            "]");
  // The mask can be read just by setting it, so it is set to 0 here and put back at once. The
  // modes expected below then hold under any mask: with 022 they are 0755 for the folder and 0644
  // for the file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto mode = [](const std::string& p) { return std::filesystem::status(p).permissions(); };
  EXPECT_EQ(mode(path("a")), static_cast<std::filesystem::perms>(0777 & ~mask));
  EXPECT_EQ(mode(folder + "/agent-log.json"), static_cast<std::filesystem::perms>(0666 & ~mask));
  // A time before 1970 is accepted and still goes to the front, ahead of the entry with the far
  // later time.
  ASSERT_TRUE(append_log(folder, {-5, "convert_pdf", 0, 0, ""}));
  EXPECT_TRUE(get("a/b/data/agent-log.json").starts_with("[\n  {\n    \"ts\": -5,\n"));
  EXPECT_NE(get("a/b/data/agent-log.json").find("\n  },\n  {\n    \"ts\": 1700000000,"), std::string::npos);
}

TEST_F(ActivityLogTest, KeepsTheTwentyNewest) {
  // These sizes lie just below the limit, at it and above it, the last being a log longer than the
  // program itself would leave.
  for (int held : {19, 20, 25}) {
    put_log(format_log(entries(held, 100)));
    ASSERT_TRUE(append_log(log_dir(), entry(7)));
    auto log = load_log(log_dir());
    ASSERT_EQ(log.size(), std::min(held + 1, 20)) << held;
    EXPECT_EQ(log.front(), entry(7));
    // At most 19 old entries stay beside the new one, so the last is number 19 of those held, with
    // time 100 + 19 - 1 = 118 in all three cases.
    EXPECT_EQ(log.back(), entry(100 + std::min(held, 19) - 1)) << held;
  }
}

TEST_F(ActivityLogTest, MalformedLogReadsAsEmptyAndIsReplaced) {
  const std::string good = R"({"ts":1,"tool":"t","files":1,"written":0,"out":"/o"})";
  // Each text breaks one rule: a missing member, a negative count, a time written with a fraction
  // or exponent even when its value is whole, a number one past its type's range, a wrong type, a
  // repeated known member, a wrong outer shape, or text cut short.
  const char* cases[] = {
      R"([{"ts":1,"tool":"t","files":1,"written":0}])",  // lacks "out"
      R"([{"ts":1,"tool":"t","files":-1,"written":0,"out":"/o"}])",
      R"([{"ts":1.5,"tool":"t","files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1.0,"tool":"t","files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1e3,"tool":"t","files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1,"tool":"t","files":4294967296,"written":0,"out":"/o"}])",
      R"([{"ts":9223372036854775808,"tool":"t","files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1,"tool":7,"files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1,"ts":1,"tool":"t","files":1,"written":0,"out":"/o"}])",
      R"([{"ts":1,"tool":"t","files":1,"written":0,"out":null}])",
      R"({"ts":1,"tool":"t","files":1,"written":0,"out":"/o"})",
      R"([[1,"t",1,0,"/o"]])",
      "[\n  {\n    \"ts\": 1,\n    \"tool\": \"t\",",  // caught half-written
      "",
  };
  for (const char* text : cases) {
    // A good log is loaded first from the same place, so that the empty result below must come
    // from the bad text and not from a path that was not read.
    put_log(std::string("[") + good + "]");
    ASSERT_EQ(load_log(log_dir()).size(), 1u);
    put_log(text);
    EXPECT_TRUE(load_log(log_dir()).empty()) << text;
    ASSERT_TRUE(append_log(log_dir(), entry(9)));
    EXPECT_EQ(load_log(log_dir()), std::vector<LogEntry>{entry(9)}) << text;
  }
}

TEST_F(ActivityLogTest, BoundaryNumbersAreRead) {
  // These are the lowest and highest values that fit a signed 64-bit time and an unsigned 32-bit
  // count. One more is rejected in the test above.
  put_log(R"([{"ts":-9223372036854775808,"tool":"t","files":4294967295,"written":0,"out":""},)"
          R"( {"ts":9223372036854775807,"tool":"t","files":0,"written":4294967295,"out":""}])");
  auto log = load_log(log_dir());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].ts, INT64_MIN);
  EXPECT_EQ(log[0].files, UINT32_MAX);
  EXPECT_EQ(log[1].ts, INT64_MAX);
}

TEST_F(ActivityLogTest, ExtraMembersAreReadAndDroppedOnTheNextWrite) {
  // The unknown member appears twice and the entry still loads, whereas a repeated "ts" makes a
  // log malformed.
  put_log(R"([{"ts":1,"tool":"t","files":1,"written":0,"out":"/o","note":"x","note":"y"}])");
  ASSERT_TRUE(append_log(log_dir(), entry(2)));
  EXPECT_EQ(load_log(log_dir()), (std::vector<LogEntry>{entry(2), {1, "t", 1, 0, "/o"}}));
  EXPECT_EQ(log_text().find("note"), std::string::npos);
}

TEST_F(ActivityLogTest, TextIsEscapedOnlyWhereJsonRequiresAndReadsBack) {
  const std::string out = "q\"b\\t\tn\nr\rf\fb\bc\x01\x1F/\xC3\xA9\xE2\x82\xAC";
  ASSERT_TRUE(append_log(log_dir(), entry(1, out)));
  EXPECT_NE(log_text().find(R"("out": "q\"b\\t\tn\nr\rf\fb\bc\u0001\u001f/)"
                            "\xC3\xA9\xE2\x82\xAC\"\n"),
            std::string::npos)
      << log_text();
  EXPECT_EQ(load_log(log_dir()).front().out, out);
}

TEST_F(ActivityLogTest, FolderTakenByAFileFailsWithTheSystemsWords) {
  put("data", "not a folder");
  auto r = append_log(log_dir(), entry(1));
  ASSERT_FALSE(r.has_value());
  // The number is the system's code for a file that already exists, since the folder's own name is
  // taken. Below, a parent in the path is a file, which gives code 20.
  EXPECT_NE(r.error().find("(os error 17)"), std::string::npos) << r.error();
  EXPECT_EQ(get("data"), "not a folder");

  put("plain", "x");
  auto below = append_log(path("plain/data"), entry(1));
  ASSERT_FALSE(below.has_value());
  EXPECT_NE(below.error().find("Not a directory (os error 20)"), std::string::npos) << below.error();
}

TEST_F(ActivityLogTest, UnwritableFolderLeavesTheOldLogWhole) {
  // Permission bits do not hold root back, so the append below would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  put_log(format_log(entries(3, 1)));
  // Without write permission the old log can be read but no file can be created beside it.
  // Permissions are restored before the log is compared, which also lets the scratch folder be
  // removed.
  std::filesystem::permissions(log_dir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_FALSE(append_log(log_dir(), entry(9)).has_value());
  std::filesystem::permissions(log_dir(), std::filesystem::perms::owner_all);
  EXPECT_EQ(load_log(log_dir()), entries(3, 1));
}

// Two processes appending at once must lose nothing: each one's entries that
// survive are its newest, with no gaps, and nothing but the log and its lock
// is left in the folder.
TEST_F(ActivityLogTest, TwoProcessesAppendingAtOnceLeaveAValidLog) {
  constexpr int kCalls = 100;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int failures = 0;
      // The count field carries the process number, 0 or 1, and the time carries the call number,
      // so each surviving entry can be traced to its writer. The child leaves through _exit, which
      // skips the test's teardown in the copied process.
      for (int i = 0; i < kCalls; ++i)
        failures += !append_log(log_dir(), {i, "convert_pdf", static_cast<std::uint32_t>(p), 0, "/o"}).has_value();
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto log = load_log(log_dir());
  ASSERT_EQ(log.size(), 20u);
  // Keyed by process, this holds the call number due next, starting at 99 and counting down as
  // entries are met. A gap in either sequence fails the comparison.
  std::map<std::uint32_t, std::int64_t> next_expected{{0, kCalls - 1}, {1, kCalls - 1}};
  for (const auto& e : log) {
    ASSERT_TRUE(next_expected.contains(e.files));
    EXPECT_EQ(e.ts, next_expected[e.files]--) << "process " << e.files;
  }
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(log_dir())) names.push_back(item.path().filename());
  // Directory iteration has no set order, so the names are sorted before being compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"agent-log.json", "agent-log.json.lock"}));
}

}  // namespace
}  // namespace pallix::agent_files
