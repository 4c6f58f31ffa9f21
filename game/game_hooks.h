#pragma once
// Installs what the game gives the frame's hooks (engine/frame_hooks.h).
void install_game_hooks();
