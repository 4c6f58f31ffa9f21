#pragma once
// Shell actions. Nothing here goes through a shell command line: arguments are
// passed as a vector, so no file name can change what runs.
#include <string>

namespace platform {

class shell_system {
 public:
  virtual ~shell_system() = default;
  // Opens a document with the desktop's handler; a ".url" shortcut opens its
  // URL= target when that is an http:// or https:// address, else nothing. A
  // missing file does nothing.
  virtual void open_document(const std::string& program_path) = 0;
  // Starts a program when the file exists and is executable; else nothing.
  virtual void start_program(const std::string& program_path) = 0;
};

shell_system& shell();
void set_shell_system(shell_system* s);  // tests install a recorder; null restores the real one

// The URL= target of a Windows internet shortcut, or "" when there is none.
std::string read_url_shortcut(const std::string& program_path);

}  // namespace platform
