#pragma once
// One loaded sound and the registry of them: the OpenAL and Vorbis side of the
// sound, for the sound's own files and their tests. The rest of the program plays
// sounds by name through engine/sound.h.
#include <AL/al.h>
#ifndef OV_EXCLUDE_STATIC_CALLBACKS
#define OV_EXCLUDE_STATIC_CALLBACKS  // the program hands the decoder its own callbacks
#endif
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"

constexpr int sound_slot_count = 32;
constexpr int sound_stream_bytes = 65536;  // one stream buffer

struct sound_slot {
  uint32_t source = 0;   // OpenAL source; 0 when the slot is free
  int64_t position = 0;  // PCM sample this slot's stream continues from
};

class sound_clip {
 public:
  // Opens and starts decoding an Ogg Vorbis file; kind stays -1 when the path does
  // not end in "ogg" (any case), cannot be opened or is not an Ogg Vorbis stream.
  explicit sound_clip(const char* path);
  ~sound_clip();
  sound_clip(const sound_clip&) = delete;
  sound_clip& operator=(const sound_clip&) = delete;

  // Starts the sound on the lowest free slot; 0 when all slots are busy or there
  // is no audio device. The looping flag is kept for the whole sound: every slot
  // streams by the flag of the latest play.
  uint32_t play(bool looping);
  void stop_source(uint32_t source);  // frees the slot holding that source
  void stop_all();
  void set_gain(float gain);
  void update();  // refills the streams, restarts starved sources, frees finished slots

  int32_t kind = -1;                          // -1 not loaded, 1 Ogg Vorbis stream
  sound_slot slots[sound_slot_count];
  uint32_t buffers[sound_slot_count * 2] = {};  // slot i owns 2i and 2i + 1
  std::FILE* file = nullptr;
  OggVorbis_File decoder{};
  vorbis_info* info = nullptr;
  int32_t format = 0;  // AL_FORMAT_MONO16 or AL_FORMAT_STEREO16
  uint8_t loop = 0;

 private:
  // What a fill from `from` gives: whether the stream could be placed there,
  // where it stands afterwards and the samples read.
  struct decoded {
    int64_t from = 0;
    bool placed = false;
    int64_t to = 0;
    std::vector<char> pcm;
  };

  bool fill_buffer(sound_slot& slot, uint32_t buffer);
  bool decode(int64_t from, char* out, int& count, int64_t& to);
  bool queue(sound_slot& slot, uint32_t buffer, bool placed, int64_t to, const char* pcm, int count);

  // The first buffers of the stream, decoded once for each looping flag: every
  // play starts there, and a short sound never gets past them.
  std::vector<decoded> opening_[2];
  std::unique_ptr<char[]> scratch_;  // one stream buffer, for the fills not kept
};

// Loaded sounds by bare file name ("click.ogg"); names compare byte by byte.
extern std::map<std::string, std::unique_ptr<sound_clip>> sound_registry;

sound_clip* find_sound(const std::string& name);
