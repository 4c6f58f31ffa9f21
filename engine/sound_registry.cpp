/*
 * Keeps the loaded sounds in one map by name and forwards each request made by name to the clip
 * that owns the OpenAL sources. Requests for an unregistered name fall through harmlessly,
 * returning 0 where there is a result. The per-frame update and the calls for all sounds walk the
 * whole map.
 */
#include "engine/sound_clip.h"

std::map<std::string, std::unique_ptr<sound_clip>> sound_registry;

bool load_sound(const std::string& folder, const std::string& name) {
  // The two parts are joined as they are, so the folder must end in its own separator.
  auto clip = std::make_unique<sound_clip>((folder + name).c_str());
  if (clip->kind == -1) return false;
  // Reached only after a good load, so a failed reload keeps the earlier clip. Loading a name
  // again destroys the old clip, which stops its playing slots.
  sound_registry[name] = std::move(clip);
  return true;
}

sound_clip* find_sound(const std::string& name) {
  auto it = sound_registry.find(name);
  return it == sound_registry.end() ? nullptr : it->second.get();
}

uint32_t play_sound(const std::string& name, float gain, bool looping) {
  sound_clip* clip = find_sound(name);
  if (!clip) return 0;
  uint32_t source = clip->play(looping);
  // Source 0 means nothing started, so there is no gain to set.
  if (source) alSourcef(source, AL_GAIN, gain);
  return source;
}

void update_sounds() {
  for (auto& [name, clip] : sound_registry) clip->update();
}

void stop_all_sounds() {
  for (auto& [name, clip] : sound_registry) clip->stop_all();
}

void set_all_sounds_gain(float gain) {
  for (auto& [name, clip] : sound_registry) clip->set_gain(gain);
}

void set_sound_gain(const std::string& name, float gain) {
  if (sound_clip* clip = find_sound(name)) clip->set_gain(gain);
}

void stop_sound(const std::string& name) {
  if (sound_clip* clip = find_sound(name)) clip->stop_all();
}

int sound_slots_playing(const std::string& name) {
  sound_clip* clip = find_sound(name);
  if (!clip) return 0;
  int playing = 0;
  for (const sound_slot& slot : clip->slots) playing += slot.source != 0;
  return playing;
}

void stop_sound_source(const std::string& name, uint32_t source) {
  if (sound_clip* clip = find_sound(name)) clip->stop_source(source);
}
