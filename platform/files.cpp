/*
 * Does the program's file work on the host, mapping backslashes to slashes first so callers pass
 * program paths unchanged. File-system failures come back as null, false or a short or empty
 * result. Replacing and moving aside both rest on renames, so a file's old content is not lost
 * halfway.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string host_path(const std::string& program_path) {
  std::string out = program_path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::FILE* open_file(const std::string& program_path, const char* mode) {
  std::string path = host_path(program_path);
  struct stat st;
  // Only regular files: a folder or a device under a data name is "no file".
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  // A missing path fails stat and still gets here, so write modes can create the file.
  return std::fopen(path.c_str(), mode);
}

std::string app_data_folder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share";
  return "";  // never the working folder: the player's files stay out of the game's own
}

bool replace_file(const std::string& program_path, const std::string& data) {
  std::string path = host_path(program_path);
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  // Beside the target, so that the rename stays within one file system.
  std::string temp = path + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // The call stands before ok so that flush, sync and close run even after a failed write.
  ok = std::fflush(f) == 0 && ok;
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

namespace {
// rename() without replacing; where the file system cannot say "not if it
// exists", a hard link does the same.
bool rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two mean the flag or the call is unsupported. Other errors, EEXIST among them, stay in
  // errno for move_aside.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link() also fails with EEXIST on a taken name, so the caller's test works for both ways.
  return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}
}  // namespace

std::string move_aside(const std::string& program_path, const std::string& tag) {
  const std::string from = host_path(program_path);
  for (int n = 1; n < 1000; ++n) {
    const std::string suffix = "." + tag + "-" + std::to_string(n);
    // With tag "bad", "a.dat" becomes "a.dat.bad-1", or "a.dat.bad-2" if that is taken. The result
    // keeps the caller's own path style.
    if (rename_no_replace(from, from + suffix)) return program_path + suffix;
    // Only a taken name is worth another number; after 999 of them it gives up.
    if (errno != EEXIST) return {};
  }
  return {};
}

bool create_folder(const std::string& program_path) {
  std::error_code ec;
  std::filesystem::path p(host_path(program_path));
  std::filesystem::create_directories(p, ec);
  // Asks for the end state, since create_directories returns false for a folder that already
  // exists.
  return std::filesystem::is_directory(p, ec);
}

bool create_private_folder(const std::string& program_path) {
  std::error_code ec;
  std::filesystem::path p(host_path(program_path));
  // Parents get the default mode; only the last folder is made 0700.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  ::mkdir(p.c_str(), 0700);  // an existing folder keeps its mode
  return std::filesystem::is_directory(p, ec);
}

bool delete_file(const std::string& program_path) {
  return ::unlink(host_path(program_path).c_str()) == 0;
}

bool file_exists(const std::string& program_path) {
  struct stat st;
  return stat(host_path(program_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
bool matches(const std::string& name, const std::string& pattern) {
  auto star = pattern.find('*');
  if (star == std::string::npos) return name == pattern;
  std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  // The length test keeps head and tail from overlapping: "a*a" does not match "a", as 1 < 2.
  return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
         name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::vector<std::string> list_files(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec, which ends the loop at once with an empty list.
  for (auto it = std::filesystem::directory_iterator(host_path(folder), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (matches(name, pattern)) names.push_back(name);
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
