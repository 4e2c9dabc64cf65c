#include "write/atomic_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;

class WriteAtomically : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("pallix-atomic-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static FileWriter writing(const std::string& text) {
    return [text](const std::string& temp) -> std::expected<void, std::string> {
      put(temp, text);
      return {};
    };
  }
  // Everything in the folder: what a failed write must not leave behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(WriteAtomically, WritesThroughAHiddenTemporaryInTheSameFolder) {
  const fs::path target = folder_ / "report.xlsx";
  std::string seen;
  auto written = write_atomically(target.string(), [&](const std::string& temp) -> std::expected<void, std::string> {
    seen = temp;
    EXPECT_FALSE(fs::exists(target)) << "nothing under the final name before the rename";
    put(temp, "content");
    return {};
  });
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(fs::path(seen).parent_path(), folder_);
  EXPECT_TRUE(fs::path(seen).filename().string().starts_with(".report.xlsx."));
  EXPECT_EQ(read(target), "content");
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
}

TEST_F(WriteAtomically, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path target = folder_ / "report.xlsx";
  put(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(write_atomically(target.string(), writing("new")));
  EXPECT_EQ(read(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
}

TEST_F(WriteAtomically, ANewFileIsNotPrivateToItsOwner) {
  const fs::path target = folder_ / "report.xlsx";
  ASSERT_TRUE(write_atomically(target.string(), writing("x")));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

// A failing writer, one that throws, and one that removes its own output all
// leave the target as it was and no temporary behind.
TEST_F(WriteAtomically, AFailedWriteLeavesTheTargetUntouchedAndNoTemporary) {
  const std::vector<std::pair<std::string, FileWriter>> writers = {
      {"fails",
       [](const std::string& temp) -> std::expected<void, std::string> {
         put(temp, "half");
         return std::unexpected(std::string("disk full"));
       }},
      {"throws",
       [](const std::string& temp) -> std::expected<void, std::string> {
         put(temp, "half");
         throw std::runtime_error("boom");
       }},
      {"removes its file",
       [](const std::string& temp) -> std::expected<void, std::string> {
         fs::remove(temp);
         return {};
       }},
  };
  const fs::path target = folder_ / "report.xlsx";
  put(target, "previous");
  for (const auto& [name, writer] : writers) {
    SCOPED_TRACE(name);
    auto written = write_atomically(target.string(), writer);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find(target.string()), std::string::npos) << written.error();
    EXPECT_EQ(read(target), "previous");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
  }
  auto failed = write_atomically(target.string(), writers[0].second);
  EXPECT_NE(failed.error().find("disk full"), std::string::npos) << "the writer's reason is passed on";
}

TEST_F(WriteAtomically, AFolderThatCannotTakeFilesIsReported) {
  put(folder_ / "plain-file", "x");
  const std::vector<fs::path> targets = {
      folder_ / "missing" / "report.xlsx",     // no such folder
      folder_ / "plain-file" / "report.xlsx",  // not a folder
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    bool called = false;
    auto written = write_atomically(target.string(), [&](const std::string&) -> std::expected<void, std::string> {
      called = true;
      return {};
    });
    ASSERT_FALSE(written);
    EXPECT_FALSE(called);
    EXPECT_NE(written.error().find("cannot create a file in"), std::string::npos) << written.error();
  }
}

// Permissions do not bind the superuser, so as root the write runs in a child
// that has given up its privileges.
TEST_F(WriteAtomically, AFolderWithoutWritePermissionIsReported) {
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  ::chmod(folder_.c_str(), 0755);
  ::chmod(locked.c_str(), 0555);
  auto attempt = [&] {
    auto written = write_atomically((locked / "report.xlsx").string(), writing("x"));
    return !written && written.error().find("Permission denied") != std::string::npos;
  };
  bool reported = false;
  if (::geteuid() != 0) {
    reported = attempt();
  } else {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(dropped && attempt() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    reported = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ::chmod(locked.c_str(), 0755);
  EXPECT_TRUE(reported);
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(WriteAtomically, TargetThatIsAFolderFailsWithoutTouchingIt) {
  const fs::path target = folder_ / "report.xlsx";
  fs::create_directory(target);
  put(target / "inside", "kept");
  auto written = write_atomically(target.string(), writing("x"));
  ASSERT_FALSE(written);
  EXPECT_EQ(read(target / "inside"), "kept");
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
}

TEST_F(WriteAtomically, ANameAtTheFileSystemLimitStillGetsATemporary) {
  // 251 bytes of name plus ".xlsx" does not leave room for a prefix and a suffix.
  std::string name;
  while (name.size() < 245) name += "\xC3\xA9";  // é: a cut must not split it
  name += ".xlsx";
  ASSERT_LE(name.size(), 255u);
  const fs::path target = folder_ / name;
  auto written = write_atomically(target.string(), writing("x"));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(read(target), "x");
}

TEST(WriteAtomicallyPath, APathWithoutAFileNameIsRefused) {
  auto written = write_atomically("/tmp/", [](const std::string&) -> std::expected<void, std::string> { return {}; });
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("does not name a file"), std::string::npos);
}

}  // namespace
}  // namespace pallix::engine
