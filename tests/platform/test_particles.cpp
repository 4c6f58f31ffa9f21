// The particle library: its file format, its handles and its simulation.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/particles/magic.h"
#include "platform/particles/ptc_format.h"

namespace {

// Shared by most tests below, which rely on its numbers: the interval of 600 ms, the burst of 24
// at time 0, lives of at least 300 ms, the birth size of 12 and the single 32-pixel frame of type
// 0. Type 1 is the intensive one and has two frames. Change a value here and those expectations
// change with it.
const char* puff = R"(# a short puff
emitter puff
  interval 0 600
  spread 360
  type flakes
    burst 0 24
    life 300 600
    speed 40 120
    drag 0.8
    size 12 4
    colour FFFFFFFF 00B0D8FF
    frames 32 32 snow.png
  end
  type glow
    rate 100
    life 100 100
    frames 16 16 star02.png smoke.png
    intensive 1
  end
end
emitter second
  interval 0 10
  type t
    life 5 5
    frames 1 1 a.png
  end
end
)";

// The stream is a temporary, closed before the path is returned, so the library reads a complete
// file. Nothing removes the file; a later call with the same name overwrites it.
std::string write_temp(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("frostmarrow_ptc_" + name);
  std::ofstream(path) << text;
  return path.string();
}

// Returns the handle of the file's first emitter, or 0 if opening or loading fails; 0 is the
// handle of no emitter. The file is closed before the emitter is used, so each test that loads
// through here also relies on emitters outliving their file.
int32_t load_first(const std::string& path) {
  int32_t file = 0, em = 0;
  if (Magic_OpenFile(path.c_str(), &file) != MAGIC_SUCCESS) return 0;
  MAGIC_FIND_DATA found;
  Magic_FindFirst(file, &found, 2);
  int32_t r = Magic_LoadEmitter(file, found.name, &em);
  Magic_CloseFile(file);
  return r == MAGIC_SUCCESS ? em : 0;
}

// Locks one type, copies its particles until the library returns null, and unlocks again. The
// copies let tests compare particles from different moments. Only one type is current at a time,
// as the reading calls take no handle, so the unlock must come before the next lock. An empty
// result means either no particles or a refused lock.
std::vector<MAGIC_PARTICLE> particles_of(int32_t em, int type) {
  std::vector<MAGIC_PARTICLE> out;
  if (Magic_LockParticlesType(em, type) != MAGIC_SUCCESS) return out;
  while (const MAGIC_PARTICLE* p = Magic_GetNextParticle()) out.push_back(*p);
  Magic_UnlockParticlesType();
  return out;
}

}  // namespace

TEST(PtcFormat, ParsesEveryFieldOfTheExample) {
  std::vector<particles::emitter_def> defs;
  ASSERT_TRUE(particles::parse_ptc(puff, defs));
  // The asserted counts guard the indexing that follows.
  ASSERT_EQ(defs.size(), 2u);
  const auto& em = defs[0];
  EXPECT_EQ(em.name, "puff");
  EXPECT_EQ(em.interval_end, 600);
  ASSERT_EQ(em.types.size(), 2u);
  EXPECT_EQ(em.types[0].bursts.size(), 1u);
  EXPECT_EQ(em.types[0].colour_end, 0x00B0D8FFu);
  EXPECT_EQ(em.types[1].frames.size(), 2u);
  EXPECT_TRUE(em.types[1].intensive);
}

TEST(PtcFormat, MalformedFilesGiveNoEmitter) {
  // A complete type block, so that a case built on it can fail only through the line it gets wrong
  // around it.
  const std::string type_ok = "type t\nlife 1 2\nframes 4 4 a.png\nend\n";
  // Apart from the empty and the stray text, each case is a small valid emitter with one thing
  // wrong. A number must be read to its end, so x1 fails, and it must be a finite value, so nan
  // fails although common parsers accept it. A colour needs all eight digits, so FFF fails.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"no end of emitter", "emitter e\ninterval 0 1\n" + type_ok},
      {"no end of type", "emitter e\ninterval 0 1\ntype t\nlife 1 2\nframes 4 4 a.png\nend\n"},
      {"no type", "emitter e\ninterval 0 1\nend\n"},
      {"no interval", "emitter e\n" + type_ok + "end\n"},
      {"interval backwards", "emitter e\ninterval 5 1\n" + type_ok + "end\n"},
      {"unknown keyword", "emitter e\ninterval 0 1\nglitter 3\n" + type_ok + "end\n"},
      {"bad number", "emitter e\ninterval 0 x1\n" + type_ok + "end\n"},
      {"bad colour", "emitter e\ninterval 0 1\ntype t\nlife 1 2\ncolour FFF 0\nframes 4 4 a.png\nend\nend\n"},
      {"no frames", "emitter e\ninterval 0 1\ntype t\nlife 1 2\nend\nend\n"},
      {"no life", "emitter e\ninterval 0 1\ntype t\nframes 4 4 a.png\nend\nend\n"},
      {"zero frame size", "emitter e\ninterval 0 1\ntype t\nlife 1 2\nframes 0 4 a.png\nend\nend\n"},
      {"not a number", "emitter e\ninterval 0 nan\n" + type_ok + "end\n"},
      // Longer than the 32-bit millisecond timers that run an effect.
      {"interval too long", "emitter e\ninterval 0 1e12\n" + type_ok + "end\n"},
      {"interval too early", "emitter e\ninterval -2e8 0\n" + type_ok + "end\n"},
      // A looping emitter would wrap without end in steps too small to count.
      {"interval too short", "emitter e\ninterval 0 1e-300\n" + type_ok + "end\n"},
      {"stray text", "hello\n"},
  };
  for (const auto& [what, text] : cases) {
    // A fresh list for each case; it must still be empty after the refusal, so that a caller never
    // sees half an emitter.
    std::vector<particles::emitter_def> defs;
    EXPECT_FALSE(particles::parse_ptc(text, defs)) << what;
    EXPECT_TRUE(defs.empty()) << what;
  }
}

TEST(MagicLibrary, MissingOrBadFilesGiveNoHandle) {
  int32_t file = 0;
  EXPECT_EQ(Magic_OpenFile("/nonexistent/x.ptc", &file), MAGIC_ERROR);
  EXPECT_EQ(Magic_OpenFile(write_temp("bad.ptc", "emitter\n").c_str(), &file), MAGIC_ERROR);
  // The path names a folder here, which must be refused like a missing file.
  EXPECT_EQ(Magic_OpenFile(std::filesystem::temp_directory_path().c_str(), &file), MAGIC_ERROR);
  MAGIC_FIND_DATA found;
  EXPECT_EQ(Magic_FindFirst(12345, &found, 2), MAGIC_ERROR);
}

TEST(MagicLibrary, FirstEmitterOfAFileIsFound) {
  int32_t file = 0, em = 0;
  ASSERT_EQ(Magic_OpenFile(write_temp("puff.ptc", puff).c_str(), &file), MAGIC_SUCCESS);
  MAGIC_FIND_DATA found;
  ASSERT_EQ(Magic_FindFirst(file, &found, 2), MAGIC_SUCCESS);
  EXPECT_STREQ(found.name, "puff");
  ASSERT_EQ(Magic_LoadEmitter(file, found.name, &em), MAGIC_SUCCESS);
  Magic_CloseFile(file);
  // Asked after the file was closed: the emitter keeps its own data and does not depend on the
  // file handle.
  EXPECT_EQ(Magic_GetInterval1(em), 0.0);
  EXPECT_EQ(Magic_GetInterval2(em), 600.0);
  EXPECT_EQ(Magic_GetParticlesTypeCount(em), 2);
}

TEST(MagicLibrary, StopAndUnloadOfNoneOrFreedHandlesAreHarmless) {
  int32_t em = load_first(write_temp("puff2.ptc", puff));
  ASSERT_NE(em, 0);
  // Counted while the emitter is alive. The second unload below must change nothing, so the count
  // ends one lower, not two.
  int before = Magic_EmitterCount();
  Magic_Stop(0);
  Magic_UnloadEmitter(0);
  Magic_UnloadEmitter(em);
  Magic_Stop(em);
  Magic_UnloadEmitter(em);
  Magic_Update(em, 100);
  EXPECT_FALSE(Magic_InInterval(em));
  EXPECT_EQ(Magic_LockParticlesType(em, 0), MAGIC_ERROR);
  EXPECT_EQ(Magic_EmitterCount(), before - 1);
  // The lock just before was refused, so no type is current and there is nothing to hand out.
  EXPECT_EQ(Magic_GetNextParticle(), nullptr);
}

TEST(MagicLibrary, HandlesComeRoundAfterTheLargestPassingOverNoneAndTheLiving) {
  int32_t base = load_first(write_temp("puff_round.ptc", puff));
  ASSERT_NE(base, 0);
  auto copy = [&] {
    int32_t h = 0;
    EXPECT_EQ(Magic_DuplicateEmitter(base, &h), MAGIC_SUCCESS);
    return h;
  };
  // Sets where the search for a free handle begins; the copy gets the first one from there on that
  // is not in use.
  Magic_SetNextHandle(1);
  int32_t lowest = copy();  // the lowest handle not alive
  Magic_SetNextHandle(INT32_MAX - 1);
  // The initialisers run from left to right, so a takes the last handle but one, b the largest,
  // and c has to come round. Counting on past the largest would overflow the 32-bit integer.
  int32_t a = copy(), b = copy(), c = copy();
  EXPECT_EQ(a, INT32_MAX - 1);
  EXPECT_EQ(b, INT32_MAX);
  // Every handle up to and including lowest is taken, so the search from 1 must end above it.
  EXPECT_GT(c, lowest) << "starts over at 1 and passes over the handles still alive";
  EXPECT_LT(c, a);
  int before = Magic_EmitterCount();
  for (int32_t h : {lowest, a, b, c, base}) Magic_UnloadEmitter(h);
  // Were two of the handles equal, the second unload of that handle would do nothing and the count
  // would fall by 4.
  EXPECT_EQ(Magic_EmitterCount(), before - 5) << "five distinct emitters";
}

TEST(MagicLibrary, SimulationRunsOnlyOnTheTimeGivenAndRepeatsWithoutRandomMode) {
  int32_t em = load_first(write_temp("puff3.ptc", puff));
  Magic_Restart(em);
  EXPECT_TRUE(particles_of(em, 0).empty());  // nothing happens until updated
  Magic_Update(em, 50);
  auto first = particles_of(em, 0);
  // At 50 ms none can have died yet, as the shortest life is 300 ms, so all 24 are still there.
  ASSERT_EQ(first.size(), 24u);  // the burst at time 0
  Magic_Restart(em);
  Magic_Update(em, 50);
  auto again = particles_of(em, 0);
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly, without tolerance: the same steps from a restart must give the same bits.
    EXPECT_EQ(first[i].x, again[i].x);
    EXPECT_EQ(first[i].y, again[i].y);
  }
  Magic_SetRandomMode(em, 1);
  Magic_Restart(em);
  Magic_Update(em, 50);
  auto random = particles_of(em, 0);
  ASSERT_EQ(random.size(), first.size());
  bool differs = false;
  // One particle in another place is enough; single ones may land on the same value by chance.
  for (size_t i = 0; i < first.size(); ++i) differs |= first[i].x != random[i].x;
  EXPECT_TRUE(differs);
}

// A copy made after others were unloaded starts as a copy of its template
// does, whatever the unloaded ones were set to and however far they ran, and
// then runs the same: with either template, many times over.
TEST(MagicLibrary, CopiesAfterUnloadedOnesStartAfreshFromTheirTemplate) {
  // The two templates differ in interval, spread, number of types and number of frames, so
  // anything carried over from a copy of one into a copy of the other would show in the
  // comparison.
  const int32_t templates[] = {load_first(write_temp("puff_reuse.ptc", puff)),
                               load_first(write_temp("jet_reuse.ptc", R"(emitter jet
  interval 0 400
  spread 10
  type spark
    rate 300
    life 200 200
    speed 100 100
    frames 8 8 a.png b.png
  end
end
)"))};
  ASSERT_NE(templates[0], 0);
  ASSERT_NE(templates[1], 0);
  // Makes a copy, advances it in six steps of 35 ms, 210 in all, and records the particles of each
  // type after each step. The lists are stored step by step: 12 for the puff with its two types, 6
  // for the jet with one.
  auto run = [](int32_t source) {
    int32_t copy = 0;
    EXPECT_EQ(Magic_DuplicateEmitter(source, &copy), MAGIC_SUCCESS);
    std::vector<std::vector<MAGIC_PARTICLE>> seen;
    EXPECT_EQ(Magic_GetScale(copy), Magic_GetScale(source));
    EXPECT_EQ(Magic_GetInterval2(copy), Magic_GetInterval2(source));
    Magic_Restart(copy);
    for (int step = 0; step < 6; ++step) {
      Magic_Update(copy, 35);
      for (int t = 0; t < Magic_GetParticlesTypeCount(copy); ++t) seen.push_back(particles_of(copy, t));
    }
    // Left in a state of its own before it goes.
    Magic_SetScale(copy, 3.0f);
    Magic_SetEmitterPosition(copy, 900, 900);
    Magic_SetEmitterDirection(copy, 90);
    Magic_SetLoopMode(copy, 1);
    // From 210 this reaches 710, past the end of either interval (600 and 400), so the looping
    // copy has also wrapped before it is unloaded.
    Magic_Update(copy, 500);
    Magic_UnloadEmitter(copy);
    return seen;
  };
  // Compares exactly, and checks the sizes first so that the indexing stays in range. Only what a
  // drawn particle shows is compared: place, size, colour and frame.
  auto same = [](const std::vector<std::vector<MAGIC_PARTICLE>>& a, const std::vector<std::vector<MAGIC_PARTICLE>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].size() != b[i].size()) return false;
      for (size_t k = 0; k < a[i].size(); ++k)
        if (a[i][k].x != b[i][k].x || a[i][k].y != b[i][k].y || a[i][k].size != b[i][k].size ||
            a[i][k].colour != b[i][k].colour || a[i][k].frame != b[i][k].frame)
          return false;
    }
    return true;
  };
  const auto first_puff = run(templates[0]);
  const auto first_jet = run(templates[1]);
  // The last list must hold particles, or the comparisons below could pass on empty lists alone.
  ASSERT_FALSE(first_puff.back().empty());
  ASSERT_FALSE(first_jet.back().empty());
  const int live = Magic_EmitterCount();
  for (int round = 0; round < 20; ++round) {
    // Even rounds copy the puff and odd ones the jet, so each copy is made just after one of the
    // other template was unloaded.
    EXPECT_TRUE(same(run(templates[round % 2]), round % 2 ? first_jet : first_puff)) << "round " << round;
    EXPECT_EQ(Magic_EmitterCount(), live) << "unloaded copies are not counted";
  }
  for (int32_t t : templates) Magic_UnloadEmitter(t);
}

TEST(MagicLibrary, IntervalEndsOnceOrLoops) {
  int32_t once = load_first(write_temp("puff4.ptc", puff));
  int32_t looped = 0;
  // Both come from the same definition, so only the loop mode set below can make them differ.
  ASSERT_EQ(Magic_DuplicateEmitter(once, &looped), MAGIC_SUCCESS);
  Magic_SetLoopMode(once, 2);
  Magic_SetLoopMode(looped, 1);
  for (int32_t em : {once, looped}) {
    Magic_Restart(em);
    Magic_SetPosition(em, 0);
    EXPECT_TRUE(Magic_InInterval(em));
    // The interval is 600 long: 700 takes the first past its end and brings the second round to
    // 100.
    Magic_Update(em, 700);
  }
  EXPECT_FALSE(Magic_InInterval(once));
  EXPECT_TRUE(Magic_InInterval(looped));
  // The looping copy fired its burst again after wrapping.
  Magic_Update(looped, 550);  // wraps at 600 and fires the burst at 0 again
  // From 100, another 550 makes 650, which is 50 into the next pass. The burst fired at the wrap
  // is then 50 ms old, and no life is shorter than 300.
  EXPECT_GE(particles_of(looped, 0).size(), 24u);
  Magic_Stop(looped);
  EXPECT_FALSE(Magic_InInterval(looped));
  // Stopping ends the interval and also removes the particles at once, instead of letting them
  // live out their time.
  EXPECT_TRUE(particles_of(looped, 0).empty());
}

TEST(MagicLibrary, LockedTypeHandsOutParticlesTexturesAndBlend) {
  int32_t em = load_first(write_temp("puff5.ptc", puff));
  Magic_Restart(em);
  Magic_SetScale(em, 2.0f);
  Magic_SetEmitterPosition(em, 512, 256);
  // One millisecond fires the burst but hardly moves or shrinks anything: at most 0.12 units of
  // travel before scaling, and about 0.03 of size. The tolerances below rest on this step being
  // short.
  Magic_Update(em, 1);
  // The calls up to the unlock take no emitter handle; they answer for the type locked here.
  ASSERT_EQ(Magic_LockParticlesType(em, 0), MAGIC_SUCCESS);
  EXPECT_FALSE(Magic_IsIntensive());
  const MAGIC_PARTICLE* p = Magic_GetNextParticle();
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->size, 24.0f, 0.5f);  // 12 at birth, times the scale
  EXPECT_NEAR(p->x, 512.0f, 1.0f);
  // The particle's frame is the index of its texture within the locked type.
  const MAGIC_TEXTURE* tex = Magic_GetTexture(p->frame);
  ASSERT_NE(tex, nullptr);
  EXPECT_STREQ(tex->file, "snow.png");
  EXPECT_EQ(tex->frame_width, 32);
  // This type has a single frame, so 7 is out of range and gives null.
  EXPECT_EQ(Magic_GetTexture(7), nullptr);
  Magic_UnlockParticlesType();
  ASSERT_EQ(Magic_LockParticlesType(em, 1), MAGIC_SUCCESS);
  EXPECT_TRUE(Magic_IsIntensive());
  Magic_UnlockParticlesType();
  // Types are numbered from 0; with two of them, 2 is the first number refused.
  EXPECT_EQ(Magic_LockParticlesType(em, 2), MAGIC_ERROR);
}

TEST(MagicLibrary, DirectionZeroIsUpAndNinetyIsLeft) {
  // No spread, one particle and equal bounds for life and speed leave nothing to chance, so the
  // path depends on the direction alone.
  const char* jet =
      "emitter jet\ninterval 0 1000\nspread 0\ntype t\nburst 0 1\nlife 900 900\nspeed 1000 1000\n"
      "frames 8 8 a.png\nend\nend\n";
  int32_t em = load_first(write_temp("jet.ptc", jet));
  // Screen coordinates, with y growing downwards, so up is -1. Growing angles turn
  // counter-clockwise as seen on the screen.
  struct { float degrees, dx, dy; } cases[] = {{0, 0, -1}, {90, -1, 0}, {180, 0, 1}, {270, 1, 0}};
  for (auto c : cases) {
    Magic_SetEmitterDirection(em, c.degrees);
    Magic_Restart(em);
    Magic_Update(em, 100);  // 0.1 s at 1000 units per second
    auto ps = particles_of(em, 0);
    ASSERT_EQ(ps.size(), 1u);
    // The emitter was never moved and sits at the origin, so the place is also the distance
    // covered: 90 degrees gives (-100, 0).
    EXPECT_NEAR(ps[0].x, 100 * c.dx, 1.0f) << c.degrees;
    EXPECT_NEAR(ps[0].y, 100 * c.dy, 1.0f) << c.degrees;
  }
}

TEST(MagicLibrary, AnimatedFramesPlayInOrderAndCycleAtAnyRate) {
  // The second type has a rate so high that its frame count fits no integer type. The count must
  // be brought into the range of the three frames before it is converted, as converting a floating
  // value that does not fit is undefined.
  const char* film =
      "emitter film\ninterval 0 1000\n"
      "type slow\nburst 0 1\nlife 10000 10000\nanimate 10\nframes 8 8 a.png b.png c.png\nend\n"
      "type fast\nburst 0 1\nlife 1e300 1e300\nanimate 1e300\nframes 8 8 a.png b.png c.png\nend\n"
      "end\n";
  int32_t em = load_first(write_temp("film.ptc", film));
  Magic_Restart(em);
  Magic_Update(em, 250);
  auto slow = particles_of(em, 0);
  ASSERT_EQ(slow.size(), 1u);
  // Ten frames a second for 0.25 s is 2.5, so frame 2 is showing. At 0.35 s it is 3.5, and 3 wraps
  // to 0.
  EXPECT_EQ(slow[0].frame, 2u);
  Magic_Update(em, 100);
  EXPECT_EQ(particles_of(em, 0)[0].frame, 0u);  // the fourth frame shown is the first again
  auto fast = particles_of(em, 1);
  ASSERT_EQ(fast.size(), 1u);
  // Which frame shows is left open at such a rate; it only has to be one of the three.
  EXPECT_LT(fast[0].frame, 3u);
}

// Colour channels and sizes go from start to end over a particle's life, each
// channel rounded half away from zero; the ones that stay keep their value.
TEST(MagicLibrary, ColourAndSizeFollowTheLifeChannelByChannel) {
  // The emitter's own scale of 2 doubles the sizes expected below: a quarter of the way from 10 to
  // 30 is 15, drawn as 30. In the first type only alpha and blue change, while the equal ends of
  // the second type must give the same value at any age.
  const char* fade =
      "emitter fade\ninterval 0 1000\nscale 2\n"
      "type moving\nburst 0 1\nlife 1000 1000\nsize 10 30\ncolour FF102030 00102090\n"
      "frames 8 8 a.png\nend\n"
      "type still\nburst 0 1\nlife 1000 1000\nsize 16 16\ncolour 80FFFFFF 80FFFFFF\n"
      "frames 8 8 a.png\nend\nend\n";
  int32_t em = load_first(write_temp("fade.ptc", fade));
  ASSERT_NE(em, 0);
  Magic_Restart(em);
  struct row {
    double ms;  // the particles' age after this step
    uint32_t colour;
    float size;
  } rows[] = {
      {250, 0xBF102048u, 30.0f},  // alpha 191.25, blue 72
      {500, 0x80102060u, 40.0f},  // alpha 127.5 rounds up, blue 96
      {750, 0x40102078u, 50.0f},  // alpha 63.75, blue 120
  };
  double age = 0;
  for (const row& r : rows) {
    SCOPED_TRACE(r.ms);
    // The library takes the time passed, not the time reached, so the age so far is subtracted;
    // each step comes to 250.
    Magic_Update(em, r.ms - age);
    age = r.ms;
    auto moving = particles_of(em, 0), still = particles_of(em, 1);
    ASSERT_EQ(moving.size(), 1u);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(moving[0].colour, r.colour);
    EXPECT_FLOAT_EQ(moving[0].size, r.size);
    EXPECT_EQ(still[0].colour, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(still[0].size, 32.0f);
  }
  // Brings the age to exactly 1000. A particle whose age equals its life is already gone.
  Magic_Update(em, 1000 - age);
  EXPECT_TRUE(particles_of(em, 0).empty()) << "gone at the end of its life";
  Magic_UnloadEmitter(em);
}

// An unloaded copy's storage waits for the next copy: the handle, just used,
// finds nothing from then on, and the next copy starts as its template.
TEST(MagicLibrary, AnUnloadedHandleFindsNothingAndItsStorageServesTheNextCopy) {
  int32_t base = load_first(write_temp("puff_reuse.ptc", puff));
  ASSERT_NE(base, 0);
  int32_t old = 0, next = 0;
  ASSERT_EQ(Magic_DuplicateEmitter(base, &old), MAGIC_SUCCESS);
  // A value unlike the template's, so that a scale left behind in reused storage would be noticed
  // on the next copy.
  Magic_SetScale(old, 3.0f);
  Magic_Restart(old);
  Magic_Update(old, 50);
  ASSERT_FALSE(particles_of(old, 0).empty());
  EXPECT_FLOAT_EQ(Magic_GetScale(old), 3.0f);
  Magic_UnloadEmitter(old);
  // A handle that finds no emitter reads as scale 0 and zero types, not as the values last set.
  EXPECT_FLOAT_EQ(Magic_GetScale(old), 0.0f);
  EXPECT_FALSE(Magic_InInterval(old));
  EXPECT_EQ(Magic_GetParticlesTypeCount(old), 0);
  EXPECT_EQ(Magic_LockParticlesType(old, 0), MAGIC_ERROR);
  // Must do nothing: if it reached the waiting storage, the next copy could begin with particles.
  Magic_Update(old, 100);
  ASSERT_EQ(Magic_DuplicateEmitter(base, &next), MAGIC_SUCCESS);
  // The handle has to be new even where the storage is not, or the old one would come alive again
  // and steer the wrong emitter.
  EXPECT_NE(next, old);
  EXPECT_FLOAT_EQ(Magic_GetScale(next), Magic_GetScale(base));
  EXPECT_TRUE(particles_of(next, 0).empty()) << "the new copy was not advanced";
  Magic_UnloadEmitter(next);
  Magic_UnloadEmitter(base);
}
