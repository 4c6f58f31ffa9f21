#pragma once
// A fresh temporary folder that is the working directory while it lives: the
// program opens its files by relative paths, so tests lay them out here.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class working_folder {
 public:
  working_folder() {
    char pattern[] = "/tmp/frostmarrow-test-XXXXXX";
    path_ = ::mkdtemp(pattern) ? pattern : std::filesystem::temp_directory_path().string();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~working_folder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  working_folder(const working_folder&) = delete;
  working_folder& operator=(const working_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file below the folder, making its folders.
  void write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
