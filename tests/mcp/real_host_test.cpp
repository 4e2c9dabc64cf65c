/*
 * Tests RealHost against real folders, links and open descriptors. The fixture builds a temporary
 * tree, points HOME into it and creates a host on its data folder; the tests then change settings,
 * grants, links or HOME and question that same host again, which shows that its answers are not
 * frozen at construction. Grants travel as a JSON file of bookmarks, and the folders reach opens
 * from it stay held until a later call or the host's end. HOME and the descriptor table belong to
 * the whole process, so these tests must not share it with others running at the same time.
 */
#include "real_host.h"

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "agent-files/activity_log.h"
#include "bookmarks/bookmark.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// Counts the entries of the process's own descriptor folder, leaving out names that start with a
// dot. With 0, 1 and 2 open, the listing shows four numbers, one of them opened by opendir itself,
// and the result is 3.
int open_descriptor_count() {
  int count = 0;
  DIR* dir = ::opendir("/proc/self/fd");
  while (dirent* e = ::readdir(dir)) count += e->d_name[0] != '.';
  ::closedir(dir);
  return count - 1;  // the listing's own descriptor
}

// A temporary HOME with Downloads, an agent data folder, a folder the user may
// grant and one outside everything.
class RealHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "realhost-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards pattern holds the name of the folder it
    // made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Resolves links in the temporary folder's own path, so that the links a test meets are those
    // it created itself.
    root_ = fs::canonical(pattern);
    home_ = root_ / "home";
    downloads_ = home_ / "Downloads";
    data_ = root_ / "data";
    granted_ = root_ / "Statements";
    outside_ = root_ / "Private";
    for (const auto& d : {downloads_, data_, granted_, outside_}) fs::create_directories(d);
    // Copied into a string because the setenv below may invalidate the pointer from getenv. If
    // HOME was unset, saved_home_ stays empty and TearDown unsets it again.
    if (const char* old = std::getenv("HOME")) saved_home_ = old;
    ::setenv("HOME", home_.c_str(), 1);
    host_.emplace(data_.string(), "");
  }
  void TearDown() override {
    // Destroyed first, so the folders it holds are released before they are deleted.
    host_.reset();
    if (saved_home_) ::setenv("HOME", saved_home_->c_str(), 1);
    else ::unsetenv("HOME");
    fs::remove_all(root_);
  }

  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call reads it. An existing file is replaced, not extended.
  void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // Grants folders as the settings program would record them.
  void grant(const std::vector<fs::path>& folders) {
    std::string text = "[";
    for (const auto& folder : folders) {
      auto bookmark = bookmarks::Bookmark::make(folder.string());
      // A failure here leaves just this helper, before the file is written; the calling test
      // carries on.
      ASSERT_TRUE(bookmark.has_value());
      // The text starts as a lone bracket of length 1, so the first entry gets no comma and later
      // ones do.
      if (text.size() > 1) text += ",";
      // The path goes in unescaped, so folder names used here must not contain quotes or
      // backslashes.
      text += R"({"path":")" + folder.string() + R"(","bookmark":")" + bookmark->to_base64() + "\"}";
    }
    write(data_ / "agent-folders.json", text + "]");
  }

  bool reaches(const Paths& paths) { return host_->reach(paths).has_value(); }

  fs::path root_, home_, downloads_, data_, granted_, outside_;
  std::optional<std::string> saved_home_;
  // Optional so that SetUp can build it after HOME is set, and a test can destroy it early to see
  // what it releases.
  std::optional<RealHost> host_;
};

TEST_F(RealHostTest, SwitchOnReadsTheSettingsAfreshEachTime) {
  EXPECT_FALSE(host_->switch_on());
  write(data_ / "agent.json", R"({"enabled":true})");
  EXPECT_TRUE(host_->switch_on());
  // The closing brace is missing: settings that do not parse count as off, even though the
  // previous read said on.
  write(data_ / "agent.json", R"({"enabled":true)");
  EXPECT_FALSE(host_->switch_on());
}

TEST_F(RealHostTest, DownloadsIsAlwaysReachableAndNothingElseWithoutGrants) {
  // Neither path exists yet. Reach judges where a path lies, so an output still to be created
  // passes.
  EXPECT_TRUE(reaches({(downloads_ / "a.pdf").string(), (downloads_ / "new/out").string()}));
  EXPECT_TRUE(reaches({downloads_.string() + "/"}));
  EXPECT_TRUE(reaches({}));
  // One path outside refuses the whole list, and the message names that path rather than the first
  // one.
  auto refused = host_->reach({(downloads_ / "a.pdf").string(), (granted_ / "a.pdf").string()});
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().starts_with("Pallix cannot reach " + (granted_ / "a.pdf").string() + ". On the Mac"));
}

TEST_F(RealHostTest, ContainerHomeCountsAsTheUsersHome) {
  ::setenv("HOME", (home_ / "Library/Containers/app.pallix.Pallix/Data").c_str(), 1);
  // The Downloads meant is the one directly under home_, so everything from Library/Containers on
  // must be dropped from HOME.
  EXPECT_TRUE(reaches({(downloads_ / "a.pdf").string()}));
  // Without a usable HOME only granted folders can be reached.
  grant({granted_});
  // The null entry stands for an unset HOME; the other is set but is not valid UTF-8. Both take
  // effect on a host that already exists, so HOME has to be consulted after construction.
  for (const char* home : {static_cast<const char*>(nullptr), "/home/\xFF"}) {
    if (home) ::setenv("HOME", home, 1);
    else ::unsetenv("HOME");
    EXPECT_FALSE(reaches({(downloads_ / "a.pdf").string()}));
    // Byte for byte this lies in the Downloads of the second HOME, yet such a HOME must not yield
    // an allowed folder.
    EXPECT_FALSE(reaches({"/home/\xFF/Downloads/a.pdf"}));
    EXPECT_TRUE(reaches({(granted_ / "a.pdf").string()}));
  }
}

TEST_F(RealHostTest, GrantedFolderIsReachableWhileItsBookmarkHolds) {
  grant({granted_});
  EXPECT_TRUE(reaches({(granted_ / "q1.pdf").string(), (granted_ / "out").string()}));
  // Two paths were asked about but one access is held: the count follows the grants, not the
  // paths.
  EXPECT_EQ(host_->held_access_count(), 1u);

  // Replaced by another folder of the same name: stale, so no longer granted.
  fs::rename(granted_, root_ / "old");
  // The path is the same as before, but the directory is not the one the bookmark was made from.
  fs::create_directory(granted_);
  EXPECT_FALSE(reaches({(granted_ / "q1.pdf").string()}));
  EXPECT_EQ(host_->held_access_count(), 0u);
}

TEST_F(RealHostTest, TheBookmarkNotTheStoredPathDecidesTheRoot) {
  auto bookmark = bookmarks::Bookmark::make(granted_.string());
  ASSERT_TRUE(bookmark.has_value());
  // Path and bookmark disagree on purpose: the entry names outside_ while its bookmark was made
  // from granted_.
  write(data_ / "agent-folders.json",
        R"([{"path":")" + outside_.string() + R"(","bookmark":")" + bookmark->to_base64() + "\"}]");
  EXPECT_TRUE(reaches({(granted_ / "a.pdf").string()}));
  EXPECT_FALSE(reaches({(outside_ / "a.pdf").string()}));
}

TEST_F(RealHostTest, BadGrantsFallBackToDownloadsSilently) {
  const std::string in_downloads = (downloads_ / "a.pdf").string();
  const std::string in_granted = (granted_ / "a.pdf").string();
  const std::string cases[] = {
      R"([{"path":"/x","bookmark":"not base64!"}])",
      R"([{"path":"/x","bookmark":"QUJD"}])",  // valid base64, not a bookmark
      R"([{"path":"/x"}])",
      "[{\"path\":\"/x\",\"bookmark\":\"",  // caught half-written
  };
  // The same host reads each text in turn, so a bad list must neither disturb Downloads nor leave
  // an access held.
  for (const auto& text : cases) {
    write(data_ / "agent-folders.json", text);
    EXPECT_TRUE(reaches({in_downloads})) << text;
    EXPECT_FALSE(reaches({in_granted})) << text;
    EXPECT_EQ(host_->held_access_count(), 0u);
  }
}

TEST_F(RealHostTest, EachCallEndsThePreviousAccessesBeforeStartingItsOwn) {
  grant({granted_, granted_});  // the same folder twice: both held, same result
  // Taken before the first reach, so the baseline includes no granted folder.
  const int before = open_descriptor_count();
  EXPECT_TRUE(reaches({(granted_ / "a.pdf").string()}));
  EXPECT_EQ(host_->held_access_count(), 2u);
  EXPECT_EQ(open_descriptor_count(), before + 2);
  EXPECT_TRUE(reaches({(downloads_ / "a.pdf").string()}));  // granted folders are opened on every call
  // Still two more than the baseline, not four: the second call released the first call's pair
  // before opening its own.
  EXPECT_EQ(open_descriptor_count(), before + 2);
  // With no grants file the next call has nothing to open, so it just gives up the two it
  // inherited.
  fs::remove(data_ / "agent-folders.json");
  EXPECT_TRUE(reaches({(downloads_ / "a.pdf").string()}));
  EXPECT_EQ(open_descriptor_count(), before);

  grant({granted_});
  // Even an empty list of paths opens the granted folder.
  EXPECT_TRUE(reaches({}));
  EXPECT_EQ(open_descriptor_count(), before + 1);
  host_.reset();  // the server's end closes what is still held
  EXPECT_EQ(open_descriptor_count(), before);
}

// On Linux nothing else stops a link inside an allowed folder from leading the
// engine elsewhere, so reach follows links before it agrees.
TEST_F(RealHostTest, SymbolicLinksOutOfAllowedFoldersAreRefused) {
  grant({granted_});
  fs::create_directory_symlink(outside_, downloads_ / "escape");
  fs::create_symlink(outside_ / "secret.pdf", granted_ / "secret.pdf");
  // The target does not exist, so it cannot simply be resolved; it is refused because it would
  // lead outside the allowed folders.
  fs::create_symlink(root_ / "nowhere", downloads_ / "dangling");
  fs::create_directory_symlink(granted_, downloads_ / "to-granted");
  fs::create_directory_symlink(downloads_, outside_ / "to-downloads");
  write(outside_ / "secret.pdf", "x");

  struct Case {
    fs::path path;
    bool reachable;
  };
  const Case cases[] = {
      {downloads_ / "escape/secret.pdf", false},
      {downloads_ / "escape/new-folder/out", false},
      {granted_ / "secret.pdf", false},
      {downloads_ / "dangling", false},
      {downloads_ / "dangling/out", false},
      {downloads_ / "to-granted/a.pdf", true},   // a link from one allowed place to another
      {outside_ / "to-downloads/a.pdf", false},  // the lexical rule refuses it first
  };
  for (const auto& c : cases) {
    auto r = host_->reach({c.path.string()});
    EXPECT_EQ(r.has_value(), c.reachable) << c.path;
    // The message repeats the path as it was asked for, not the place the link led to.
    if (!r) {
      EXPECT_TRUE(r.error().starts_with("Pallix cannot reach " + c.path.string() + ". ")) << r.error();
    }
  }
}

// What a tool's input must be is asked of the file system as it is, links followed.
TEST_F(RealHostTest, ExistsFollowsLinksAndTellsFilesFromFolders) {
  write(downloads_ / "a.pdf", "%PDF");
  fs::create_directory(downloads_ / "sub");
  fs::create_symlink(downloads_ / "a.pdf", downloads_ / "link.pdf");
  fs::create_symlink(downloads_ / "gone.pdf", downloads_ / "dangling.pdf");

  struct Case {
    std::string path;
    bool file;
    bool folder;
  };
  const std::string d = downloads_.string();
  const Case cases[] = {
      {d + "/a.pdf", true, false},
      {d + "/link.pdf", true, false},
      {d + "/sub", false, true},
      {d + "/sub/", false, true},
      {d + "/missing.pdf", false, false},
      {d + "/dangling.pdf", false, false},
      // The system would read a path only up to a NUL, i.e. as some other path.
      {d + "/a.pdf" + std::string(1, '\0') + ".txt", false, false},
      {d + std::string(1, '\0') + "/sub", false, false},
  };
  for (const auto& c : cases) {
    // Each path is asked about as both kinds, so a folder must fail as a file and a file as a
    // folder.
    EXPECT_EQ(host_->exists(c.path, protocol::PathKind::file), c.file) << c.path;
    EXPECT_EQ(host_->exists(c.path, protocol::PathKind::folder), c.folder) << c.path;
  }
}

TEST_F(RealHostTest, DownloadsReachedThroughALinkedHomeStillCounts) {
  fs::create_directory_symlink(home_, root_ / "linked-home");
  ::setenv("HOME", (root_ / "linked-home").c_str(), 1);
  // The allowed folder and the requested path both pass through the link, so they must still match
  // once links are followed.
  EXPECT_TRUE(reaches({(root_ / "linked-home/Downloads/a.pdf").string()}));
}

TEST_F(RealHostTest, RecordAppendsAndReportsAFailedWriteOnStandardError) {
  host_->record({5, "convert_pdf", 1, 1, "/o"});
  EXPECT_EQ(agent_files::load_log(data_.string()).size(), 1u);

  // The host is built while its data path is still free; the plain file put there next keeps it
  // from being a folder. Error 17 is EEXIST on Linux.
  RealHost blocked((root_ / "file-not-folder").string(), "");
  write(root_ / "file-not-folder", "x");
  ::testing::internal::CaptureStderr();
  blocked.record({5, "convert_pdf", 1, 1, "/o"});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("pallix-mcp: ")) << err;
  EXPECT_TRUE(err.ends_with("(os error 17)\n")) << err;
  // Together with the check on the ending, this proves the report is a single line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(RealHostTest, NowIsTheWallClockInWholeSeconds) {
  // Read before the host's clock, so the margin of two seconds covers a second that turns over in
  // between.
  const auto expected =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(host_->now()), static_cast<double>(expected), 2.0);
}

TEST_F(RealHostTest, RunEngineUsesTheEnginePathGivenAtStart) {
  auto r = host_->run_engine({});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "Pallix's conversion engine is missing: nothing at ");
  // Found from the test binary's own location, so the working directory does not matter.
  const auto fake = fs::read_symlink("/proc/self/exe").parent_path() / "fake_engine" / "pallix-fake-engine";
  RealHost with_engine(data_.string(), fake.string());
  auto ran = with_engine.run_engine({"out", "{}\\n", "exit", "1"});
  // An engine that ran and exited with 1 is still a value carrying its lines and exit code; the
  // error above is for one that could not be found.
  ASSERT_TRUE(ran.has_value());
  EXPECT_EQ(ran->lines, Paths{"{}"});
  EXPECT_EQ(ran->exit_code, 1);
}

}  // namespace
}  // namespace pallix::mcp
