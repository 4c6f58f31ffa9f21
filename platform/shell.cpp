#include "platform/shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace platform {
namespace {

std::vector<pid_t> children;

// Collects children that have ended; never waits for one that still runs, so
// the program can exit while a browser is open.
void reap_children() {
  children.erase(std::remove_if(children.begin(), children.end(),
                                [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                 children.end());
}

// Runs argv[0] with its arguments as they are: no shell, no word splitting.
// search: look argv[0] up on PATH (for a desktop tool such as xdg-open).
void spawn(const std::vector<std::string>& args, bool search) {
  reap_children();
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = search ? posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                  : posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc == 0) children.push_back(pid);
}

bool ends_with_nocase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

bool starts_with_nocase(const std::string& s, const std::string& head) {
  if (s.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != head[i]) return false;
  return true;
}

// A shortcut is data anyone can edit: only a web page is opened from it, never a
// local file or another handler's scheme.
bool is_web_address(const std::string& url) {
  return starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://");
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

class desktop_shell : public shell_system {
 public:
  void open_document(const std::string& program_path) override {
    if (!file_exists(program_path)) return;
    std::string target = host_path(program_path);
    if (ends_with_nocase(target, ".url")) {
      target = read_url_shortcut(program_path);
      if (!is_web_address(target)) return;
    } else if (target[0] != '/') {
      target = "./" + target;
    }
    // xdg-open takes options before its one argument; a target that looks like
    // one is not passed on.
    if (target[0] == '-') return;
    spawn({"xdg-open", target}, true);
  }

  void start_program(const std::string& program_path) override {
    std::string path = host_path(program_path);
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0)
      return;
    // A bare name would otherwise be looked up on PATH.
    if (path.find('/') == std::string::npos) path = "./" + path;
    spawn({path}, false);
  }
};

shell_system* installed = nullptr;

}  // namespace

shell_system& shell() {
  static desktop_shell real;
  return installed ? *installed : real;
}

void set_shell_system(shell_system* s) { installed = s; }

std::string read_url_shortcut(const std::string& program_path) {
  std::FILE* f = open_file(program_path, "rb");
  if (!f) return "";
  // A shortcut is a few lines; anything past this is not one.
  std::string text(64 * 1024, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);

  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    if (key.size() == 3 && std::toupper(static_cast<unsigned char>(key[0])) == 'U' &&
        std::toupper(static_cast<unsigned char>(key[1])) == 'R' &&
        std::toupper(static_cast<unsigned char>(key[2])) == 'L')
      return trim(line.substr(eq + 1));
  }
  return "";
}

}  // namespace platform
