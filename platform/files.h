#pragma once
// Files and folders, with the program's Windows-style paths mapped to the host.
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// "data\\maps\\map0.dat" -> "data/maps/map0.dat".
std::string host_path(const std::string& program_path);

// fopen of a program path (mapped with host_path).
std::FILE* open_file(const std::string& program_path, const char* mode);

// The user's application-data folder: $XDG_DATA_HOME when it is absolute, else
// $HOME/.local/share; empty when neither gives one.
std::string app_data_folder();

// Replaces a file's whole content so that a crash or a full disk midway leaves
// the old file as it was: the data goes to a temporary file beside it, which
// then takes the file's place. False when nothing was replaced.
bool replace_file(const std::string& program_path, const std::string& data);

// Renames a file to its name + "." + tag + "-N" with the first N from 1 whose
// name is free, never replacing a file; the new program path, or empty when the
// file could not be moved.
std::string move_aside(const std::string& program_path, const std::string& tag);

bool create_folder(const std::string& program_path);  // true when it exists afterwards
// Like create_folder, the last folder made readable by its owner only (mkdir -p -m 0700).
bool create_private_folder(const std::string& program_path);
bool delete_file(const std::string& program_path);
bool file_exists(const std::string& program_path);

// Names (not paths) of the regular files in a folder whose names match a pattern
// with one '*' (such as "*.ptc"), in a stable (sorted) order.
std::vector<std::string> list_files(const std::string& folder, const std::string& pattern);

}  // namespace platform
