// A temporary HOME for driving the built programs, with its agent data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "agent-files/app_paths.h"
#include "program_run.h"

namespace pallix::testing {

class CliFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so `pattern` holds the name of the folder it
    // created afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "pallix-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The temporary folder may be reached through a link, as on macOS. Resolving it here lets
    // tests compare their paths with the real ones the programs print.
    root_ = std::filesystem::canonical(pattern);
    home_ = root_ / "home";
    std::filesystem::create_directories(home_ / "Downloads");
    data_ = *agent_files::app_data_dir(home_.string());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  Finished agent(std::vector<std::string> args, const std::string& cwd = "") {
    return run_program({PALLIX_AGENT_EXE, std::move(args), home_.string(), cwd, ""}, next_io());
  }
  // Gives each run its own folder, io/0, io/1 and so on, so that a later run does not overwrite
  // the streams of an earlier one.
  std::filesystem::path next_io() { return root_ / "io" / std::to_string(runs_++); }

  std::string data_file(const std::string& name) const { return slurp(data_ / name); }
  void put(const std::filesystem::path& path, const std::string& text) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path root_, home_, data_;
  int runs_ = 0;
};

}  // namespace pallix::testing
