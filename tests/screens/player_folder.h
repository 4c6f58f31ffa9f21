/*
 * Redirects the player's folders through the environment and resets the profile, score and
 * settings globals, which tests in one process share. A derived fixture calls this SetUp first and
 * init_profiles_folder() after it, so that the folder is looked up under the new variables. Tests
 * then plant raw bytes with put() and check what the game wrote with read() and exists().
 */
#pragma once
// A private home for the player's files: HOME and XDG_DATA_HOME point into a
// fresh temporary folder, so no test touches the runner's own files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/working_folder.h"
#include "engine/settings_values.h"
#include "screens/best_times.h"
#include "screens/profile_files.h"

namespace testing_support {

// Binary mode keeps line ends and zero bytes as they are. A missing file gives an empty string,
// just as an empty file does; exists() tells them apart.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below a folder, as paths relative to it.
inline std::vector<std::string> files_below(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code a missing root ends the loop and gives an empty list instead of an
  // exception.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (!it->is_directory()) out.push_back(std::filesystem::relative(it->path(), root).string());
  // Directory order is unspecified; sorting lets a test compare the whole list.
  std::sort(out.begin(), out.end());
  return out;
}

class player_folder_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the home folder is made here. The data folder stays absent until put() or the tested
    // code creates it.
    std::filesystem::create_directories(home());
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_DATA_HOME", data_home().c_str(), 1);
    profile_names.clear();
    current_profile = -1;
    profiles_dir.clear();
    player_files_writable = false;
    score_list.clear();
    screen_width = 1024;
    screen_height = 768;
    fullscreen = 0;
    sound_volume = music_volume = 1.0f;
  }

  std::filesystem::path home() const { return work.path() / "home"; }
  std::filesystem::path data_home() const { return work.path() / "data"; }
  std::filesystem::path folder() const { return data_home() / "Quorvale"; }
  std::string read(const std::string& name) const { return slurp(folder() / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder() / name); }
  void put(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << bytes;
  }

  working_folder work;
};

}  // namespace testing_support
