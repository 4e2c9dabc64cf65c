/*
 * Exercises bookmarks against real files: a path is made into a bookmark, which is stored as text,
 * resolved back to a path and then opened as a guarded descriptor. The failures are set up by
 * renaming, replacing, removing or locking the item between two stages. The moment matters: a
 * folder replaced before resolve is reported as stale, one replaced after it is refused at
 * opening. One test follows descriptors through moves and scope ends to show when each is closed.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bookmarks/bookmark.h"

namespace pallix::bookmarks {
namespace {

namespace fs = std::filesystem;

// F_GETFD fails on a closed descriptor. The system hands out closed numbers again, so the answer
// is about the expected item only if nothing was opened in between.
bool is_open(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) != -1; }

class BookmarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bookmarks-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    folder_ = root_ / "granted";
    fs::create_directory(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  Bookmark made(const fs::path& p) {
    auto b = Bookmark::make(p.string());
    EXPECT_TRUE(b.has_value()) << (b ? "" : b.error());
    // After a failure the test goes on with an empty bookmark, which resolve refuses, instead of
    // touching a missing value.
    return b.value_or(Bookmark{});
  }

  fs::path root_;
  fs::path folder_;
};

TEST_F(BookmarkTest, MadeBookmarkResolvesToItsFolderAndOpensIt) {
  auto stored = made(folder_).to_base64();
  auto bookmark = Bookmark::from_base64(stored);
  ASSERT_TRUE(bookmark.has_value());
  auto resolved = bookmark->resolve();
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->path, folder_.string());
  EXPECT_FALSE(resolved->stale);
  auto access = resolved->access_retained();
  ASSERT_TRUE(access.has_value());
  const int fd = access->access().fd;
  EXPECT_TRUE(is_open(fd));
  // Close-on-exec keeps the descriptor from passing to a program started by exec.
  EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
}

TEST_F(BookmarkTest, FileIsHandledLikeAFolder) {
  std::ofstream(folder_ / "a.pdf") << "x";
  auto resolved = made(folder_ / "a.pdf").resolve();
  ASSERT_TRUE(resolved.has_value());
  EXPECT_TRUE(resolved->access_retained().has_value());
}

TEST_F(BookmarkTest, FolderReplacedUnderTheSameNameIsStaleAndNeverOpened) {
  auto bookmark = made(folder_);
  // Moving the old folder keeps it in existence, so the new one cannot be given the same inode
  // number.
  fs::rename(folder_, root_ / "moved");
  fs::create_directory(folder_);
  auto resolved = bookmark.resolve();
  ASSERT_TRUE(resolved.has_value());
  EXPECT_TRUE(resolved->stale);
  auto access = resolved->access_retained();
  ASSERT_FALSE(access.has_value());
  EXPECT_EQ(access.error(), Error(Stale{}));
}

TEST_F(BookmarkTest, ItemSwappedAfterResolvingIsRefused) {
  auto resolved = made(folder_).resolve();
  ASSERT_TRUE(resolved.has_value());
  fs::rename(folder_, root_ / "moved");
  fs::create_directory(folder_);
  auto access = resolved->access_retained();
  ASSERT_FALSE(access.has_value());
  EXPECT_EQ(access.error(), Error(AccessRefused{}));
}

TEST_F(BookmarkTest, UnopenableItemIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens everything";
  auto resolved = made(folder_).resolve();
  ASSERT_TRUE(resolved.has_value());
  fs::permissions(folder_, fs::perms::none);
  auto access = resolved->access_retained();
  // Given back before the ASSERT lines, which leave the test at once on failure, so that TearDown
  // finds a folder it can list.
  fs::permissions(folder_, fs::perms::owner_all);
  ASSERT_FALSE(access.has_value());
  EXPECT_EQ(access.error(), Error(AccessRefused{}));
}

TEST_F(BookmarkTest, ResolveFailuresCarryWords) {
  auto real = made(folder_).bytes();
  // The first 21 bytes of a real bookmark are what stands before its path. Alone they make the "no
  // path" case; with 'a' added they carry a path that does not start at the root.
  std::vector<std::uint8_t> header(real.begin(), real.begin() + 21);
  std::vector<std::uint8_t> bad_magic = real;
  bad_magic[0] = 'Q';
  std::vector<std::uint8_t> relative = header;
  relative.push_back('a');

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string words;
  };
  const Case cases[] = {
      {"empty", {}, "the data is not a bookmark this system can read"},
      {"truncated", {real.begin(), real.begin() + 12}, "the data is not a bookmark this system can read"},
      {"bad magic", bad_magic, "the data is not a bookmark this system can read"},
      {"relative path", relative, "the data is not a bookmark this system can read"},
      {"no path", header, "resolved to something that is not a folder"},
  };
  for (const auto& c : cases) {
    auto resolved = Bookmark(c.bytes).resolve();
    ASSERT_FALSE(resolved.has_value()) << c.name;
    EXPECT_EQ(resolved.error(), Error(ResolveFailed{c.words})) << c.name;
  }

  // The bytes are still well formed and only their target is gone, so the words are those of the
  // system error.
  fs::remove(folder_);
  auto gone = Bookmark(real).resolve();
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error(), Error(ResolveFailed{"No such file or directory"}));
}

TEST_F(BookmarkTest, EveryAccessEndsExactlyOnce) {
  int first_fd = -1, second_fd = -1;
  {
    // optional lets a guard be filled in the inner block, outlive it, and be ended early with
    // reset.
    std::optional<RetainedAccess> first, second;
    {
      auto resolved = made(folder_).resolve();
      ASSERT_TRUE(resolved.has_value());
      first.emplace(std::move(resolved->access_retained().value()));
      second.emplace(std::move(resolved->access_retained().value()));
    }  // the Resolved goes first; the accesses stay
    // Kept as plain numbers because they are checked after their guards are gone.
    first_fd = first->access().fd;
    second_fd = second->access().fd;
    EXPECT_NE(first_fd, second_fd);
    EXPECT_TRUE(is_open(first_fd));

    RetainedAccess moved = std::move(*first);
    EXPECT_EQ(first->access().fd, -1);
    first.reset();  // a moved-from guard ends nothing
    EXPECT_TRUE(is_open(first_fd));

    moved = std::move(*second);  // taking over ends the access held before
    EXPECT_FALSE(is_open(first_fd));
    EXPECT_TRUE(is_open(second_fd));
  }
  // Leaving the block destroyed moved, which held the second access; the guard in second had
  // already been emptied by the move.
  EXPECT_FALSE(is_open(second_fd));
}

TEST_F(BookmarkTest, MakeNeedsAnExistingAbsolutePath) {
  EXPECT_FALSE(Bookmark::make("relative/folder").has_value());
  auto missing = Bookmark::make((root_ / "nothing").string());
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST(Describe, NamesEachKind) {
  EXPECT_EQ(describe(ResolveFailed{"gone"}), "the bookmark cannot be resolved: gone");
  EXPECT_NE(describe(Stale{}), describe(AccessRefused{}));
}

}  // namespace
}  // namespace pallix::bookmarks
