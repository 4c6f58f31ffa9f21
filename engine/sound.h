#pragma once
// Sound effects and music: Ogg Vorbis files streamed through OpenAL.
//
// Every sound keeps its file and one decoder open for the whole run. Each of its
// 32 playing slots streams through two 64 KB buffers; before every refill the
// shared decoder is moved to the slot's own position, so one sound can play in
// several slots at once. update_sounds() must run once per frame.
#include <cstdint>
#include <string>

bool init_openal();   // false when no audio device could be opened
void close_openal();

bool load_sound(const std::string& folder, const std::string& name);
// Plays a registered sound and sets the gain on the started source; 0 when
// nothing plays.
uint32_t play_sound(const std::string& name, float gain, bool looping);

void update_sounds();
void stop_all_sounds();
void set_all_sounds_gain(float gain);
// Every playing slot of one sound; nothing when the name is not registered.
void set_sound_gain(const std::string& name, float gain);
void stop_sound(const std::string& name);
// How many slots of a registered sound are playing; 0 for a name not registered.
int sound_slots_playing(const std::string& name);
// Stops one source of a registered sound; nothing when the name is not registered
// or the source is not one of its own.
void stop_sound_source(const std::string& name, uint32_t source);
