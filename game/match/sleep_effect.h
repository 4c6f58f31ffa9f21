#pragma once
// The snowman's sleep effect: on the snowman's map the "zzz" shows while it can
// be woken; waking it stops the effect (the snowman's own update does that).

// Once a frame: starts the effect once the snowman has rested, or stops a
// running one on any other map.
void update_sleep_effect();
