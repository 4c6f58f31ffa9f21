#include <AL/alc.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "engine/sound_clip.h"
#include "platform/files.h"

namespace {

// The decoder reads the file through these, so the program keeps the FILE*.
size_t stream_read(void* buffer, size_t size, size_t count, void* file) {
  return std::fread(buffer, 1, size * count, static_cast<std::FILE*>(file));
}

int stream_seek(void* file, ogg_int64_t offset, int whence) {
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(static_cast<int32_t>(offset)),
                    whence);
}

int stream_close(void* file) {
  std::fclose(static_cast<std::FILE*>(file));
  return 0;
}

long stream_tell(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

bool ends_in_ogg(const char* path) {
  size_t n = std::strlen(path);
  if (n < 3) return false;
  const char* end = path + n - 3;
  return std::tolower(static_cast<unsigned char>(end[0])) == 'o' &&
         std::tolower(static_cast<unsigned char>(end[1])) == 'g' &&
         std::tolower(static_cast<unsigned char>(end[2])) == 'g';
}

// Without a current context the AL calls do nothing and leave their outputs unset.
bool have_audio() { return alcGetCurrentContext() != nullptr; }

}  // namespace

sound_clip::sound_clip(const char* path) {
  if (!path || !ends_in_ogg(path)) return;
  file = platform::open_file(path, "rb");
  if (!file) return;
  ov_callbacks callbacks{stream_read, stream_seek, stream_close, stream_tell};
  if (ov_open_callbacks(file, &decoder, nullptr, 0, callbacks) < 0) {
    std::fclose(file);
    file = nullptr;
    return;
  }
  info = ov_info(&decoder, -1);
  kind = 1;
  format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

sound_clip::~sound_clip() {
  if (kind != 1) return;
  // Sources left playing would outlive the buffers they stream from.
  if (have_audio()) stop_all();
  ov_clear(&decoder);  // closes the file through stream_close
}

namespace {
constexpr std::size_t kept_buffers = 3;  // for each looping flag
}  // namespace

// A damaged stream may refuse the seek and go on from wherever it stands; a
// stream that cannot be placed has nothing more to give.
bool sound_clip::decode(int64_t from, char* out, int& count, int64_t& to) {
  count = 0;
  if (ov_pcm_seek(&decoder, from) != 0) return false;
  while (count < sound_stream_bytes) {
    int section = 0;
    long got = ov_read(&decoder, out + count, sound_stream_bytes - count, 0, 2, 1, &section);
    if (got > 0) {
      count += static_cast<int>(got);
    } else {
      if (got == 0 && loop) ov_raw_seek(&decoder, 0);
      break;
    }
  }
  to = ov_pcm_tell(&decoder);
  return true;
}

bool sound_clip::queue(sound_slot& slot, uint32_t buffer, bool placed, int64_t to, const char* pcm, int count) {
  if (!placed) return false;
  slot.position = to;
  if (count == 0) return false;
  alBufferData(buffer, format, pcm, count, static_cast<ALsizei>(info->rate));
  return true;
}

// The decoder gives the same samples for the same place in the stream, so the
// opening is decoded only by the first play that needs it.
bool sound_clip::fill_buffer(sound_slot& slot, uint32_t buffer) {
  std::vector<decoded>& kept = opening_[loop ? 1 : 0];
  for (const decoded& d : kept)
    if (d.from == slot.position)
      return queue(slot, buffer, d.placed, d.to, d.pcm.data(), static_cast<int>(d.pcm.size()));

  if (!scratch_) scratch_ = std::make_unique<char[]>(sound_stream_bytes);
  const int64_t from = slot.position;
  int count = 0;
  int64_t to = from;
  const bool placed = decode(from, scratch_.get(), count, to);
  // The opening is the chain of fills from sample 0, each from where the last
  // one left the stream.
  bool opening = from == 0 && kept.empty();
  for (const decoded& d : kept) opening = opening || (d.placed && d.to == from && !d.pcm.empty());
  if (opening && kept.size() < kept_buffers)
    kept.push_back({from, placed, to, std::vector<char>(scratch_.get(), scratch_.get() + count)});
  return queue(slot, buffer, placed, to, scratch_.get(), count);
}

uint32_t sound_clip::play(bool looping) {
  if (kind != 1 || !have_audio()) return 0;
  int index = 0;
  while (index < sound_slot_count && slots[index].source != 0) ++index;
  if (index == sound_slot_count) return 0;

  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;  // out of sources
  loop = looping ? 1 : 0;
  sound_slot& slot = slots[index];
  slot.source = source;
  slot.position = 0;

  ALuint pair[2] = {0, 0};
  alGenBuffers(2, pair);
  if (alGetError() != AL_NO_ERROR) pair[0] = pair[1] = 0;
  ALuint queue[2];
  int queued = 0;
  for (ALuint& buffer : pair) {
    if (buffer && fill_buffer(slot, buffer)) {
      queue[queued++] = buffer;
    } else if (buffer) {
      alDeleteBuffers(1, &buffer);  // an unfilled buffer is never queued
      buffer = 0;
    }
  }
  buffers[2 * index] = pair[0];
  buffers[2 * index + 1] = pair[1];
  if (queued == 0) {  // nothing could be decoded: nothing plays
    stop_source(source);
    return 0;
  }
  alSourceQueueBuffers(source, queued, queue);
  alSourcePlay(source);
  return source;
}

void sound_clip::stop_source(uint32_t source) {
  if (!alIsSource(source)) return;
  int index = 0;
  while (index < sound_slot_count && slots[index].source != source) ++index;
  if (index == sound_slot_count) return;
  slots[index].source = 0;
  slots[index].position = 0;
  alSourceStop(source);
  ALint queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  for (ALint i = 0; i < queued; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    alDeleteBuffers(1, &buffer);
  }
  buffers[2 * index] = 0;
  buffers[2 * index + 1] = 0;
  alDeleteSources(1, &source);
}

void sound_clip::stop_all() {
  for (sound_slot& slot : slots) stop_source(slot.source);
}

void sound_clip::set_gain(float gain) {
  for (sound_slot& slot : slots)
    if (alIsSource(slot.source)) alSourcef(slot.source, AL_GAIN, gain);
}

void sound_clip::update() {
  if (kind != 1 || !have_audio()) return;
  for (sound_slot& slot : slots) {
    if (slot.source == 0) continue;
    ALuint source = slot.source;
    ALint processed = 0, state = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    for (ALint i = 0; i < processed; ++i) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      if (!fill_buffer(slot, buffer)) {
        // The stream has ended (or cannot be decoded): the slot is freed at once,
        // and the sound's later slots wait for the next frame.
        alDeleteBuffers(1, &buffer);
        stop_source(source);
        return;
      }
      alSourceQueueBuffers(source, 1, &buffer);
    }
    if (state == AL_STOPPED) alSourcePlay(source);
  }
}
