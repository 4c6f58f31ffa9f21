#pragma once
// The settings file of a profile (its name + ".s"): one ".s" block "profile"
// with the window size, the mode and the two volumes.
#include "engine/sfile.h"

// Writes the settings in force to the current profile's file; nothing without
// a current profile.
void save_profile_settings();
// Reads the current profile's file into the settings: false, with the settings
// unchanged, when it cannot be opened or holds no block.
bool load_profile_settings();

// The settings as a read block gives them (a missing key reads as 0), then kept
// in range: volumes 0 to 1 (not a number: 1), a size outside 320 to 16384 in
// either direction: 1024 x 768.
void apply_settings_section(const sfile_section& section);
void clamp_settings();
