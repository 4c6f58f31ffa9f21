#pragma once
// Mouse and keyboard state of the current frame. The mouse is polled once per
// frame; the window procedure stores the last key released and the last
// character typed. Consumers clear what they took so it does not act twice.
#include <cstdint>

// Button states: 2 down, 1 up, 0 cleared by a consumer until the next poll.
extern int32_t left_button;
extern int32_t right_button;
extern int32_t left_button_prev;  // the state before this frame's poll
extern int32_t right_button_prev;

extern float mouse_px;  // pointer in client pixels (may lie outside the client area)
extern float mouse_py;
extern float client_width;  // client area size in pixels
extern float client_height;

extern uint8_t system_cursor_shown;  // the system cursor is visible (above the client area)

extern uint8_t last_key_up;  // virtual-key code of the last key released, 0 when none
extern uint8_t last_char;    // last character typed, 0 when none

// Once per frame, before the screen elements are updated.
void poll_input();

bool left_pressed();
bool left_released();
bool right_released();
bool left_down();
bool right_down();
bool left_up();
void clear_buttons();

// Pointer on the logical screen, clamped to [0, 2] x [0, 1.5].
float mouse_x();
float mouse_y();
// The same conversions without clamping.
float pixel_to_logical_x(float pixel);
float pixel_to_logical_y(float pixel);

// A key (virtual-key code) is held now, or went down since it was last asked
// about; asked of the window at the moment of the call, not at the poll.
bool key_held(int code);

// True once for a key released since it was last cleared; consumes it.
bool key_released(int code);
void clear_keys();
