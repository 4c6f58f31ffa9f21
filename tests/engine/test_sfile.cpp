/*
 * Pins down how text blocks of the form name, brace, key and value pairs are typed, read, looked
 * up and written back. Most texts are parsed from memory through mem_file and read_one, and the
 * resulting section is then queried by key or by table cell. The settings and write tests go
 * through real files in the temporary folder, made with spit or write() and checked with slurp or
 * a second load. load_settings_file fills the global settings_section, so those tests share that
 * state and must load before they look anything up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sfile.h"

namespace {

// Reads blocks of a ".s" text from memory.
struct mem_file {
  // Some C libraries refuse a zero-length buffer, which leaves f null. The "empty file" case
  // expects the same result either way, since read() also gives 0 and an empty name for a null
  // file.
  explicit mem_file(const std::string& text) : data(text) {
    f = fmemopen(data.data(), data.size(), "r");
  }
  ~mem_file() {
    if (f) std::fclose(f);
  }
  // The stream reads straight from this buffer, so the string must stay unchanged while f is open.
  // The destructor closes f before the members are destroyed.
  std::string data;
  std::FILE* f = nullptr;
};

// Reads just the first block of the text. The stream is closed on return, so the section handed
// back can be queried without it. result receives what read() returned: 1 once a block name was
// found, 0 when the input held none.
sfile_section read_one(const std::string& text, int* result = nullptr) {
  mem_file m(text);
  sfile_section s;
  int r = s.read(m.f);
  if (result) *result = r;
  return s;
}

// The process id keeps test processes that run at the same time from overwriting each other's
// files. No folder is created, so a name with an unknown folder in it gives a path that cannot be
// opened.
std::string temp_path(const std::string& name) {
  return ::testing::TempDir() + "sfile_" + std::to_string(::getpid()) + "_" + name;
}

// A missing file and an empty one both give an empty string, so a failed write shows up as a text
// mismatch in the caller.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller opens it. Older content is replaced.
void spit(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(SfileValueType, TypesTokens) {
  struct c {
    const char* token;
    int32_t type;
  };
  // The cases fit one rule: digits, minus signs at any place and no point make an int, one point
  // makes a float, and a second point or any other character makes a text. So "1-2" is an int,
  // while "1.2.3", "+5" and "1e5" are texts. The empty token counts as an int.
  const std::vector<c> cases = {
      {"", sfile_int},       {"12", sfile_int},     {"-12", sfile_int},   {"007", sfile_int},
      {"-", sfile_int},      {"1-2", sfile_int},    {".5", sfile_float},  {"5.", sfile_float},
      {"-.5", sfile_float},  {".", sfile_float},    {"-3.7", sfile_float}, {"1.2.3", sfile_text},
      {"12abc", sfile_text}, {"1e5", sfile_text},   {"+5", sfile_text},   {"0x10", sfile_text},
      {"}", sfile_text},     {"a_b", sfile_text},   {" 1", sfile_text},
  };
  for (const c& k : cases) EXPECT_EQ(sfile_value_type(k.token), k.type) << '"' << k.token << '"';
}

TEST(SfileRead, ConvertsEachTypedValue) {
  // The integer of a float is cut toward zero: -3.7 gives -3 and -0.9 gives 0. Reading stops at a
  // second minus, so "12-3" is 12. An int outside the 32-bit range is clamped first and its float
  // follows the clamped value; INT32_MAX has no exact float and rounds to 2147483648.
  struct c {
    const char* token;
    int32_t type, ival;
    float fval;
    const char* sval;
  };
  // Each value is read right after the block start, so the working record is fresh.
  const std::vector<c> cases = {
      {".5", sfile_float, 0, 0.5f, ""},       {"-3.7", sfile_float, -3, -3.7f, ""},
      {"12", sfile_int, 12, 12.0f, ""},        {"12abc", sfile_text, 0, 0.0f, "12abc"},
      {"-0012", sfile_int, -12, -12.0f, ""},   {"12-3", sfile_int, 12, 12.0f, ""},
      {"-", sfile_int, 0, 0.0f, ""},           {".", sfile_float, 0, 0.0f, ""},
      {"7.", sfile_float, 7, 7.0f, ""},        {"-0.9", sfile_float, 0, -0.9f, ""},
      {"99999999999", sfile_int, INT32_MAX, 2147483648.0f, ""},
      {"-99999999999", sfile_int, INT32_MIN, -2147483648.0f, ""},
  };
  for (const c& k : cases) {
    sfile_section s = read_one(std::string("b {\n  k ") + k.token + "\n}\n");
    const sfile_value& v = s.value("k");
    EXPECT_EQ(v.type, k.type) << k.token;
    EXPECT_EQ(v.ival, k.ival) << k.token;
    EXPECT_FLOAT_EQ(v.fval, k.fval) << k.token;
    EXPECT_EQ(v.sval, k.sval) << k.token;
  }
}

TEST(SfileRead, OverflowingFloatSaturatesItsInteger) {
  // Sixty nines are near 1e60, far above the largest float of about 3.4e38. Converting such a
  // value to int directly is undefined in C++, so the range has to be checked first. The ".5" and
  // ".0" endings make these tokens floats instead of ints.
  std::string big(60, '9');
  sfile_section s = read_one("b { k " + big + ".5 n -" + big + ".0 }");
  EXPECT_EQ(s.value("k").type, sfile_float);
  EXPECT_EQ(s.value("k").ival, INT32_MAX);
  EXPECT_EQ(s.value("n").ival, INT32_MIN);
}

// Each entry is a snapshot of one working record, and a token changes just the fields it sets.
// After "f 2.5" the record holds 2, 2.5 and "hello"; "m -" reads no digits, keeps the 2 and pulls
// the float back to 2.0, which "p ." then keeps.
TEST(SfileRead, EntriesCarryThePreviousEntrysOtherFields) {
  sfile_section s = read_one("b {\n n 5\n t hello\n f 2.5\n u world\n m -\n p .\n i 3\n}\n");
  const auto& e = s.entries();
  ASSERT_EQ(e.size(), 7u);
  // A text keeps the last number's fields.
  EXPECT_EQ(s.value("t").type, sfile_text);
  EXPECT_EQ(s.value("t").ival, 5);
  EXPECT_FLOAT_EQ(s.value("t").fval, 5.0f);
  // A number keeps the last text.
  EXPECT_EQ(s.value("f").sval, "hello");
  EXPECT_EQ(s.value("f").ival, 2);
  EXPECT_FLOAT_EQ(s.value("u").fval, 2.5f);
  // A number that reads nothing keeps the previous integer; its float follows it.
  EXPECT_EQ(s.value("m").type, sfile_int);
  EXPECT_EQ(s.value("m").ival, 2);
  EXPECT_FLOAT_EQ(s.value("m").fval, 2.0f);
  EXPECT_EQ(s.value("p").type, sfile_float);
  EXPECT_FLOAT_EQ(s.value("p").fval, 2.0f);
  EXPECT_EQ(s.value("i").sval, "world");
}

// The second read() continues behind the first closing brace. If the working record outlived block
// a, the number k would still carry "text".
TEST(SfileRead, CarryStopsAtTheBlock) {
  mem_file m("a { t text n 4 }\nb { k 1 }\n");
  sfile_section s;
  ASSERT_EQ(s.read(m.f), 1);
  ASSERT_EQ(s.read(m.f), 1);
  EXPECT_EQ(s.value("k").sval, "");
}

// "speed" and "Speed" are separate keys because their first characters differ, while "SPEED" finds
// the second one and gives 2. The whole length has to match, and of the two x entries the earlier
// one answers.
TEST(SfileLookup, FirstCharacterExactRestIgnoringCase) {
  sfile_section s = read_one("b { speed 1 Speed 2 monsterHP 3 x 4 x 5 }");
  struct c {
    const char* key;
    int32_t type, ival;
  };
  const std::vector<c> cases = {
      {"speed", sfile_int, 1}, {"sPEED", sfile_int, 1}, {"Speed", sfile_int, 2},
      {"SPEED", sfile_int, 2}, {"monsterhp", sfile_int, 3}, {"MonsterHP", sfile_none, 0},
      {"x", sfile_int, 4},     {"spee", sfile_none, 0}, {"speeds", sfile_none, 0},
      {"", sfile_none, 0},
  };
  for (const c& k : cases) {
    EXPECT_EQ(s.value(k.key).type, k.type) << k.key;
    EXPECT_EQ(s.value(k.key).ival, k.ival) << k.key;
  }
  // A miss, even with a null key, yields a default value instead of a failure. Its numbers are 0,
  // so only the type sfile_none tells it from a stored 0.
  const sfile_value& missing = s.value("nothing");
  EXPECT_FLOAT_EQ(missing.fval, 0.0f);
  EXPECT_EQ(missing.sval, "");
  EXPECT_EQ(s.value(nullptr).type, sfile_none);
  EXPECT_EQ(s.entries().size(), 5u);  // duplicates all stay
}

TEST(SfileRead, BlockGrammar) {
  struct c {
    const char* what;
    const char* text;
    int result;
    const char* name;
    size_t entries;
  };
  // A value is whatever token comes next, even a brace: in "b { a } c 2 }" a gets "}" and c gets
  // 2. In key position the first character alone decides, so "}junk" ends the block. The end of
  // input also ends it, with result 1, and a key still waiting for its value is dropped.
  const std::vector<c> cases = {
      {"plain", "gameset {\n  a 1\n  b 2\n}\n", 1, "gameset", 2},
      {"brace in value position is text", "b { a } c 2 }", 1, "b", 2},
      {"item beginning with brace ends", "b { a 1 }junk c 2 }", 1, "b", 1},
      {"brace against the name", "b{ a 1 }", 1, "b{", 1},
      {"no brace at all", "b a 1 }", 1, "b", 1},
      {"empty block", "b {\n}\n", 1, "b", 0},
      {"empty file", "", 0, "", 0},
      {"only blanks", " \n\t\r\n", 0, "", 0},
      {"end inside the block", "b { a 1 c", 1, "b", 1},
      {"key without value at the end", "b { a 1 c ", 1, "b", 1},
      {"no closing brace", "b { a 1", 1, "b", 1},
  };
  for (const c& k : cases) {
    int r = -1;
    sfile_section s = read_one(k.text, &r);
    EXPECT_EQ(r, k.result) << k.what;
    EXPECT_EQ(s.name(), k.name) << k.what;
    EXPECT_EQ(s.entries().size(), k.entries) << k.what;
  }
  EXPECT_EQ(read_one("b { a } c 2 }").value("a").sval, "}");
}

// The brace that closes the table must be used up with the table. Otherwise block two would end
// there and "b" would be read as the name of the next block.
TEST(SfileRead, ReadsBlockAfterBlockAndStopsAtTheEnd) {
  mem_file m("one { a 1 }\ntwo { data t 1 1{ x } b 2 }\nthree {\n}\n");
  sfile_section s;
  std::vector<std::string> names;
  for (;;) {
    s.clear();
    if (!s.read(m.f)) break;
    names.push_back(s.name());
  }
  // clear() keeps the name, so the empty name checked below comes from the last read(), which
  // resets it even when it finds no further block.
  EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(s.name(), "");
  EXPECT_TRUE(s.entries().empty());
}

// A null file is turned away before anything changes, unlike the end of input, which empties the
// name.
TEST(SfileRead, NoFileLeavesTheSectionAsItWas) {
  sfile_section s = read_one("keep { a 1 }");
  EXPECT_EQ(s.read(nullptr), 0);
  EXPECT_EQ(s.name(), "keep");
  EXPECT_EQ(s.value("a").ival, 1);
  sfile_section fresh;
  EXPECT_EQ(fresh.read(nullptr), 0);
  EXPECT_EQ(fresh.name(), "");
}

// Names and keys are cut at 31 characters. The nine left over from a 40-character name must be
// skipped, or they would become a token of their own and shift each key and value after them.
TEST(SfileRead, OverLongTokensAreCutAndTheRestSkipped) {
  const std::string name40(40, 'n'), key40(40, 'k'), value(20000, 'v');
  sfile_section s = read_one(name40 + " { " + key40 + " 7 long " + value + " after 3 }");
  EXPECT_EQ(s.name(), std::string(31, 'n'));
  EXPECT_EQ(s.value(std::string(31, 'k').c_str()).ival, 7);
  EXPECT_EQ(s.value("long").sval.size(), sfile_value_limit);
  EXPECT_EQ(s.value("after").ival, 3);

  // A cell is cut at 31 too, and the counting goes on with the next token.
  sfile_section t = read_one("b { data t 1 2{ " + std::string(50, 'c') + " 9 } z 1 }");
  EXPECT_EQ(t.cell("t", 0, 0).sval, std::string(31, 'c'));
  EXPECT_EQ(t.cell("t", 0, 1).ival, 9);
  EXPECT_EQ(t.value("z").ival, 1);
}

// The keyword matches in any case, and the cells are the next rows times cols tokens, taken row by
// row. With 3 columns, cell (1, 0) is the fourth token, -4.
TEST(SfileTable, ReadsCellsRowByRow) {
  sfile_section s = read_one(
      "font {\n  texture font0\n  DaTa glyphs 2 3{\n    1 2.5 a\n    -4 x 6\n  }\n  after 1\n}\n");
  ASSERT_EQ(s.tables().size(), 1u);
  const sfile_table& t = s.tables()[0];
  EXPECT_EQ(t.name, "glyphs");
  EXPECT_EQ(t.rows, 2);
  EXPECT_EQ(t.cols, 3);
  EXPECT_EQ(s.cell("glyphs", 0, 0).ival, 1);
  EXPECT_FLOAT_EQ(s.cell("glyphs", 0, 1).fval, 2.5f);
  EXPECT_EQ(s.cell("glyphs", 0, 1).ival, 2);
  EXPECT_EQ(s.cell("glyphs", 1, 0).ival, -4);
  // A cell starts fresh: a text cell has no numbers, a number no text.
  EXPECT_EQ(s.cell("glyphs", 1, 1).sval, "x");
  EXPECT_EQ(s.cell("glyphs", 1, 1).ival, 0);
  EXPECT_EQ(s.cell("glyphs", 1, 2).sval, "");
  EXPECT_EQ(s.cell("Glyphs", 0, 0).type, sfile_none);  // first character exact
  EXPECT_EQ(s.cell("gLYPHS", 0, 0).ival, 1);
  EXPECT_EQ(s.value("after").ival, 1);
  EXPECT_EQ(s.value("data").type, sfile_none);  // the keyword is no entry
}

TEST(SfileTable, OutOfRangeCellsReadAsDefault) {
  sfile_section s = read_one("b { data t 2 2{ 1 2 3 4 } }");
  // Row and column need their own limits. Checking just the combined index would let (0, 2)
  // through: 0 * 2 + 2 is 2, which is the cell (1, 0).
  const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {5, 5}};
  for (auto [r, c] : outside) {
    EXPECT_EQ(s.cell("t", r, c).type, sfile_none) << r << "," << c;
    EXPECT_EQ(s.cell("t", r, c).ival, 0);
  }
  EXPECT_EQ(s.cell("t", 1, 1).ival, 4);
  EXPECT_EQ(s.cell("missing", 0, 0).type, sfile_none);
  EXPECT_EQ(s.cell(nullptr, 0, 0).type, sfile_none);
}

// The second table does hold a cell (1, 1), with the value 4, but the lookup does not go on to it
// once the first name has matched.
TEST(SfileTable, FirstMatchingTableDecides) {
  sfile_section s = read_one("b { data t 1 1{ 5 } data t 2 2{ 1 2 3 4 } }");
  EXPECT_EQ(s.cell("t", 0, 0).ival, 5);
  EXPECT_EQ(s.cell("t", 1, 1).type, sfile_none);  // out of the first table's range
}

TEST(SfileTable, DamagedTablesStaySafe) {
  struct c {
    const char* what;
    const char* text;
    int32_t rows, cols;
    size_t cells;
    const char* after_key;  // an entry after the table that must still be read
  };
  // Unusable counts set both sizes to 0, yet the table stays listed and the block goes on behind
  // it. 65536 * 65536 is 2 to the power of 32, which wraps to 0 in 32 bits, so the product needs a
  // wider type to be noticed as too large.
  const std::vector<c> cases = {
      {"negative rows", "b { data t -1 2{ } z 1 }", 0, 0, 0, "z"},
      {"negative cols", "b { data t 2 -3{ } z 1 }", 0, 0, 0, "z"},
      {"huge counts", "b { data t 99999999999 99999999999{ } z 1 }", 0, 0, 0, "z"},
      {"huge product", "b { data t 65536 65536{ } z 1 }", 0, 0, 0, "z"},
      {"counts not numbers", "b { data t x y { } z 1 }", 0, 0, 0, "z"},
      {"zero rows", "b { data t 0 4{ } z 1 }", 0, 4, 0, "z"},
      {"cells run short at the end", "b { data t 2 2{ 1 2 3", 2, 2, 3, nullptr},
      {"end after the counts", "b { data t 3 3{", 3, 3, 0, nullptr},
      {"end before the counts", "b { data t", 0, 0, 0, nullptr},
  };
  for (const c& k : cases) {
    int r = -1;
    sfile_section s = read_one(k.text, &r);
    EXPECT_EQ(r, 1) << k.what;
    ASSERT_EQ(s.tables().size(), 1u) << k.what;
    const sfile_table& t = s.tables()[0];
    EXPECT_EQ(t.rows, k.rows) << k.what;
    EXPECT_EQ(t.cols, k.cols) << k.what;
    // The cell list can be shorter than rows times cols: "2 2{ 1 2 3" keeps both sizes and stores
    // three cells. A lookup must therefore check the list's own size as well, since (1, 1) would
    // be index 3.
    EXPECT_EQ(t.cells.size(), k.cells) << k.what;
    if (k.after_key) {
      EXPECT_EQ(s.value(k.after_key).ival, 1) << k.what;
    }
    // Cells missing from a short table read as the default.
    EXPECT_EQ(s.cell("t", 1, 1).type, sfile_none) << k.what;
  }
}

TEST(SfileTable, BraceMustFollowTheColumnCountForTheBlockReader) {
  // With a blank before the brace, the brace is taken as the first cell and the
  // cells shift by one; the last cell is left over as an item.
  const char* text = "b {\n data t 1 2 {\n 5 6 }\n k 1\n}\n";
  sfile_section s = read_one(text);
  EXPECT_EQ(s.cell("t", 0, 0).sval, "{");
  EXPECT_EQ(s.cell("t", 0, 1).ival, 5);
  // The leftover 6 takes the table's closing brace as its value, so that brace does not end the
  // block and k is still read.
  EXPECT_EQ(s.value("6").sval, "}");
  EXPECT_EQ(s.value("k").ival, 1);

  // The settings reader accepts it.
  std::string path = temp_path("brace.s");
  spit(path, text);
  // A failed ASSERT leaves the test at once, so the lookups never run on what an earlier load put
  // into settings_section.
  ASSERT_EQ(load_settings_file(path), 1);
  EXPECT_EQ(settings_section.cell("t", 0, 0).ival, 5);
  EXPECT_EQ(settings_section.cell("t", 0, 1).ival, 6);
  EXPECT_EQ(settings_section.value("k").ival, 1);
  std::remove(path.c_str());
}

TEST(SfileSettings, LoadsOnlyTheFirstBlock) {
  std::string path = temp_path("profile.s");
  spit(path, "profile {\n  width 800\n  sound 0.500\n}\nother {\n  width 1\n}\n");
  ASSERT_EQ(load_settings_file(path), 1);
  EXPECT_EQ(settings_section.name(), "profile");
  EXPECT_EQ(settings_section.value("width").ival, 800);
  EXPECT_FLOAT_EQ(settings_section.value("sound").fval, 0.5f);
  EXPECT_EQ(settings_section.entries().size(), 2u);
  std::remove(path.c_str());
}

TEST(SfileSettings, MissingOrEmptyFileGivesZero) {
  std::string path = temp_path("empty.s");
  spit(path, "old { a 1 }");
  // This load gives settings_section an entry, so the empty list checked below shows that a load
  // without a block drops the old content.
  ASSERT_EQ(load_settings_file(path), 1);
  spit(path, "  \n");
  EXPECT_EQ(load_settings_file(path), 0);
  EXPECT_TRUE(settings_section.entries().empty());
  std::remove(path.c_str());
  EXPECT_EQ(load_settings_file(path), 0);
  // Whether the backslash counts as a folder separator or as part of the file name, there is no
  // such file, so the result is 0 both ways.
  EXPECT_EQ(load_settings_file(temp_path("no_such_folder\\x.s")), 0);
}

TEST(SfileWrite, WritesTheProfileBlock) {
  sfile_section s = init_profile_section();
  EXPECT_EQ(s.name(), "profile");
  s.add_int("width", 1024);
  s.add_int("height", 768);
  s.add_int("fullscreen", 0);
  // The three decimals keep the type through the file: "1.000" has a point and reads back as a
  // float, where a bare "1" would become an int.
  s.add_float("sound", 1.0f);
  s.add_float("music", 0.1234f);
  std::string path = temp_path("write.s");
  s.write(path);
  EXPECT_EQ(slurp(path),
            "profile {\n  width 1024\n  height 768\n  fullscreen 0\n  sound 1.000\n  music 0.123\n}\n");

  ASSERT_EQ(load_settings_file(path), 1);
  EXPECT_EQ(settings_section.value("width").ival, 1024);
  EXPECT_EQ(settings_section.value("width").type, sfile_int);
  EXPECT_EQ(settings_section.value("sound").type, sfile_float);
  EXPECT_FLOAT_EQ(settings_section.value("sound").fval, 1.0f);
  EXPECT_FLOAT_EQ(settings_section.value("music").fval, 0.123f);
  std::remove(path.c_str());
}

// The file holds the rounded value, so reading back gives that and not the input: 0.9996 becomes
// "1.000" and returns as 1.0.
TEST(SfileWrite, RoundTripKeepsThreeDecimals) {
  struct c {
    float in;
    const char* text;
    float back;
  };
  const std::vector<c> cases = {
      {0.1234f, "0.123", 0.123f}, {1.0f, "1.000", 1.0f},   {0.0f, "0.000", 0.0f},
      {0.9996f, "1.000", 1.0f},   {-2.5f, "-2.500", -2.5f}, {12.3456f, "12.346", 12.346f},
  };
  std::string path = temp_path("round.s");
  for (const c& k : cases) {
    sfile_section s = init_profile_section();
    s.add_float("v", k.in);
    // Each pass writes to the same path, so write() has to replace the old content for the
    // comparison to hold.
    s.write(path);
    EXPECT_EQ(slurp(path), std::string("profile {\n  v ") + k.text + "\n}\n");
    mem_file m(slurp(path));
    sfile_section back;
    ASSERT_EQ(back.read(m.f), 1);
    EXPECT_FLOAT_EQ(back.value("v").fval, k.back) << k.in;
  }
  std::remove(path.c_str());
}

TEST(SfileWrite, WritesTextsAndNoTables) {
  // Entry n still carries "Main_menu" from the entry before it, so the writer must choose the
  // field by type to put out -3. Texts are written without quotes, so one with a blank inside
  // would read back as several tokens.
  sfile_section s = read_one("layout { title Main_menu n -3 data t 1 1{ 5 } }");
  std::string path = temp_path("texts.s");
  s.write(path);
  EXPECT_EQ(slurp(path), "layout {\n  title Main_menu\n  n -3\n}\n");
  std::remove(path.c_str());
}

TEST(SfileWrite, EmptySectionIsTwoLinesAndBadPathsAreSkipped) {
  // Even without entries the name and both braces are written, which reads back as a valid empty
  // block with result 1.
  sfile_section s = init_profile_section();
  std::string path = temp_path("emptyw.s");
  s.write(path);
  EXPECT_EQ(slurp(path), "profile {\n}\n");
  std::remove(path.c_str());
  s.write(temp_path("no_such_folder/x.s"));  // nothing written, no failure
}

// Adding cuts the key to 31 characters but looking up does not, so the full 40-character key
// misses its own entry. Unlike entries read from a text, added ones carry nothing over: f does not
// take the 5 of the entry before it.
TEST(SfileSection, AddCutsKeysAndClearKeepsTheName) {
  sfile_section s = init_profile_section();
  std::string key40(40, 'k');
  s.add_int(key40.c_str(), 5);
  s.add_float("f", 1.5f);
  EXPECT_EQ(s.entries()[0].name.size(), sfile_name_limit);
  EXPECT_EQ(s.value(key40.c_str()).type, sfile_none);
  EXPECT_EQ(s.value(std::string(31, 'k').c_str()).ival, 5);
  EXPECT_EQ(s.value("f").ival, 0);  // add_float leaves the integer 0
  // As the name survives, the section can be filled and written again under the same block name.
  s.clear();
  EXPECT_TRUE(s.entries().empty());
  EXPECT_EQ(s.name(), "profile");
}

}  // namespace
