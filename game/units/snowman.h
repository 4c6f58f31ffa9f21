#pragma once
// The snowman beside the present pile. Woken by a click while a monster is in
// its reach, it throws two snowballs a cycle at a monster picked at random
// within its radius for as long as its act lasts, then rests for its cooldown.
#include <cstdint>

#include "engine/timer.h"
#include "engine/vec2.h"
#include "game/units/cgobj.h"
#include "game/combat/world.h"

struct snowman : cgobj {
  float rect[4] = {};  // click rectangle: left, top, right, bottom
  ::world* world = nullptr;
  uint32_t target_id = 0;  // 0 when none
  hitdata shot;            // the snowballs' payload
  float radius = 0.0f;     // reach and snowball range
  timer cycle_timer;       // one throw cycle; run out between activations
  timer cooldown_timer;    // until it can be woken again
  timer act_timer;         // one activation
  uint8_t threw_first = 0;
  uint8_t threw_second = 0;

  explicit snowman(vec2 point);
  snowman(const snowman&) = delete;
  snowman& operator=(const snowman&) = delete;

  void update();
  void draw(int pass) override;  // the same in every pass
  bool is_mouse_over() const;

 private:
  void wake();
  void throw_from(vec2 from, vec2 aim);
};

// Once a frame on the maps that have the snowman; works on the_snowman.
void update_snowman();
