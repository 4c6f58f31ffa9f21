#pragma once
// Decorations: short-lived pictures that play no part in the rules. Sled tracks,
// sparkles and the menu's snowflakes live in trash_list, the snow storm's flakes
// in sleep_list; both lists own their objects and drop each one in the frame its
// lifetime runs out. The sleigh on the first maps keeps its own state.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/timer.h"
#include "engine/vec2.h"

struct CTrash {
  ::timer lifetime;

  CTrash() = default;
  CTrash(const CTrash&) = delete;
  CTrash& operator=(const CTrash&) = delete;
  virtual ~CTrash() = default;
  virtual void update() {}
  virtual void draw() {}

  // Progress 1 or above 0.999.
  bool ran_out();
};

// A fading sled track. Kind -1 is the elf, 0 to 3 the monster kinds (3 the
// boss); any other kind shows nothing.
struct CTrace : CTrash {
  CTrace(int32_t kind, vec2 point, int32_t direction);
  void draw() override;

  int32_t direction = 0;  // 0..7, as the walker faced
  int32_t kind = 0;
  float x = 0, y = 0;
};

// A sparkle that fades in and out again over its lifetime.
struct spark : CTrash {
  spark(vec2 point, int32_t duration_ms);
  void update() override {}
  void draw() override;

  float x = 0, y = 0;
};

// A snow storm flake, turned about its top-left corner, fading ever faster.
struct CSleep : CTrash {
  explicit CSleep(vec2 point);
  void draw() override;

  float x = 0, y = 0;
  float angle = 0;  // degrees
  float size = 0;
};

// A snowflake falling 3.0 units over the main menu from above the screen,
// swaying sideways; faster flakes are larger.
struct SimpleSnow : CTrash {
  SimpleSnow();
  void update() override;
  void draw() override;

  ::timer sway;
  float x = 0;
  float x_from = 0;
  float x_to = 0;
  float y0 = 0;
  float sway_dir = 0;  // -1, 0 or 1
  float speed = 0;
  char name[16] = {};  // texture
};

extern std::vector<std::unique_ptr<CTrash>> trash_list;
extern std::vector<std::unique_ptr<CSleep>> sleep_list;

// The lists take ownership; a null pointer is not kept.
void add_trash(CTrash* t);
void add_sleep(CSleep* s);
// Updates every object once and drops, in the same pass, each one that ran out.
void update_trash();
void update_sleeps();
void draw_trash();
void draw_sleeps();
void clear_trash();
void clear_sleeps();

// The sleigh with its four reindeer on the first maps. Each reindeer plays its
// 1100 ms animation, then waits 1000 to 5999 ms before the next, in a row of the
// sheet chosen at random; the state lasts for the whole run.
constexpr int reindeer_count = 4;
extern ::timer reindeer_timers[reindeer_count];
extern int32_t reindeer_rows[reindeer_count];

void draw_sleigh_decoration(float x, float y);
