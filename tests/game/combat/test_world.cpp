#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "game/combat/world.h"

namespace {

hitdata with_life(int32_t life) {
  hitdata d;
  d.life = life;
  return d;
}

uint32_t add_at(world& w, float x, float y, int32_t life = 10) {
  const float pos[3] = {x, y, 0};
  const float lo[3] = {x - 0.01f, y - 0.02f, 0};
  const float hi[3] = {x + 0.01f, y + 0.02f, 0};
  return w.add_entity(with_life(life), lo, hi, pos);
}

TEST(CombatWorld, IdsStartAt17AndFreedSlotsAreReused) {
  world w;
  uint32_t a = add_at(w, 0.1f, 0.1f);
  uint32_t b = add_at(w, 0.2f, 0.2f);
  EXPECT_EQ(a, 17u);
  EXPECT_EQ(b, 18u);
  w.remove(b);
  EXPECT_EQ(w.exists(b), 0u);
  uint32_t c = add_at(w, 0.3f, 0.3f);
  EXPECT_EQ(c, 19u);
  ASSERT_EQ(w.entities.size(), 2u);
  EXPECT_EQ(w.entities[1].id, 19u);
  // A freed lower slot is taken before appending.
  w.remove(a);
  EXPECT_EQ(add_at(w, 0.4f, 0.4f), 20u);
  EXPECT_EQ(w.entities[0].id, 20u);
  EXPECT_EQ(w.entities.size(), 2u);
}

TEST(CombatWorld, IdsKeepCountingAfterTheEntitiesAreErasedAndSkipTheLowRangeOnWrap) {
  world w;
  add_at(w, 0, 0);
  w.entities.clear();
  EXPECT_EQ(add_at(w, 0, 0), 18u);
  w.next_id = -1;  // 0xffffffff: the next id wraps to 0
  EXPECT_EQ(add_at(w, 0, 0), 16u);
  EXPECT_EQ(add_at(w, 0, 0), 17u);
}

TEST(CombatWorld, LookupsOfAbsentIds) {
  world w;
  uint32_t a = add_at(w, 0.5f, 0.5f);
  EXPECT_EQ(w.exists(a), a);
  EXPECT_NE(w.find(a), nullptr);
  EXPECT_EQ(w.data(a)->life, 10);
  EXPECT_EQ(w.exists(999), 0u);
  EXPECT_EQ(w.find(999), nullptr);
  EXPECT_EQ(w.data(999), nullptr);
  const float p[3] = {1, 1, 0};
  w.set_position(999, p);
  w.remove(999);
  // Id 0 marks free slots; it never names a record.
  w.remove(a);
  EXPECT_EQ(w.exists(0), 0u);
  EXPECT_EQ(w.find(0), nullptr);
  EXPECT_EQ(w.data(0), nullptr);
}

TEST(CombatWorld, MovingCarriesTheBox) {
  world w;
  uint32_t a = add_at(w, 0.5f, 0.5f);
  const float p[3] = {1.0f, 0.25f, 0};
  w.set_position(a, p);
  const MyEntity* e = w.find(a);
  EXPECT_FLOAT_EQ(e->pos[0], 1.0f);
  EXPECT_FLOAT_EQ(e->pos[1], 0.25f);
  EXPECT_FLOAT_EQ(e->bbox_min[0], 0.99f);
  EXPECT_FLOAT_EQ(e->bbox_min[1], 0.23f);
  EXPECT_FLOAT_EQ(e->bbox_max[0], 1.01f);
  EXPECT_FLOAT_EQ(e->bbox_max[1], 0.27f);
}

TEST(CombatWorld, NearestPrefersTheLowerSlotOnTiesAndSkipsFreeSlots) {
  world w;
  const float origin[3] = {0, 0, 0};
  EXPECT_EQ(w.find_nearest(origin), 0u);
  uint32_t far = add_at(w, 1.0f, 1.0f);
  uint32_t left = add_at(w, 0.4f, 0.5f);
  uint32_t right = add_at(w, 0.6f, 0.5f);
  const float centre[3] = {0.5f, 0.5f, 0};
  EXPECT_EQ(w.find_nearest(centre), left);
  w.remove(left);
  EXPECT_EQ(w.find_nearest(centre), right);
  const float corner[3] = {1.1f, 1.1f, 0};
  EXPECT_EQ(w.find_nearest(corner), far);
  // Squared distance 250000 and beyond is out of range.
  const float away[3] = {600.0f, 0, 0};
  EXPECT_EQ(w.find_nearest(away), 0u);
}

TEST(CombatWorld, RandomPickInRadius) {
  world w;
  uint32_t on = add_at(w, 0.5f, 0.5f);
  add_at(w, 0.75f, 0.5f);
  EXPECT_EQ(w.pick_random_in_radius({0.5f, 0.5f}, 0.0f), 0u);  // strict: radius 0 finds nothing
  EXPECT_EQ(w.pick_random_in_radius({0.5f, 0.5f}, 0.1f), on);
  // 0.25 away, exact in binary, is not inside (0.4 is not exact and may fall inside).
  EXPECT_EQ(w.pick_random_in_radius({0.5f, 0.5f}, 0.25f), on);
  EXPECT_EQ(w.pick_random_in_radius({5.0f, 5.0f}, 0.1f), 0u);

  std::set<uint32_t> seen;
  for (unsigned seed = 1; seed < 60; ++seed) {
    std::srand(seed);
    seen.insert(w.pick_random_in_radius({0.7f, 0.5f}, 0.3f));
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(CombatWorld, RandomPickLooksAtTheFirstFiftyOnly) {
  world w;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 80; ++i) ids.push_back(add_at(w, 0.5f, 0.5f));
  std::set<uint32_t> first50(ids.begin(), ids.begin() + 50);
  for (unsigned seed = 1; seed < 400; ++seed) {
    std::srand(seed);
    int expect = std::rand() % 50;
    std::srand(seed);
    uint32_t got = w.pick_random_in_radius({0.5f, 0.5f}, 0.1f);
    ASSERT_EQ(got, ids[expect]);
  }
}

TEST(HitData, DamageSubtractsAndStatusTakesTheLonger) {
  hitdata e;
  e.life = 100;
  e.colding = 20;
  e.poisson = 1;
  e.stopped = 7;
  e.shock = 0;
  hitdata hit;
  hit.damage = 15;
  hit.colding = 5;
  hit.poisson = 9;
  hit.stopped = 7;
  hit.shock = 3;
  hit.life = 1000;  // not used by a payload
  e.apply(hit);
  EXPECT_EQ(e.life, 85);
  EXPECT_EQ(e.colding, 20);
  EXPECT_EQ(e.poisson, 9);
  EXPECT_EQ(e.stopped, 7);
  EXPECT_EQ(e.shock, 3);
  EXPECT_EQ(e.damage, 0);
  hitdata weak;
  weak.colding = 3;
  hitdata cold;
  cold.colding = 5;
  weak.apply(cold);
  EXPECT_EQ(weak.colding, 5);
}

// Balance-file damage at the ends of the integer range: the life stops there.
TEST(HitData, HugeDamageSaturatesTheLife) {
  struct hit_case {
    int32_t life, damage, second_damage, expected;
  };
  const hit_case cases[] = {
      {100, INT32_MAX, INT32_MAX, INT32_MIN},
      {100, INT32_MIN, 0, INT32_MAX},
      {-5, INT32_MIN, INT32_MIN, INT32_MAX},
      {100, 60, 60, -20},
  };
  for (const hit_case& c : cases) {
    hitdata e;
    e.life = c.life;
    hitdata hit;
    hit.damage = c.damage;
    e.apply(hit);
    hit.damage = c.second_damage;
    e.apply(hit);
    EXPECT_EQ(e.life, c.expected) << c.life << " " << c.damage << " " << c.second_damage;
  }
}

// An action that records its updates, ends after a set number of them and can
// append another action to the world while it runs.
struct probe : action<MyEntity> {
  std::vector<int>* log;
  int tag;
  int lifetime;
  world* spawn_into = nullptr;
  int* deleted = nullptr;
  probe(std::vector<int>* l, int t, int life) : log(l), tag(t), lifetime(life) {}
  ~probe() override {
    if (deleted) ++*deleted;
  }
  void update(std::vector<MyEntity>& entities) override {
    log->push_back(tag);
    if (!entities.empty()) entities[0].data.life -= 1;
    if (spawn_into) {
      spawn_into->add_action(new probe(log, tag * 10, 1));
      spawn_into = nullptr;
    }
    if (--lifetime <= 0) alive = 0;
  }
};

TEST(CombatWorld, UpdateRunsEveryActionOnceAndRemovesThoseThatEnded) {
  world w;
  std::vector<int> log;
  int deleted = 0;
  auto* a = new probe(&log, 1, 1);
  auto* b = new probe(&log, 2, 2);
  auto* c = new probe(&log, 3, 2);
  a->deleted = b->deleted = c->deleted = &deleted;
  b->spawn_into = &w;
  w.add_action(a);
  w.add_action(b);
  w.add_action(c);
  w.update();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 20}));  // the appended one runs in the same pass
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(w.actions.size(), 2u);
  EXPECT_EQ(w.actions[0], b);
  EXPECT_EQ(w.actions[1], c);
  log.clear();
  w.update();
  EXPECT_EQ(log, (std::vector<int>{2, 3}));
  EXPECT_TRUE(w.actions.empty());
  EXPECT_EQ(deleted, 3);
}

TEST(CombatWorld, UpdateFreesRecordsWithoutLife) {
  world w;
  uint32_t dead = add_at(w, 0.1f, 0.1f, 0);
  uint32_t alive = add_at(w, 0.2f, 0.2f, 1);
  uint32_t below = add_at(w, 0.3f, 0.3f, -5);
  w.update();
  EXPECT_EQ(w.exists(dead), 0u);
  EXPECT_EQ(w.exists(alive), alive);
  EXPECT_EQ(w.exists(below), 0u);
  EXPECT_EQ(w.entities.size(), 3u);  // freed, not erased

  // A hit from an action counts in the same update.
  std::vector<int> log;
  w.entities.clear();
  uint32_t target = add_at(w, 0.5f, 0.5f, 1);
  w.add_action(new probe(&log, 1, 5));
  w.update();
  EXPECT_EQ(w.exists(target), 0u);
}

TEST(CombatWorld, ClearActionsDeletesEachOnceAndSkipsNulls) {
  world w;
  std::vector<int> log;
  int deleted = 0;
  auto* a = new probe(&log, 1, 9);
  a->deleted = &deleted;
  w.add_action(a);
  w.actions.push_back(nullptr);
  w.clear_actions();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(w.actions.empty());
}

// Lookups by id against a walk over the slots, through everything that changes
// the records: additions into reused slots, removals, records whose life ran
// out, and the callers' own changes (emptying the list, freeing or moving a
// slot behind the world's back).
TEST(CombatWorld, LookupsFindWhatAWalkOverTheSlotsFinds) {
  world w;
  std::vector<uint32_t> issued;
  auto walk = [&](uint32_t id) -> const MyEntity* {
    for (const auto& e : w.entities)
      if (id != 0 && e.id == id) return &e;
    return nullptr;
  };
  std::srand(5);
  for (int step = 0; step < 4000; ++step) {
    const int action = std::rand() % 12;
    if (action < 5 || issued.empty()) {
      issued.push_back(add_at(w, 0.001f * static_cast<float>(step % 1000), 0.5f));
    } else if (action < 7) {
      w.remove(issued[static_cast<std::size_t>(std::rand()) % issued.size()]);
    } else if (action < 8 && !w.entities.empty()) {
      w.entities[static_cast<std::size_t>(std::rand()) % w.entities.size()].data.life = 0;
      w.update();
    } else if (action < 9 && !w.entities.empty()) {
      w.entities[static_cast<std::size_t>(std::rand()) % w.entities.size()].id = 0;
    } else if (action < 10 && w.entities.size() > 1) {
      std::swap(w.entities.front(), w.entities.back());
    } else if (action < 11 && step % 97 == 0) {
      w.entities.clear();
    } else {
      const uint32_t id = issued[static_cast<std::size_t>(std::rand()) % issued.size()];
      const float to[3] = {0.25f, 0.75f, 0.0f};
      w.set_position(id, to);
      if (const MyEntity* e = walk(id)) {
        ASSERT_EQ(e->pos[0], 0.25f);
      }
    }
    for (uint32_t id : {issued.back(), issued[static_cast<std::size_t>(std::rand()) % issued.size()], 0u, 99999u}) {
      const MyEntity* want = walk(id);
      ASSERT_EQ(w.find(id), want) << "id " << id << " at step " << step;
      ASSERT_EQ(w.exists(id), want ? id : 0u);
      ASSERT_EQ(w.data(id), want ? &w.find(id)->data : nullptr);
    }
  }
}

// Once the id counter came round a live record may share a new id: moving and
// removing take every record with it, lookups give the first in slot order,
// whichever the world saw last.
TEST(CombatWorld, RecordsSharingAnIdMoveAndGoTogetherAndTheFirstIsFound) {
  world w;
  const uint32_t old = add_at(w, 0.1f, 0.1f, 10);  // slot 0
  w.next_id = -1;
  const uint32_t other = add_at(w, 0.2f, 0.2f, 20);  // slot 1
  EXPECT_EQ(other, 16u);
  ASSERT_EQ(add_at(w, 0.3f, 0.3f, 30), old);  // slot 2, the same id
  EXPECT_EQ(w.find(other), &w.entities[1]);
  EXPECT_EQ(w.find(old), &w.entities[0]);
  EXPECT_EQ(w.data(old)->life, 10);
  EXPECT_EQ(w.exists(old), old);

  const float to[3] = {1.0f, 1.0f, 0.0f};
  w.set_position(old, to);
  for (std::size_t slot : {0u, 2u}) {
    EXPECT_EQ(w.entities[slot].pos[0], 1.0f) << slot;
    EXPECT_FLOAT_EQ(w.entities[slot].bbox_min[1], 0.98f) << slot;
  }
  EXPECT_EQ(w.entities[1].pos[0], 0.2f) << "another id stays";

  w.remove(old);
  EXPECT_EQ(w.entities[0].id, 0u);
  EXPECT_EQ(w.entities[2].id, 0u);
  EXPECT_EQ(w.exists(old), 0u);
  EXPECT_EQ(w.find(other), &w.entities[1]);

  // A counter set back: the new record takes a lower slot than the live one
  // with its id, and is then the first.
  world v;
  add_at(v, 0.1f, 0.1f);
  const uint32_t kept = add_at(v, 0.2f, 0.2f, 5);  // slot 1
  v.remove(17);
  v.next_id = static_cast<int32_t>(kept) - 1;
  ASSERT_EQ(add_at(v, 0.3f, 0.3f, 7), kept);  // slot 0
  EXPECT_EQ(v.data(kept)->life, 7);
  v.set_position(kept, to);
  EXPECT_EQ(v.entities[0].pos[0], 1.0f);
  EXPECT_EQ(v.entities[1].pos[0], 1.0f);
  v.remove(kept);
  EXPECT_EQ(v.exists(kept), 0u);
  EXPECT_EQ(v.entities[1].id, 0u);
}

// The same against a walk over the slots, with the counter set back now and
// then so that ids repeat, through additions, removals, records whose life ran
// out and the list emptied.
TEST(CombatWorld, LookupsMovesAndRemovalsMatchAWalkWhileIdsRepeat) {
  world w;
  std::vector<uint32_t> issued;
  auto first = [&](uint32_t id) -> const MyEntity* {
    for (const auto& e : w.entities)
      if (id != 0 && e.id == id) return &e;
    return nullptr;
  };
  int shared = 0;  // steps at which two live records had one id
  std::srand(11);
  for (int step = 0; step < 4000; ++step) {
    std::set<uint32_t> live;
    for (const auto& e : w.entities)
      if (e.id != 0 && !live.insert(e.id).second) {
        ++shared;
        break;
      }
    const int action = std::rand() % 12;
    if (action < 4 || issued.empty()) {
      if (std::rand() % 6 == 0 && w.next_id > 20) w.next_id -= 1 + std::rand() % 4;
      issued.push_back(add_at(w, 0.001f * static_cast<float>(step % 1000), 0.5f));
    } else if (action < 6) {
      const uint32_t id = issued[static_cast<std::size_t>(std::rand()) % issued.size()];
      w.remove(id);
      ASSERT_EQ(first(id), nullptr) << "every record with id " << id << " is gone at step " << step;
    } else if (action < 7 && !w.entities.empty()) {
      w.entities[static_cast<std::size_t>(std::rand()) % w.entities.size()].data.life = 0;
      w.update();
    } else if (action < 8 && step % 211 == 0) {
      w.entities.clear();
    } else {
      const uint32_t id = issued[static_cast<std::size_t>(std::rand()) % issued.size()];
      const float to[3] = {0.001f * static_cast<float>(step), 0.75f, 0.0f};
      w.set_position(id, to);
      for (const auto& e : w.entities) {
        if (e.id == id) {
          ASSERT_EQ(e.pos[0], to[0]) << "id " << id << " at step " << step;
        }
      }
    }
    for (uint32_t id : {issued.back(), issued[static_cast<std::size_t>(std::rand()) % issued.size()], 0u}) {
      const MyEntity* want = first(id);
      ASSERT_EQ(w.find(id), want) << "id " << id << " at step " << step;
      ASSERT_EQ(w.exists(id), want ? id : 0u);
      ASSERT_EQ(w.data(id), want ? &w.find(id)->data : nullptr);
    }
  }
  EXPECT_GT(shared, 100);
}

TEST(CombatWorld, GlobalWorldStartsEmpty) {
  EXPECT_EQ(combat_world.next_id, 16);
  EXPECT_TRUE(combat_world.entities.empty());
  EXPECT_TRUE(combat_world.actions.empty());
}

}  // namespace
