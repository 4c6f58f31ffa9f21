#pragma once
// The ".s" configuration format: named blocks of automatically typed key-value
// entries and tables. One section holds one block.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum : int32_t { sfile_none = 0, sfile_int = 1, sfile_float = 2, sfile_text = 3 };

struct sfile_value {
  int32_t ival = 0;
  float fval = 0.0f;
  std::string sval;
  int32_t type = sfile_none;  // 0 only for the default value
};

struct sfile_entry {
  std::string name;  // at most 31 characters
  sfile_value value;
};

struct sfile_table {
  int32_t cols = 0;
  int32_t rows = 0;
  std::string name;                // at most 31 characters
  std::vector<sfile_value> cells;  // row by row; may run short of rows x cols
};

// Token limits.
constexpr size_t sfile_name_limit = 31;
constexpr size_t sfile_value_limit = 16383;

class sfile_section {
 public:
  sfile_section() = default;

  // Reads the next block of an open file: 1 when a block was read, 0 at the end
  // of the file. A null file gives 0 and leaves the section as it was.
  int read(std::FILE* file);
  // The same with the settings file's table header (blanks allowed before "{").
  int read_settings(std::FILE* file);

  // Never fail: a missing key, table or cell reads as the default value.
  const sfile_value& value(const char* key) const;
  const sfile_value& cell(const char* table, int row, int col) const;
  const std::string& name() const { return block_name; }
  void set_name(const std::string& n) { block_name = n; }

  void add_int(const char* key, int32_t v);
  void add_float(const char* key, float v);
  // Writes the entries as one block (tables are not written); a file that
  // cannot be opened is skipped.
  void write(const std::string& path) const;
  // Removes all entries and tables; the name stays.
  void clear();

  const std::vector<sfile_entry>& entries() const { return entry_list; }
  const std::vector<sfile_table>& tables() const { return table_list; }

 private:
  int read_block(std::FILE* file, bool blanks_before_brace);
  bool read_table(std::FILE* file, bool blanks_before_brace);

  sfile_value default_value;
  std::vector<sfile_entry> entry_list;
  std::vector<sfile_table> table_list;
  std::string block_name;
};

// An empty section named "profile", for writing the settings file.
sfile_section init_profile_section();

// 1 integer, 2 float, 3 text.
int32_t sfile_value_type(const char* token);

// The last settings file loaded.
extern sfile_section settings_section;
// Reads the first block of the file at path into settings_section: 1 when read.
int load_settings_file(const std::string& path);
