// Streamed Ogg Vorbis sounds through OpenAL Soft. Fixtures are synthetic tones
// encoded with oggenc in a fresh folder; the null driver plays them in real time
// without a sound card, the wave driver records what was mixed. OpenAL Soft reads
// its driver list and configuration once per process, so a case that sets its own
// runs again in a fresh child of this program (in_fresh_process).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/sound_clip.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void write_u32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); }
void write_u16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); }

// A sine tone (with some noise mixed in, when asked) as 16-bit PCM WAV.
void write_tone_wav(const std::string& path, int channels, int rate, int frames, double freq,
                    double amplitude, double noise) {
  std::ofstream out(path, std::ios::binary);
  uint32_t data_bytes = static_cast<uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  write_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  write_u32(out, 16);
  write_u16(out, 1);
  write_u16(out, static_cast<uint16_t>(channels));
  write_u32(out, static_cast<uint32_t>(rate));
  write_u32(out, static_cast<uint32_t>(rate * channels * 2));
  write_u16(out, static_cast<uint16_t>(channels * 2));
  write_u16(out, 16);
  out.write("data", 4);
  write_u32(out, data_bytes);
  uint32_t seed = 12345;
  for (int i = 0; i < frames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    double v = amplitude * std::sin(2.0 * M_PI * freq * i / rate) +
               noise * (double(seed >> 8) / double(1u << 24) * 2.0 - 1.0);
    int16_t s = static_cast<int16_t>(std::lround(v * 32767.0));
    for (int c = 0; c < channels; ++c) write_u16(out, static_cast<uint16_t>(s));
  }
}

bool run_oggenc(const std::string& wav, const std::string& ogg) {
  std::vector<std::string> args = {"oggenc", "-Q", "-o", ogg, wav};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A case that sets OpenAL Soft's drivers or configuration calls this first: in
// the process that runs the whole program it runs the case again, alone, in a
// child of this program and takes its result (false: the caller returns); in
// that child it is true and the case runs.
bool in_fresh_process() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  const char* marker = std::getenv("FROSTMARROW_FRESH_CASE");
  if (marker && name == marker) return true;
  std::string filter = "--gtest_filter=" + name;
  std::vector<std::string> env_text = {"FROSTMARROW_FRESH_CASE=" + name};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "FROSTMARROW_FRESH_CASE=", 23) != 0) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (auto& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, filter.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0) {
    ADD_FAILURE() << "could not run " << name << " in a fresh process";
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " failed in its own process (above)";
  return false;
}

constexpr int mono_frames_per_buffer = sound_stream_bytes / 2;
constexpr int stereo_frames_per_buffer = sound_stream_bytes / 4;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/sound_test_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = std::string(templ) + "/";
  }
  void TearDown() override {
    close_openal();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  void open_null_device() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(init_openal());
  }

  // Encodes a tone into dir + name; the decoded length must be exact.
  void make_tone(const std::string& name, int channels, int rate, int frames,
                 double freq = 440.0, double amplitude = 0.5, double noise = 0.0) {
    std::string wav = dir + name + ".wav.tmp";
    write_tone_wav(wav, channels, rate, frames, freq, amplitude, noise);
    ASSERT_TRUE(run_oggenc(wav, dir + name)) << "oggenc (vorbis-tools) is needed for the fixtures";
    fs::remove(wav);
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen((dir + name).c_str(), &vf), 0);
    ASSERT_EQ(ov_pcm_total(&vf, -1), frames);
    ov_clear(&vf);
  }

  // Runs frames (update_sounds every few ms) until done() or the time is up.
  static bool pump(double seconds, const std::function<bool()>& done = [] { return false; },
                   const std::function<void()>& each = [] {}) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      update_sounds();
      each();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return false;
  }

  static ALint source_int(ALuint source, ALenum what) {
    ALint v = -1;
    alGetSourcei(source, what, &v);
    return v;
  }
  static ALint buffer_size(ALuint buffer) {
    ALint v = -1;
    alGetBufferi(buffer, AL_SIZE, &v);
    return v;
  }

  std::string dir;
};

TEST_F(SoundTest, ThirtyThirdPlayIsDroppedUntilASlotHasEnded) {
  open_null_device();
  make_tone("blip.ogg", 1, 48000, 2400);  // 50 ms
  ASSERT_TRUE(load_sound(dir, "blip.ogg"));
  sound_clip* clip = find_sound("blip.ogg");
  ASSERT_NE(clip, nullptr);

  std::set<uint32_t> sources;
  for (int i = 0; i < sound_slot_count; ++i) {
    uint32_t s = play_sound("blip.ogg", 1.0f, false);
    ASSERT_NE(s, 0u) << "play " << i;
    EXPECT_EQ(clip->slots[i].source, s);
    sources.insert(s);
  }
  EXPECT_EQ(sources.size(), 32u);
  EXPECT_EQ(play_sound("blip.ogg", 1.0f, false), 0u);
  EXPECT_EQ(clip->play(false), 0u);
  for (int i = 0; i < sound_slot_count; ++i) EXPECT_NE(clip->slots[i].source, 0u);

  auto all_free = [&] {
    for (auto& slot : clip->slots)
      if (slot.source) return false;
    return true;
  };
  ASSERT_TRUE(pump(3.0, all_free)) << "the short sounds never ended";
  for (uint32_t s : sources) EXPECT_FALSE(alIsSource(s));
  uint32_t again = play_sound("blip.ogg", 1.0f, false);
  EXPECT_NE(again, 0u);
  EXPECT_EQ(clip->slots[0].source, again);
}

TEST_F(SoundTest, ShortSoundPlayedOnceQueuesOneBufferAndEndsWhenItIsPlayed) {
  open_null_device();
  const int frames = 12000;  // 24000 bytes of samples, under one buffer
  make_tone("short.ogg", 1, 48000, frames);
  ASSERT_TRUE(load_sound(dir, "short.ogg"));
  sound_clip* clip = find_sound("short.ogg");
  uint32_t s = clip->play(false);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(source_int(s, AL_BUFFERS_QUEUED), 1);
  EXPECT_NE(clip->buffers[0], 0u);
  EXPECT_EQ(clip->buffers[1], 0u);
  EXPECT_EQ(buffer_size(clip->buffers[0]), frames * 2);
  EXPECT_EQ(clip->slots[0].position, frames);
  EXPECT_EQ(source_int(s, AL_SOURCE_STATE), AL_PLAYING);

  ASSERT_TRUE(pump(2.0, [&] { return clip->slots[0].source == 0; }));
  EXPECT_FALSE(alIsSource(s));
  EXPECT_EQ(clip->buffers[0], 0u);
  EXPECT_EQ(clip->slots[0].position, 0);
}

TEST_F(SoundTest, LoopingPieceWrapsToSampleZeroWithoutAGapInTheQueue) {
  open_null_device();
  const int frames = 20000;  // stereo: one full buffer, then a short one at the end
  const int tail = frames - stereo_frames_per_buffer;
  make_tone("happy0.ogg", 2, 48000, frames);
  ASSERT_TRUE(load_sound(dir, "happy0.ogg"));
  sound_clip* clip = find_sound("happy0.ogg");
  uint32_t s = play_sound("happy0.ogg", 1.0f, true);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(buffer_size(clip->buffers[0]), sound_stream_bytes);
  EXPECT_EQ(buffer_size(clip->buffers[1]), tail * 4);
  EXPECT_EQ(clip->slots[0].position, 0) << "the short buffer at the end rewinds the stream";

  std::vector<int64_t> positions;
  int starved = 0, short_queue = 0;
  // Until six refills were seen (three loops, about 1.3 s of playback); the
  // bound is generous because playback runs on real time and a loaded machine
  // may take longer to get there.
  pump(8.0, [&] { return positions.size() >= 6; }, [&] {
    if (positions.empty() || positions.back() != clip->slots[0].position)
      positions.push_back(clip->slots[0].position);
    if (source_int(s, AL_BUFFERS_QUEUED) != 2) ++short_queue;
    if (source_int(s, AL_SOURCE_STATE) != AL_PLAYING) ++starved;
  });
  EXPECT_EQ(clip->slots[0].source, s) << "a looping piece never ends";
  EXPECT_EQ(starved, 0);
  EXPECT_EQ(short_queue, 0);
  // Refills alternate: a full buffer from sample 0, then the short end that rewinds.
  ASSERT_GE(positions.size(), 5u) << "the piece did not loop several times";
  for (size_t i = 0; i < positions.size(); ++i)
    EXPECT_EQ(positions[i], i % 2 == 0 ? 0 : stereo_frames_per_buffer) << "refill " << i;
  EXPECT_EQ(buffer_size(clip->buffers[0]), sound_stream_bytes);
  EXPECT_EQ(buffer_size(clip->buffers[1]), tail * 4);
}

TEST_F(SoundTest, TwoSlotsOfOneSoundEachContinueFromTheirOwnPosition) {
  open_null_device();
  const int frames = 60000;  // stereo: three full buffers and a 10848-frame end
  const int b = stereo_frames_per_buffer;
  make_tone("long.ogg", 2, 48000, frames);
  ASSERT_TRUE(load_sound(dir, "long.ogg"));
  sound_clip* clip = find_sound("long.ogg");
  uint32_t first = clip->play(false);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(clip->slots[0].position, 2 * b);
  ASSERT_TRUE(pump(2.0, [&] { return clip->slots[0].position == 3 * b; }));

  uint32_t second = clip->play(false);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(clip->slots[1].position, 2 * b) << "a new slot starts at sample 0";
  EXPECT_EQ(clip->slots[0].position, 3 * b);

  std::vector<int64_t> first_seen, second_seen;
  pump(3.0, [&] { return clip->slots[0].source == 0 && clip->slots[1].source == 0; }, [&] {
    auto note = [](std::vector<int64_t>& seen, const sound_slot& slot) {
      if (slot.source && (seen.empty() || seen.back() != slot.position)) seen.push_back(slot.position);
    };
    note(first_seen, clip->slots[0]);
    note(second_seen, clip->slots[1]);
    // The first slot's last refill reads the end from its own position.
    if (clip->slots[0].position == frames) {
      EXPECT_EQ(buffer_size(clip->buffers[1]), (frames - 3 * b) * 4);
    }
  });
  EXPECT_EQ(first_seen, (std::vector<int64_t>{3 * b, frames}));
  EXPECT_EQ(second_seen, (std::vector<int64_t>{2 * b, 3 * b, frames}));
  EXPECT_EQ(clip->slots[0].source, 0u);
  EXPECT_EQ(clip->slots[1].source, 0u);
}

TEST_F(SoundTest, LoopFlagBelongsToTheSoundNotTheSlot) {
  struct row {
    const char* what;
    bool then_play_once;
    bool looping_slot_ends;
  };
  for (const row& r : {row{"looping alone", false, false}, row{"then once", true, true}}) {
    SCOPED_TRACE(r.what);
    if (!alcGetCurrentContext()) open_null_device();
    const std::string name = std::string(r.then_play_once ? "b" : "a") + ".ogg";
    make_tone(name, 1, 48000, 4800);  // 100 ms
    ASSERT_TRUE(load_sound(dir, name));
    sound_clip* clip = find_sound(name);
    uint32_t looping = clip->play(true);
    ASSERT_NE(looping, 0u);
    if (r.then_play_once) {
      ASSERT_NE(clip->play(false), 0u);
    }
    bool ended = pump(1.2, [&] { return clip->slots[0].source == 0; });
    EXPECT_EQ(ended, r.looping_slot_ends);
    EXPECT_EQ(clip->slots[1].source, 0u);
    clip->stop_all();
  }
}

// Every play of a sound starts as its first play started, whichever looping
// flag the plays before it had: the same buffers queued, the same place in the
// stream, for a piece longer than the opening kept from it and for one shorter
// than a buffer; and a piece played once still ends.
TEST_F(SoundTest, ReplaysStartAsTheFirstPlayStarted) {
  open_null_device();
  const int b = stereo_frames_per_buffer;
  make_tone("long.ogg", 2, 48000, 3 * b + 1000, 440.0, 0.4, 0.2);  // three buffers and a short end
  make_tone("short.ogg", 1, 48000, 3000, 660.0, 0.4, 0.2);
  ASSERT_TRUE(load_sound(dir, "long.ogg"));
  ASSERT_TRUE(load_sound(dir, "short.ogg"));
  struct start {
    std::vector<ALint> sizes;  // of the buffers queued
    int64_t position = 0;
  };
  auto play_once = [&](const char* name, bool looping) {
    sound_clip* clip = find_sound(name);
    start r;
    EXPECT_NE(clip->play(looping), 0u);
    for (uint32_t buffer : {clip->buffers[0], clip->buffers[1]})
      if (buffer) r.sizes.push_back(buffer_size(buffer));
    r.position = clip->slots[0].position;
    if (looping) pump(0.3);
    else EXPECT_TRUE(pump(3.0, [&] { return clip->slots[0].source == 0; })) << "a piece played once ends";
    clip->stop_all();
    return r;
  };
  const struct {
    const char* name;
    start once, looped;
  } rows[] = {
      {"long.ogg", {{sound_stream_bytes, sound_stream_bytes}, 2 * b}, {{sound_stream_bytes, sound_stream_bytes}, 2 * b}},
      {"short.ogg", {{3000 * 2}, 3000}, {{3000 * 2, 3000 * 2}, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (bool looping : {false, true, true, false, true, false}) {
      const start got = play_once(row.name, looping);
      const start& want = looping ? row.looped : row.once;
      EXPECT_EQ(got.sizes, want.sizes) << (looping ? "looping" : "once");
      EXPECT_EQ(got.position, want.position) << (looping ? "looping" : "once");
    }
  }
}

TEST_F(SoundTest, NamesAreCaseSensitiveButTheOggEndingIsNot) {
  open_null_device();
  for (const char* name : {"Tone.ogg", "UPPER.OGG", "mixed.oGg"}) {
    make_tone(name, 1, 22050, 2000);
    EXPECT_TRUE(load_sound(dir, name)) << name;
  }
  EXPECT_NE(find_sound("Tone.ogg"), nullptr);
  EXPECT_NE(find_sound("UPPER.OGG"), nullptr);
  EXPECT_NE(find_sound("mixed.oGg"), nullptr);
  for (const char* other : {"tone.ogg", "TONE.ogg", "Tone.OGG", "upper.ogg", "mixed.ogg", ""}) {
    EXPECT_EQ(find_sound(other), nullptr) << other;
    EXPECT_EQ(play_sound(other, 1.0f, false), 0u) << other;
  }
  EXPECT_NE(play_sound("Tone.ogg", 1.0f, false), 0u);
  EXPECT_EQ(sound_registry.size(), 3u);
}

TEST_F(SoundTest, FilesThatAreNotOggVorbisStreamsAreNotRegistered) {
  open_null_device();
  make_tone("good.ogg", 1, 22050, 2000);
  fs::copy_file(dir + "good.ogg", dir + "good.wav");
  fs::copy_file(dir + "good.ogg", dir + "goodogg.bak");
  {
    std::ofstream noise(dir + "noise.ogg", std::ios::binary);
    for (int i = 0; i < 5000; ++i) noise.put(static_cast<char>((i * 7919) & 0xff));
  }
  std::ofstream(dir + "empty.ogg").close();
  {  // the page header of a real file followed by junk
    std::ifstream in(dir + "good.ogg", std::ios::binary);
    std::vector<char> head(40);
    in.read(head.data(), head.size());
    std::ofstream out(dir + "header_only.ogg", std::ios::binary);
    out.write(head.data(), head.size());
  }
  fs::create_directory(dir + "folder.ogg");
  for (const char* name : {"good.wav", "goodogg.bak", "noise.ogg", "empty.ogg", "header_only.ogg",
                           "folder.ogg", "missing.ogg", "og", ""}) {
    EXPECT_FALSE(load_sound(dir, name)) << name;
  }
  EXPECT_TRUE(sound_registry.empty());
  EXPECT_EQ(sound_clip(nullptr).kind, -1);
  EXPECT_EQ(sound_clip("ogg").kind, -1);  // the bare ending names no file
  EXPECT_TRUE(load_sound(dir, "good.ogg"));
}

// Junk over the audio pages at a few places: depending on where it lands the
// decoder reports a hole, a shorter stream or refuses to seek. A sound that does
// not loop must still end and free its slot, whatever it could decode.
TEST_F(SoundTest, DamagedAudioDataNeverPlaysForever) {
  open_null_device();
  make_tone("intact.ogg", 1, 48000, 48000, 440.0, 0.25, 0.25);  // noise: several audio pages
  const auto size = fs::file_size(dir + "intact.ogg");
  for (int at : {35, 55, 75}) {
    SCOPED_TRACE(at);
    const std::string name = "damaged" + std::to_string(at) + ".ogg";
    fs::copy_file(dir + "intact.ogg", dir + name);
    {
      std::fstream f(dir + name, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(static_cast<std::streamoff>(size * at / 100));
      for (size_t i = 0; i < size / 10; ++i) f.put(static_cast<char>((i * 131) & 0xff));
    }
    ASSERT_TRUE(load_sound(dir, name));  // the headers are intact
    sound_clip* clip = find_sound(name);
    if (clip->play(false) != 0) {
      EXPECT_TRUE(pump(3.0, [&] { return clip->slots[0].source == 0; }));
    }
    if (uint32_t looping = clip->play(true)) {
      pump(0.5);
      clip->stop_source(looping);
    }
    for (auto& slot : clip->slots) EXPECT_EQ(slot.source, 0u);
  }
}

TEST_F(SoundTest, GainAndStopOperationsReachEveryLiveSource) {
  open_null_device();
  make_tone("click.ogg", 1, 22050, 44100);
  make_tone("happy1.ogg", 2, 22050, 44100);
  ASSERT_TRUE(load_sound(dir, "click.ogg"));
  ASSERT_TRUE(load_sound(dir, "happy1.ogg"));
  uint32_t c1 = play_sound("click.ogg", 0.7f, false);
  uint32_t c2 = play_sound("click.ogg", 0.7f, false);
  uint32_t m = play_sound("happy1.ogg", 0.3f, true);
  ASSERT_TRUE(c1 && c2 && m);
  ALfloat g = 0;
  alGetSourcef(c1, AL_GAIN, &g);
  EXPECT_FLOAT_EQ(g, 0.7f);
  alGetSourcef(m, AL_GAIN, &g);
  EXPECT_FLOAT_EQ(g, 0.3f);

  set_all_sounds_gain(0.0f);
  for (uint32_t s : {c1, c2, m}) {
    alGetSourcef(s, AL_GAIN, &g);
    EXPECT_FLOAT_EQ(g, 0.0f);
  }
  find_sound("happy1.ogg")->set_gain(0.5f);
  alGetSourcef(m, AL_GAIN, &g);
  EXPECT_FLOAT_EQ(g, 0.5f);
  alGetSourcef(c1, AL_GAIN, &g);
  EXPECT_FLOAT_EQ(g, 0.0f);

  find_sound("click.ogg")->stop_source(c2);
  EXPECT_EQ(find_sound("click.ogg")->slots[1].source, 0u);
  EXPECT_FALSE(alIsSource(c2));
  find_sound("click.ogg")->stop_source(c2);  // a stopped source again: nothing happens
  find_sound("click.ogg")->stop_source(m);   // a source of another sound: nothing happens
  EXPECT_TRUE(alIsSource(m));

  stop_sound("happy1.ogg");
  stop_sound("nothing.ogg");
  EXPECT_FALSE(alIsSource(m));
  EXPECT_TRUE(alIsSource(c1));
  stop_all_sounds();
  EXPECT_FALSE(alIsSource(c1));
  for (auto& [name, clip] : sound_registry)
    for (int i = 0; i < sound_slot_count; ++i) {
      EXPECT_EQ(clip->slots[i].source, 0u);
      EXPECT_EQ(clip->buffers[2 * i], 0u);
      EXPECT_EQ(clip->buffers[2 * i + 1], 0u);
    }
}

TEST_F(SoundTest, WithoutAnAudioDeviceEverythingIsHarmlessAndNothingPlays) {
  if (!in_fresh_process()) return;
  setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
  EXPECT_FALSE(init_openal());
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  make_tone("click.ogg", 1, 22050, 2000);
  EXPECT_TRUE(load_sound(dir, "click.ogg"));
  sound_clip* clip = find_sound("click.ogg");
  EXPECT_EQ(play_sound("click.ogg", 1.0f, false), 0u);
  EXPECT_EQ(play_sound("click.ogg", 1.0f, true), 0u);
  EXPECT_EQ(clip->play(true), 0u);
  EXPECT_EQ(play_sound("nothing.ogg", 1.0f, false), 0u);
  update_sounds();
  set_all_sounds_gain(0.5f);
  clip->stop_source(1);
  stop_sound("click.ogg");
  stop_all_sounds();
  for (auto& slot : clip->slots) EXPECT_EQ(slot.source, 0u);
  close_openal();
  close_openal();
}

TEST_F(SoundTest, AfterTheDeviceIsClosedNothingPlays) {
  open_null_device();
  make_tone("click.ogg", 1, 22050, 2000);
  ASSERT_TRUE(load_sound(dir, "click.ogg"));
  ASSERT_NE(play_sound("click.ogg", 1.0f, false), 0u);
  close_openal();
  EXPECT_EQ(play_sound("click.ogg", 1.0f, false), 0u);
  update_sounds();
  set_all_sounds_gain(1.0f);
  stop_all_sounds();
}

TEST_F(SoundTest, PlayWhenOpenALHasNoSourceLeftPlaysNothing) {
  if (!in_fresh_process()) return;
  const std::string conf = dir + "alsoft.conf";
  std::ofstream(conf) << "[general]\nsources = 3\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  open_null_device();
  make_tone("click.ogg", 1, 22050, 44100);
  ASSERT_TRUE(load_sound(dir, "click.ogg"));
  sound_clip* clip = find_sound("click.ogg");
  for (int i = 0; i < 3; ++i) ASSERT_NE(clip->play(false), 0u);
  EXPECT_EQ(play_sound("click.ogg", 1.0f, false), 0u);
  EXPECT_EQ(clip->slots[3].source, 0u);
  EXPECT_EQ(clip->buffers[6], 0u);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  clip->stop_source(clip->slots[1].source);
  EXPECT_NE(play_sound("click.ogg", 1.0f, false), 0u);
  EXPECT_NE(clip->slots[1].source, 0u);
}

// Reads the 16-bit samples of a WAV file written by the wave driver.
std::vector<int16_t> read_wav_samples(const std::string& path, int& channels, int& rate) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> out;
  channels = rate = 0;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
  size_t at = 12;
  int bits = 0;
  while (at + 8 <= bytes.size()) {
    uint32_t len;
    std::memcpy(&len, &bytes[at + 4], 4);
    std::string id(&bytes[at], 4);
    if (id == "fmt ") {
      uint16_t ch, bps;
      uint32_t r;
      std::memcpy(&ch, &bytes[at + 10], 2);
      std::memcpy(&r, &bytes[at + 12], 4);
      std::memcpy(&bps, &bytes[at + 22], 2);
      channels = ch;
      rate = static_cast<int>(r);
      bits = bps;
    } else if (id == "data") {
      size_t n = std::min<size_t>(len, bytes.size() - at - 8) / 2;
      if (bits != 16) return out;
      out.resize(n);
      std::memcpy(out.data(), &bytes[at + 8], n * 2);
      return out;
    }
    at += 8 + len + (len & 1);
  }
  return out;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(to - from));
}

// Opens OpenAL Soft's wave writer: mono 16-bit at 48 kHz, no dither, no limiter,
// so the file holds the mixed samples as they are.
std::string open_wave_recorder(const std::string& dir) {
  const std::string wav = dir + "recorded.wav", conf = dir + "alsoft.conf";
  {
    std::ofstream c(conf);
    c << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 48000\n"
         "dither = false\noutput-limiter = false\n[wave]\nfile = " << wav << "\n";
  }
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return init_openal() ? wav : std::string();
}

// The first and one past the last sample louder than a faint floor.
std::pair<size_t, size_t> sounding_span(const std::vector<int16_t>& s) {
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) < 64) ++first;
  while (last > first && std::abs(s[last - 1]) < 64) --last;
  return {first, last};
}

TEST_F(SoundTest, RecordedToneHasTheGainItWasGivenAndStopsWithItsSource) {
  if (!in_fresh_process()) return;
  const std::string wav = open_wave_recorder(dir);
  ASSERT_FALSE(wav.empty());
  const double amplitude = 0.5;
  const float gain = 0.4f;
  make_tone("tone.ogg", 1, 48000, 96000, 440.0, amplitude);  // 2 s, longer than the recording
  ASSERT_TRUE(load_sound(dir, "tone.ogg"));
  auto started = std::chrono::steady_clock::now();
  uint32_t s = play_sound("tone.ogg", gain, false);
  ASSERT_NE(s, 0u);
  pump(0.6);
  find_sound("tone.ogg")->stop_source(s);
  double seconds_played =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  pump(0.4);
  close_openal();

  int channels = 0, rate = 0;
  std::vector<int16_t> samples = read_wav_samples(wav, channels, rate);
  ASSERT_EQ(channels, 1);
  ASSERT_EQ(rate, 48000);
  ASSERT_GT(samples.size(), size_t(rate * 0.8));

  // The tone: from the first sound to the last, about as long as it played.
  auto [first, last] = sounding_span(samples);
  ASSERT_LT(first, last) << "nothing was recorded";
  double played = double(last - first) / rate;
  EXPECT_NEAR(played, seconds_played, 0.1);

  // Its level in the middle: a sine of amplitude a * gain has an rms of that / sqrt 2.
  size_t mid = (first + last) / 2, half = rate / 10;
  double expected = amplitude * gain * 32767.0 / std::sqrt(2.0);
  double measured = rms(samples, mid - half, mid + half);
  EXPECT_NEAR(measured, expected, expected * 0.05);
  std::printf("played %.3f s of %.3f s; rms %.1f, expected %.1f; %zu samples, silent tail %zu\n",
              played, seconds_played, measured, expected, samples.size(), samples.size() - last);

  // After the stop the output is silent to the end.
  size_t tail = samples.size() - size_t(rate * 0.2);
  ASSERT_GT(tail, last);
  EXPECT_EQ(rms(samples, tail, samples.size()), 0.0);
}

// A sound that does not loop is stopped in the frame in which a refill finds the
// end, so the buffer still queued behind is not heard: of one second (a full
// buffer and a short end) only the first 32768 samples play.
TEST_F(SoundTest, RecordedSoundThatDoesNotLoopDropsTheBufferQueuedBehindItsEnd) {
  if (!in_fresh_process()) return;
  const std::string wav = open_wave_recorder(dir);
  ASSERT_FALSE(wav.empty());
  make_tone("one.ogg", 1, 48000, 48000);
  ASSERT_TRUE(load_sound(dir, "one.ogg"));
  sound_clip* clip = find_sound("one.ogg");
  ASSERT_NE(play_sound("one.ogg", 1.0f, false), 0u);
  ASSERT_TRUE(pump(3.0, [&] { return clip->slots[0].source == 0; }));
  pump(0.2);
  close_openal();

  int channels = 0, rate = 0;
  std::vector<int16_t> samples = read_wav_samples(wav, channels, rate);
  ASSERT_EQ(rate, 48000);
  auto [first, last] = sounding_span(samples);
  ASSERT_LT(first, last) << "nothing was recorded";
  const double heard = double(last - first);
  EXPECT_GE(heard, mono_frames_per_buffer - 64);
  EXPECT_LT(heard, mono_frames_per_buffer + 0.06 * rate);  // a frame or two of the end at most
}

}  // namespace
