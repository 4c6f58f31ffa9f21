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
extern uint8_t last_char;    // the character handed to this frame, 0 when none or taken

// What the window procedure receives between frames. Characters wait in the
// order they were typed and each frame takes the next one into last_char, so
// several typed between two frames all arrive. A key let go while characters
// wait comes with the character typed before it, so an Enter never overtakes
// the letters of the name it ends; with nothing waiting it is set at once.
// Past the queue's limit the oldest letters go, never a key-up.
void queue_typed_char(uint8_t c);
void queue_key_up(uint8_t code);
void clear_typed_input();  // forgets what waits (a fixture's fresh start)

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
// Forgets the key released and those still waiting behind typed characters,
// for a screen that starts afresh; the characters still arrive.
void clear_keys();
