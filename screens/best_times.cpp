/*
 * Moves the best-times table between its file and score_list. Loading replaces the list with the
 * file's records and sorts it; adding rereads the file first, appends the new record, sorts, and
 * writes the front of the list back. Whatever score_list held before a read is lost, and
 * parse_scores and format_scores must agree on the byte layout.
 */
#include "screens/best_times.h"

#include <algorithm>
#include <cstring>

#include "screens/profile_files.h"

std::vector<score_record> score_list;

namespace {

constexpr const char* scores_file_name = "defaultplayer.dat";
// A file made by the program holds 764 bytes; far larger ones are not ours.
constexpr size_t scores_file_limit = 1 << 20;

int32_t get_i32(const std::string& b, size_t at) {
  uint32_t u = 0;
  // Runs from the highest byte down, so the result does not depend on the host's byte order: 10 27
  // 00 00 gives 0x2710, which is 10000. The caller makes sure four bytes are there.
  for (size_t i = 4; i-- > 0;) u = (u << 8) | static_cast<unsigned char>(b[at + i]);
  return static_cast<int32_t>(u);
}

void put_i32(std::string& b, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) b.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

std::string scores_path() { return profiles_dir.empty() ? std::string() : profiles_dir + scores_file_name; }

// The file's records into score_list. One that is there but cannot be read is
// moved aside and the table begins anew; false when it could not be moved, as
// it must then not be replaced.
bool read_scores_file() {
  score_list.clear();
  std::string bytes;
  player_file_read r = read_player_file(scores_path(), scores_file_limit, bytes);
  if (r == player_file_read::ok) score_list = parse_scores(bytes);
  if (r != player_file_read::unreadable) return true;
  return player_files_writable && set_damaged_file_aside(scores_path(), "best-times file");
}

}  // namespace

int64_t score_time_key(const score_record& r) {
  return int64_t{r.hours} * 3600 + int64_t{r.minutes} * 60 + int64_t{r.seconds};
}

bool score_time_greater(const score_record& a, const score_record& b) {
  return score_time_key(a) > score_time_key(b);
}

// A new record is appended last, so on a tie it ranks below the older ones.
void sort_scores() { std::stable_sort(score_list.begin(), score_list.end(), score_time_greater); }

std::vector<score_record> parse_scores(const std::string& bytes) {
  std::vector<score_record> out;
  if (bytes.size() < 4) return out;
  int64_t count = get_i32(bytes, 0);
  size_t whole = (bytes.size() - 4) / score_record_bytes;
  // A count of 10 in a file of 160 bytes yields (160 - 4) / 76 = 2 records. A negative count is
  // caught before the cast, which would turn it into a huge one.
  size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), whole);
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    size_t at = 4 + i * score_record_bytes;
    std::memcpy(out[i].name, bytes.data() + at, sizeof out[i].name);
    out[i].minutes = get_i32(bytes, at + 64);
    out[i].hours = get_i32(bytes, at + 68);
    out[i].seconds = get_i32(bytes, at + 72);
  }
  return out;
}

std::string format_scores(const std::vector<score_record>& records, size_t max) {
  size_t n = std::min(records.size(), max);
  std::string out;
  put_i32(out, static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    out.append(records[i].name, sizeof records[i].name);
    put_i32(out, records[i].minutes);
    put_i32(out, records[i].hours);
    put_i32(out, records[i].seconds);
  }
  return out;
}

std::string score_name(const score_record& r) {
  const void* end = std::memchr(r.name, 0, sizeof r.name);
  size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - r.name) : sizeof r.name;
  return std::string(r.name, n);
}

std::string score_time_text(const score_record& r) {
  return std::to_string(r.hours) + ":" + std::to_string(r.minutes) + ":" + std::to_string(r.seconds);
}

void load_scores() {
  read_scores_file();
  if (!score_list.empty()) sort_scores();
}

void add_score(int32_t hours, int32_t minutes, int32_t seconds) {
  // Must come before the lookup below, which does not check current_profile itself.
  if (current_profile_file("").empty()) return;
  score_record r;
  const std::string& name = profile_names[static_cast<size_t>(current_profile)];
  // At most 63 bytes are copied into a zeroed record, so the name ends in a zero byte.
  std::memcpy(r.name, name.data(), std::min(name.size(), sizeof r.name - 1));
  r.minutes = minutes;
  r.hours = hours;
  r.seconds = seconds;
  if (!read_scores_file()) return;
  score_list.push_back(r);
  sort_scores();
  // The list is sorted by now, so the cut at ten drops the shortest times; score_list itself keeps
  // the extra record until the next read.
  write_player_file(scores_path(), format_scores(score_list, scores_kept));
}
