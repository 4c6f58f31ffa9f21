// The flying snowball: its flight, its range, and what it hits.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/shots.h"
#include "shot_fixtures.h"

namespace {

using Snowball = shot_fixtures::Shots;
using ball = BulletSnowBall<MyEntity>;

}  // namespace

TEST_F(Snowball, FliesTwoUnitsTowardTheAimInFiveSeconds) {
  ball b({0.5f, 0.5f}, {0.5f, 1.0f}, payload(1), 10.0f);  // aimed straight down, close by
  EXPECT_EQ(running("snowball"), 1);
  game_clock += 2500;
  b.update(w.entities);
  EXPECT_NEAR(b.pos.x, 0.5f, 1e-6);
  EXPECT_NEAR(b.pos.y, 1.5f, 1e-5);  // 0.0004 units per ms, past the aimed point
  EXPECT_TRUE(b.alive);
  game_clock += 2450;  // 4950 ms: not yet over
  b.update(w.entities);
  EXPECT_TRUE(b.alive);
  game_clock += 1;
  b.update(w.entities);
  EXPECT_FALSE(b.alive);
  EXPECT_EQ(running("snowball"), 0);
  EXPECT_EQ(running("shot"), 0);  // ran out without a hit
}

TEST_F(Snowball, AimedAtItsOwnStartItStaysUntilTheFlightEnds) {
  ball b({1.0f, 0.7f}, {1.0f, 0.7f}, payload(1), 0.0f);
  for (int ms : {1, 1000, 4950}) {
    game_clock = 10000 + ms;
    b.update(w.entities);
    EXPECT_TRUE(b.alive) << ms;
    EXPECT_FALSE(std::isnan(b.pos.x));
    EXPECT_EQ(b.pos.x, 1.0f);
    EXPECT_EQ(b.pos.y, 0.7f);
  }
  game_clock = 10000 + 4951;
  b.update(w.entities);
  EXPECT_FALSE(b.alive);
}

TEST_F(Snowball, EndsOnceItsIsoDistanceFromTheStartExceedsTheRange) {
  struct row {
    vec2 aim;
    float range;
    int alive_at_ms;  // the last whole millisecond within the range
  };
  // Horizontally 0.0004 units per ms; vertically the iso distance is 1.23 times longer.
  const row rows[] = {
      {{1.5f, 0.5f}, 0.1002f, 250},
      {{0.5f, 1.5f}, 0.1002f * 1.23f, 250},
      {{1.5f, 0.5f}, 0.0f, 0},
  };
  for (const row& r : rows) {
    game_clock = 10000;
    ball b({0.5f, 0.5f}, r.aim, payload(1), r.range);
    game_clock = 10000 + r.alive_at_ms;
    b.update(w.entities);
    EXPECT_TRUE(b.alive) << r.range;
    game_clock += 1;
    b.update(w.entities);
    EXPECT_FALSE(b.alive) << r.range;
  }
}

TEST_F(Snowball, HitsTheFirstLiveRecordHoldingItEdgesIncluded) {
  uint32_t freed = record_box(0.9f, 0.5f, 1.1f, 0.7f);
  uint32_t edge = record_box(1.0f, 0.6f, 1.2f, 0.8f);  // its corner is the ball's start
  uint32_t next = record_box(0.9f, 0.5f, 1.1f, 0.7f);
  w.remove(freed);
  ball b({1.0f, 0.6f}, {1.0f, 0.6f}, payload(7, 1, 2, 3, 4), 1.0f);
  game_clock += 16;
  b.update(w.entities);
  EXPECT_FALSE(b.alive);
  EXPECT_EQ(data(edge).life, 93);
  EXPECT_EQ(data(edge).poisson, 1);
  EXPECT_EQ(data(edge).colding, 2);
  EXPECT_EQ(data(edge).stopped, 3);
  EXPECT_EQ(data(edge).shock, 4);
  EXPECT_EQ(data(next).life, 100);  // one record per ball
  EXPECT_EQ(running("snowball"), 0);
  EXPECT_EQ(running("shot"), 1);
}

TEST_F(Snowball, KeepsItsOwnCopyOfThePayloadAndRunsInTheWorld) {
  uint32_t target = record_at(1.3f, 0.5f);
  hitdata p = payload(30);
  w.add_action(new ball({1.0f, 0.5f}, {2.0f, 0.5f}, p, 1.0f));
  p.damage = 1000;
  int frames = 0;
  while (!w.actions.empty() && frames < 1000) {
    game_clock += 10;
    w.update();
    ++frames;
  }
  // 0.28 units to the box's edge at 0.004 a frame.
  EXPECT_EQ(frames, 70);
  EXPECT_EQ(data(target).life, 70);
}
