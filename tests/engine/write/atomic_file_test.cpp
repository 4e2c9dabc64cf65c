#include "write/atomic_file.h"

#include <algorithm>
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
    return [text](ByteSink& out) { return out.write(text); };
  }
  // The file now at `path`, as the one a write may replace.
  static WriteTarget replacing(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return {path.string(), ExistingFile{st.st_dev, st.st_ino, st.st_mode}};
  }
  static WriteTarget fresh(const fs::path& path) { return {path.string(), std::nullopt}; }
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
  std::vector<std::string> seen;
  auto written = write_atomically(fresh(target), [&](ByteSink& out) {
    seen = entries();
    return out.write("content");
  });
  ASSERT_TRUE(written) << written.error().message;
  ASSERT_EQ(seen.size(), 1u) << "nothing under the final name before the rename";
  EXPECT_TRUE(seen[0].starts_with(".report.xlsx.")) << seen[0];
  EXPECT_EQ(read(target), "content");
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
}

TEST_F(WriteAtomically, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path target = folder_ / "report.xlsx";
  put(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(write_atomically(replacing(target), writing("new")));
  EXPECT_EQ(read(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
}

TEST_F(WriteAtomically, ANewFileIsNotPrivateToItsOwner) {
  const fs::path target = folder_ / "report.xlsx";
  ASSERT_TRUE(write_atomically(fresh(target), writing("x")));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

// A failing writer, one that throws, and a disk that fails part-way (full
// after a few bytes, a flush or a close that fails) all leave the target as it
// was and no temporary behind.
TEST_F(WriteAtomically, AFailedWriteLeavesTheTargetUntouchedAndNoTemporary) {
  int writes = 0;
  OutputDisk full, unflushed, unclosed;
  // Takes a few bytes, then is full.
  full.write = [&, real = OutputDisk{}.write](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++writes >= 2) {
      errno = ENOSPC;
      return -1;
    }
    return real(fd, data, std::min<std::size_t>(size, 5));
  };
  unflushed.fsync = [](int) {
    errno = EIO;
    return -1;
  };
  unclosed.close = [real = OutputDisk{}.close](int fd) {
    real(fd);
    errno = EIO;
    return -1;
  };
  auto two_writes = [](ByteSink& out) -> std::expected<void, std::string> {
    if (auto w = out.write("first half "); !w) return w;
    return out.write("second half");
  };
  struct Case {
    std::string name;
    FileWriter writer;
    const OutputDisk* disk;
    std::string reason;
  };
  const OutputDisk real;
  const std::vector<Case> cases = {
      {"fails",
       [](ByteSink& out) -> std::expected<void, std::string> {
         (void)out.write("half");
         return std::unexpected(std::string("the library gave up"));
       },
       &real, "the library gave up"},
      {"throws",
       [](ByteSink& out) -> std::expected<void, std::string> {
         (void)out.write("half");
         throw std::runtime_error("boom");
       },
       &real, "boom"},
      // The writer's library swallows the error and says all went well.
      {"full disk",
       [&](ByteSink& out) -> std::expected<void, std::string> {
         (void)two_writes(out);
         return {};
       },
       &full, "No space left on device"},
      {"flush fails", two_writes, &unflushed, "cannot flush"},
      {"close fails", two_writes, &unclosed, "cannot finish"},
  };
  const fs::path target = folder_ / "report.xlsx";
  put(target, "previous");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto written = write_atomically(replacing(target), c.writer, *c.disk);
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().name_taken);
    EXPECT_NE(written.error().message.find(target.string()), std::string::npos) << written.error().message;
    EXPECT_NE(written.error().message.find(c.reason), std::string::npos) << written.error().message;
    EXPECT_EQ(read(target), "previous");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});
  }
}

// A file that appears under the name while the output is written, or one that
// takes the place of the file judged replaceable, is never replaced.
TEST_F(WriteAtomically, AFileThatAppearsMeanwhileIsKept) {
  const fs::path target = folder_ / "report.xlsx";
  auto intruding = [&](ByteSink& out) {
    put(target, "the user's");
    return out.write("ours");
  };
  auto onto_free_name = write_atomically(fresh(target), intruding);
  ASSERT_FALSE(onto_free_name);
  EXPECT_TRUE(onto_free_name.error().name_taken);
  EXPECT_EQ(read(target), "the user's");
  EXPECT_EQ(entries(), std::vector<std::string>{"report.xlsx"});

  const WriteTarget earlier = replacing(target);
  // The judged file is moved aside, not deleted: a deleted file's inode may be
  // handed straight to the file that takes its name.
  fs::rename(target, folder_ / "judged");
  put(folder_ / "other", "swapped in");
  fs::rename(folder_ / "other", target);
  auto over_another = write_atomically(earlier, writing("ours"));
  ASSERT_FALSE(over_another);
  EXPECT_TRUE(over_another.error().name_taken);
  EXPECT_EQ(read(target), "swapped in");
  EXPECT_EQ(entries(), (std::vector<std::string>{"judged", "report.xlsx"}));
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
    auto written = write_atomically(fresh(target), [&](ByteSink&) -> std::expected<void, std::string> {
      called = true;
      return {};
    });
    ASSERT_FALSE(written);
    EXPECT_FALSE(called);
    EXPECT_NE(written.error().message.find("cannot create a file in"), std::string::npos) << written.error().message;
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
    auto written = write_atomically(fresh(locked / "report.xlsx"), writing("x"));
    return !written && written.error().message.find("Permission denied") != std::string::npos;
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
  auto written = write_atomically(fresh(target), writing("x"));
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
  auto written = write_atomically(fresh(target), writing("x"));
  ASSERT_TRUE(written) << written.error().message;
  EXPECT_EQ(read(target), "x");
}

TEST(WriteAtomicallyPath, APathWithoutAFileNameIsRefused) {
  auto written =
      write_atomically({"/tmp/", std::nullopt}, [](ByteSink&) -> std::expected<void, std::string> { return {}; });
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().message.find("does not name a file"), std::string::npos);
}

}  // namespace
}  // namespace pallix::engine
