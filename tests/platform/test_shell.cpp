// The desktop shell: shortcuts, documents and programs, never through a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/shell.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty working folder of its own with a bin folder inside, so relative names
// such as play.url and fscommand\pkrun.exe resolve there. The process id in the folder's name
// keeps test processes running side by side apart.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("frostmarrow-shell-" + std::to_string(getpid()));
    fs::create_directories(dir / "bin");
    // Saved before the move, because TearDown has to step out of the folder before it deletes it.
    old_cwd = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
  void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  void write_script(const fs::path& p, const std::string& body) {
    write(p, "#!/bin/sh\n" + body);
    fs::permissions(p, fs::perms::owner_all);
  }
  // The arguments a fake program wrote, one per line, once it has run.
  std::string wait_for(const fs::path& p) {
    // Programs run beside the test, so the file is polled for at most 200 times 10 ms, about two
    // seconds. A redirect creates the file before the output is in it, hence the further 20 ms
    // below. If the file never comes, the stream does not open and the result is an empty string.
    for (int i = 0; i < 200 && !fs::exists(p); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir, old_cwd;
};

TEST_F(ShellTest, ReadsTheUrlOfAShortcut) {
  struct {
    const char* what;
    std::string text, url;
  } cases[] = {
      {"plain", "[InternetShortcut]\nURL=https://example.org/play\n", "https://example.org/play"},
      {"CRLF", "[InternetShortcut]\r\nURL=https://example.org/a b\r\nIconIndex=0\r\n",
       "https://example.org/a b"},
      {"key case and blanks", "[InternetShortcut]\n  url = http://x.test/ \n", "http://x.test/"},
      {"byte-order mark", "\xEF\xBB\xBFURL=http://bom.test/\n", "http://bom.test/"},
      {"first of two", "URL=http://one.test/\nURL=http://two.test/\n", "http://one.test/"},
      {"no URL line", "[InternetShortcut]\nIconFile=x.ico\n", ""},
      {"not a key", "URLS=http://no.test/\nXURL=http://no.test/\n", ""},
      {"empty", "", ""},
      {"binary", std::string("\0\x01\xFF=\n\0", 6), ""},
  };
  // The same file is written over for each case; opening it for output cuts off the previous text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(dir / "play.url", c.text);
    EXPECT_EQ(platform::read_url_shortcut("play.url"), c.url);
  }
  EXPECT_EQ(platform::read_url_shortcut("missing.url"), "");
}

TEST_F(ShellTest, ShortcutOpensItsUrlAsOneArgument) {
  // A stand-in xdg-open on PATH records its arguments.
  write_script(dir / "bin" / "xdg-open", "for a in \"$@\"; do echo \"[$a]\"; done > \"$OUT\"\n");
  std::string path = std::string(dir / "bin") + ":" + std::getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  setenv("OUT", (dir / "args").c_str(), 1);
  write(dir / "play.url", "[InternetShortcut]\r\nURL=https://example.org/?a=1;touch${IFS}pwned&b=$(id)\r\n");
  platform::shell().open_document("play.url");
  // Each argument is printed in brackets on its own line, so one bracketed line proves that the
  // URL came through whole. A shell would have ended the command at the semicolon and run touch,
  // leaving a file named pwned in the working folder.
  EXPECT_EQ(wait_for(dir / "args"), "[https://example.org/?a=1;touch${IFS}pwned&b=$(id)]\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));

  // The scheme in any case.
  fs::remove(dir / "args");
  write(dir / "caps.url", "URL=HTTP://Example.org/\n");
  platform::shell().open_document("caps.url");
  EXPECT_EQ(wait_for(dir / "args"), "[HTTP://Example.org/]\n");

  // Nothing opens for a missing shortcut, one without a URL, or one whose
  // target is not a web page.
  fs::remove(dir / "args");
  platform::shell().open_document("absent.url");
  // Each of these differs from a web address in one way: "--help" would be read as an option, and
  // "http:/example.org" lacks a slash.
  for (const char* url : {"", "--help", "file:///etc/passwd", "/bin/sh", "javascript:alert(1)",
                          "ftp://example.org/", "http:/example.org", "smb://host/share"}) {
    write(dir / "other.url", std::string("[InternetShortcut]\nURL=") + url + "\n");
    platform::shell().open_document("other.url");
  }
  // An absence cannot be polled for, so a program started by mistake gets 200 ms to leave its
  // mark.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(ShellTest, StartsOnlyAnExistingExecutable) {
  fs::create_directories(dir / "fscommand");
  // Not executable: not started.
  write(dir / "fscommand" / "pkrun.exe", "#!/bin/sh\ntouch ran\n");
  // The content is a working script and only the execute permission is absent, so a file named ran
  // could come from nothing but a start that ignored the permission.
  platform::shell().start_program("fscommand\\pkrun.exe");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "ran"));
  // A folder of that name, or nothing at all: not started either, and no crash.
  platform::shell().start_program("fscommand");
  platform::shell().start_program("fscommand\\absent.exe");

  write_script(dir / "fscommand" / "pkrun.exe", "echo \"[$0][$#]\" > ran\n");
  platform::shell().start_program("fscommand\\pkrun.exe");
  // $0 shows that the backslash became a slash, and $# that no arguments were passed. As ran is a
  // relative name, finding it here also shows that the program starts in the current working
  // folder.
  EXPECT_EQ(wait_for(dir / "ran"), "[fscommand/pkrun.exe][0]\n");
}

}  // namespace
