/*
 * Runs the texture and datafile registries against a null device and a scratch folder, then tests
 * the texture map alone against simpler references. The picture cases write small files, load them
 * by name list, and read back the global registries and the device's count of live textures. The
 * device must be current before anything loads. Teardown empties the registries while it still is,
 * so no entry or handle reaches the next case. The map cases need no device, because they only set
 * the width of plain entries.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/picture_fixtures.h"
#include "engine/registries.h"
#include "platform/null_device.h"

using platform::recorded_call;

namespace {

struct Registries : ::testing::Test {
  platform::null_device dev;
  fixtures::scratch_folder dir;
  // Must stay below dir: members are initialised in declaration order, and this one calls into
  // dir.
  std::string folder = dir.program_folder();

  void SetUp() override { platform::set_current_device(&dev); }
  // The registries are global and outlive the fixture, so they are emptied here. That comes before
  // the device is unset, because the handles in the entries belong to this device.
  void TearDown() override {
    release_resources();
    platform::set_current_device(nullptr);
  }
  // A failed ASSERT returns from this helper only. The test is marked as failed, but its body
  // carries on after the call.
  void png(const std::string& name, int w, int h) {
    ASSERT_TRUE(fixtures::write_png(dir.file(name), w, h, fixtures::solid(w, h, 0x204080FF)));
  }
  void jpg(const std::string& name, int w, int h) {
    ASSERT_TRUE(fixtures::write_jpeg(dir.file(name), w, h, 10, 200, 30));
  }
};

TEST_F(Registries, NamesIgnoreCaseInBothRegistries) {
  png("Hand.png", 2, 2);
  load_textures("Hand", folder.c_str());
  register_datafiles("Menu", "data\\");
  EXPECT_EQ(find_texture("hand"), find_texture("HAND"));
  ASSERT_NE(find_texture("hand"), nullptr);
  EXPECT_NE(find_texture("hand")->handle, 0u);
  ASSERT_NE(find_datafile("menu"), nullptr);
  EXPECT_EQ(find_datafile("mEnU"), find_datafile("Menu"));
  EXPECT_EQ(find_datafile("menu")->path, "data\\Menu.s");

  // A second load under another case is the same entry, not a new one.
  load_textures("hand", folder.c_str());
  // The key ignores case but the path does not: registering again keeps the one entry and rebuilds
  // its path from the newer spelling, so data\Menu.s becomes data\MENU.s.
  register_datafiles("MENU", "data\\");
  EXPECT_EQ(texture_registry.size(), 1u);
  EXPECT_EQ(datafile_registry.size(), 1u);
  EXPECT_EQ(find_datafile("menu")->path, "data\\MENU.s");
}

// Null is an accepted argument and gives the same answer as an unknown name, so a caller has to
// test the result before using it.
TEST_F(Registries, NullAndAbsentNamesFindNothing) {
  EXPECT_EQ(find_texture(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(find_datafile(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(find_texture("nothing"), nullptr);
  EXPECT_EQ(find_datafile("nothing"), nullptr);
}

TEST_F(Registries, NameListsSplitOnCommasAndBlanksInOrder) {
  png("exita_down.png", 1, 1);
  png("replay_up.png", 1, 1);
  png("hud_c.png", 1, 1);
  // The list mixes a bare comma with a comma followed by a blank. Exactly three entries means the
  // pair counts as one separator and leaves no empty name between.
  load_textures("exita_down,replay_up, hud_c", folder.c_str());
  ASSERT_EQ(texture_registry.size(), 3u);
  for (const char* n : {"exita_down", "replay_up", "hud_c"}) {
    ASSERT_NE(find_texture(n), nullptr) << n;
    EXPECT_NE(find_texture(n)->handle, 0u) << n;
  }
  register_datafiles("a,b c", "data\\");
  EXPECT_EQ(datafile_registry.size(), 3u);
  EXPECT_EQ(find_datafile("c")->path, "data\\c.s");
  EXPECT_EQ(find_datafile("c")->file, nullptr);  // registering opens nothing
}

TEST_F(Registries, PngIsPreferredThenJpegThenAnEmptyEntry) {
  // The two files differ in size, so the dimensions show which one was read: 3 by 2 is the PNG, 5
  // by 4 the JPEG.
  png("both.png", 3, 2);
  jpg("both.jpg", 5, 4);
  jpg("onlyjpg.jpg", 5, 4);
  load_textures("both onlyjpg neither", folder.c_str());

  texture* both = find_texture("both");
  EXPECT_EQ(both->path, folder + "both.png");
  EXPECT_EQ(both->width, 3);
  EXPECT_EQ(both->height, 2);

  texture* only = find_texture("onlyjpg");
  EXPECT_NE(only->handle, 0u);
  EXPECT_EQ(only->path, folder + "onlyjpg.jpg");
  EXPECT_EQ(only->width, 5);
  EXPECT_EQ(only->height, 4);

  texture* none = find_texture("neither");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->handle, 0u);
  // A name with no picture keeps the last path tried, the JPEG one. A later reload starts from
  // that path.
  EXPECT_EQ(none->path, folder + "neither.jpg");
}

TEST_F(Registries, SetTextureBindsTheEntryOrNothing) {
  png("hand.png", 1, 1);
  load_textures("hand missing", folder.c_str());
  // Drops what loading recorded, so that the list below holds only the bindings made by the five
  // set_texture calls.
  dev.forget();
  set_texture("hand");
  set_texture("missing");  // registered, failed to load
  set_texture("unknown");
  set_texture(nullptr);
  set_texture("HAND");
  std::vector<platform::texture_id> bound;
  for (auto& c : dev.calls)
    if (c.kind == recorded_call::bind_texture) bound.push_back(c.texture);
  const auto hand = find_texture("hand")->handle;
  // Failed, unknown and null names each bind 0 instead of leaving the previous texture bound, so a
  // missing picture is never drawn with its neighbour's image.
  EXPECT_EQ(bound, (std::vector<platform::texture_id>{hand, 0, 0, 0, hand}));
}

TEST_F(Registries, ReleaseKeepsEntriesAndReloadRestoresThem) {
  png("a.png", 4, 8);
  jpg("b.jpg", 6, 2);
  load_textures("a b", folder.c_str());
  EXPECT_EQ(dev.live_textures, 2);

  release_textures();
  EXPECT_EQ(dev.live_textures, 0);
  ASSERT_EQ(texture_registry.size(), 2u);
  for (auto& [name, t] : texture_registry) EXPECT_EQ(t.handle, 0u) << name;
  dev.forget();
  set_texture("a");
  EXPECT_EQ(dev.bound, 0u);

  // Takes neither names nor a folder: each entry is loaded again from the path it kept, which is
  // why releasing must leave the entries in place.
  reload_textures();
  EXPECT_EQ(dev.live_textures, 2);
  EXPECT_NE(find_texture("a")->handle, 0u);
  EXPECT_EQ(find_texture("a")->width, 4);
  EXPECT_EQ(find_texture("a")->height, 8);
  EXPECT_EQ(find_texture("b")->width, 6);
  EXPECT_EQ(find_texture("b")->path, folder + "b.jpg");
}

TEST_F(Registries, ReloadRetriesAFailedEntryFromItsJpegPath) {
  load_textures("late", folder.c_str());
  EXPECT_EQ(find_texture("late")->handle, 0u);
  // The failed load left the entry's path at late.jpg, so a file that appears there afterwards is
  // picked up without naming the texture again.
  jpg("late.jpg", 2, 3);
  release_textures();
  reload_textures();
  EXPECT_NE(find_texture("late")->handle, 0u);
  EXPECT_EQ(find_texture("late")->height, 3);
}

TEST_F(Registries, LoadingAListTwiceKeepsOneEntryAndNoStrayTexture) {
  png("x.png", 1, 1);
  load_textures("x", folder.c_str());
  load_textures("x", folder.c_str());
  EXPECT_EQ(texture_registry.size(), 1u);
  // A second load that overwrote the handle without giving the first one back would leave 2 live
  // textures here, with still only one entry.
  EXPECT_EQ(dev.live_textures, 1);
}

TEST_F(Registries, UnloadRemovesListedEntriesOnly) {
  png("keep.png", 1, 1);
  png("drop.png", 1, 1);
  load_textures("keep drop", folder.c_str());
  // The result is 1 here, where nothing matches, and again below, where one entry goes, so it
  // can't be read as the number of entries removed.
  EXPECT_EQ(unload_textures("absent"), 1);
  EXPECT_EQ(texture_registry.size(), 2u);
  EXPECT_EQ(dev.live_textures, 2);
  EXPECT_EQ(unload_textures("DROP, absent"), 1);
  EXPECT_EQ(texture_registry.size(), 1u);
  EXPECT_EQ(find_texture("drop"), nullptr);
  EXPECT_EQ(dev.live_textures, 1);
}

TEST_F(Registries, ReleaseResourcesReleasesAndClosesBeforeEmptying) {
  png("t.png", 1, 1);
  fixtures::write_text(dir.file("layout.s"), "layout {\n}\n");
  load_textures("t", folder.c_str());
  register_datafiles("layout", folder.c_str());
  datafile* d = find_datafile("layout");
  // Opened so that the release has a file to close as well as a texture to free. The pointer is
  // not used afterwards, since the registry it came from is then empty.
  d->open();
  ASSERT_NE(d->file, nullptr);
  release_resources();
  EXPECT_TRUE(texture_registry.empty());
  EXPECT_TRUE(datafile_registry.empty());
  EXPECT_EQ(dev.live_textures, 0);
}

TEST_F(Registries, ClearRegistriesReleasesNothing) {
  png("t.png", 1, 1);
  load_textures("t", folder.c_str());
  // The handle goes with its entry, so teardown finds nothing to release. Textures that should be
  // freed have to be released before this call.
  clear_registries();
  EXPECT_TRUE(texture_registry.empty());
  EXPECT_EQ(dev.live_textures, 1);  // the device still holds it: nothing was released
}

TEST_F(Registries, DatafileOpensInTextModeAndCloses) {
  fixtures::write_text(dir.file("font.s"), "font {\n}\n");
  register_datafiles("font missing", folder.c_str());
  datafile* d = find_datafile("font");
  d->open();
  ASSERT_NE(d->file, nullptr);
  EXPECT_EQ(std::fgetc(d->file), 'f');
  d->close();
  // Closing also resets the pointer, which is how the second close can tell that there is nothing
  // left to do.
  EXPECT_EQ(d->file, nullptr);
  d->close();  // closing twice is harmless

  datafile* m = find_datafile("missing");
  m->open();
  EXPECT_EQ(m->file, nullptr);
}

TEST_F(Registries, NoDeviceOrARefusingDeviceLeavesNoTexture) {
  png("p.png", 2, 2);
  dev.fail_texture_creation = true;
  load_textures("p", folder.c_str());
  EXPECT_EQ(find_texture("p")->handle, 0u);
  // The PNG itself is sound, but a refusal by the device counts as a failed load. The JPEG name is
  // then tried and stays in the entry, although no such file exists.
  EXPECT_EQ(find_texture("p")->path, folder + "p.jpg");

  platform::set_current_device(nullptr);
  load_textures("p", folder.c_str());
  EXPECT_EQ(find_texture("p")->handle, 0u);
  // These last calls have no checks after them; the case passes if they return with no device set.
  set_texture("p");  // with no device: nothing happens, no crash
  release_textures();
  reload_textures();
}

TEST_F(Registries, DamagedPicturesLoadNothingAndAJpegStandsInForABadPng) {
  png("good.png", 8, 8);
  std::vector<uint8_t> good = fixtures::read_bytes(dir.file("good.png"));
  // Half of a valid file: the header is intact and the data stops early, so the failure comes
  // later than it does for junk.
  std::vector<uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> sig_only(good.begin(), good.begin() + 8);
  std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  fixtures::write_bytes(dir.file("cut.png"), cut);
  fixtures::write_bytes(dir.file("sig.png"), sig_only);
  fixtures::write_bytes(dir.file("junk.png"), junk);
  fixtures::write_bytes(dir.file("empty.png"), {});
  // A directory with a picture's name exists on disk but can't be read as a file, so testing for
  // existence alone would not be enough.
  std::filesystem::create_directory(dir.file("folder.png"));
  std::vector<uint8_t> bad_jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x12, 0x34, 0x56};
  fixtures::write_bytes(dir.file("badj.jpg"), bad_jpeg);
  load_textures("cut sig junk empty folder badj", folder.c_str());
  for (const char* n : {"cut", "sig", "junk", "empty", "folder", "badj"}) {
    ASSERT_NE(find_texture(n), nullptr) << n;
    EXPECT_EQ(find_texture(n)->handle, 0u) << n;
  }
  EXPECT_EQ(dev.live_textures, 0);

  // The broken cut.png is still in the folder and is still tried first. The existing entry, empty
  // until now, takes the JPEG.
  jpg("cut.jpg", 3, 3);
  load_textures("cut", folder.c_str());
  EXPECT_NE(find_texture("cut")->handle, 0u);
  EXPECT_EQ(find_texture("cut")->path, folder + "cut.jpg");
}


// The texture map's hash index against a plain ordered map of the same names:
// after every insertion and erasure, each name (in any case) finds the same
// entry or none, and the walk stays in name order.
TEST(TextureMap, LookupsAgreeWithAnOrderedMapThroughInsertsAndErasures) {
  texture_map m;
  std::map<std::string, int, nocase_less> model;
  // The fixed seed repeats the same sequence on every run, so a step number in a failure message
  // can be reproduced.
  std::mt19937 rng(11);
  const char letters[] = "aBcD_1";
  auto random_name = [&] {
    std::string n;
    const int length = 1 + static_cast<int>(rng() % 18);  // across the short-string size
    // The remainder stops at 5 to leave out the terminating zero, which is the array's seventh
    // element.
    for (int i = 0; i < length; ++i) n += letters[rng() % 6];
    return n;
  };
  // Flips each letter and leaves digits and underscores alone: "aBc_1" becomes "AbC_1", the same
  // key to a map that ignores case.
  auto with_other_case = [](std::string n) {
    for (char& c : n) c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                                      : static_cast<char>(std::toupper(c));
    return n;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string name = random_name();
    const int action = static_cast<int>(rng() % 10);
    // Four steps in ten assign, two emplace and four erase, so names keep coming and going.
    if (action < 4) {
      m[name].width = step;
      model.emplace(name, step).first->second = step;
    } else if (action < 6) {
      // Unlike the assignment above, emplace must leave an existing entry's width alone. The model
      // does the same, and the probes below would show a difference.
      texture t;
      t.width = step;
      const bool added = m.emplace(name, t).second;
      EXPECT_EQ(added, model.emplace(name, step).second) << name;
    } else {
      auto it = m.find(with_other_case(name));
      if (it != m.end()) m.erase(it);
      model.erase(name);
    }
    // Clears after steps 699, 1399, 2099 and 2799. The last 200 steps then fill the map again
    // before the final walk.
    if (step % 700 == 699) {
      m.clear();
      model.clear();
    }
    // Probes the name just changed, its other spelling and a fresh name that is often absent, so
    // that wrong hits show as well as wrong misses.
    for (const std::string& probe : {name, with_other_case(name), random_name()}) {
      auto want = model.find(probe);
      auto got = m.find(probe);
      ASSERT_EQ(got == m.end(), want == model.end()) << probe << " at step " << step;
      ASSERT_EQ(m.count(probe), model.count(probe)) << probe;
      if (want != model.end()) {
        ASSERT_EQ(got->second.width, want->second) << probe;
      }
    }
    ASSERT_EQ(m.size(), model.size());
  }
  // The order must ignore case too: plain byte order would put "B" before "a", while the model
  // puts "a" first.
  std::vector<std::string> walked, expected;
  for (const auto& [name, t] : m) walked.push_back(name);
  for (const auto& [name, v] : model) expected.push_back(name);
  EXPECT_EQ(walked, expected);
}

// Lookups asked again and again: one name buffer rewritten in place, a name
// asked for while absent and then added, a name erased after it was found, and
// names longer than the ones kept for quick answers. Each answer is the map's.
TEST(TextureMap, RepeatedLookupsFollowTheBufferAndTheMapsChanges) {
  texture_map m;
  const std::string long_name(40, 'q');
  const std::string longer_name = long_name + "r";
  // Names alike in their ends, told apart only in the middle or in one byte.
  const std::string middle_a = "sheet_ofA_walking", middle_b = "sheet_ofB_walking";
  const std::string widest(30, 'w'), wider(31, 'w');
  for (const std::string& n : {std::string("char0"), std::string("char0_a"), std::string("char1"), long_name,
                               middle_a, widest, std::string("ab"), std::string("abc")})
    m[n].width = static_cast<int32_t>(n.size());
  char buffer[64];
  // Every lookup passes the same address with new text in it, so an answer remembered by pointer
  // alone would be wrong. The result is the width, which was set to the name's length, or -1 when
  // absent.
  auto width_at = [&](const char* name) {
    std::snprintf(buffer, sizeof buffer, "%s", name);
    auto it = m.find(std::string_view(buffer));
    return it == m.end() ? -1 : it->second.width;
  };
  struct probe {
    const char* name;
    int32_t width;
  };
  // The second round asks the same questions again, so answers kept from the first, misses
  // included, have to hold as well.
  for (int round = 0; round < 2; ++round) {
    for (const probe& p : {probe{"char0", 5}, probe{"char0_a", 7}, probe{"CHAR1", 5}, probe{"char2", -1},
                           probe{long_name.c_str(), 40}, probe{longer_name.c_str(), -1}, probe{middle_a.c_str(), 17},
                           probe{middle_b.c_str(), -1}, probe{widest.c_str(), 30}, probe{wider.c_str(), -1},
                           probe{"ab", 2}, probe{"ac", -1}, probe{"abc", 3}, probe{"abd", -1}, probe{"aXc", -1}})
      EXPECT_EQ(width_at(p.name), p.width) << p.name << " in round " << round;
  }

  // Both names were looked up and missed in each round. A remembered miss must not hide the new
  // entries.
  m["char2"].width = 9;
  m[longer_name].width = 41;
  EXPECT_EQ(width_at("char2"), 9);
  EXPECT_EQ(width_at(longer_name.c_str()), 41);

  // The name was found moments ago, so a remembered hit would now point to an erased entry. Its
  // longer neighbour "char0_a" must survive.
  m.erase(m.find("char0"));
  EXPECT_EQ(width_at("char0"), -1);
  EXPECT_EQ(width_at("char0_a"), 7);
  // Goes through the const find, which has to give the same answers after the erasure.
  const texture_map& view = m;
  EXPECT_EQ(view.find("char0"), view.end());
  EXPECT_EQ(view.find("Char0_A")->second.width, 7);

  m.clear();
  EXPECT_EQ(width_at("char0_a"), -1);
  EXPECT_EQ(width_at(long_name.c_str()), -1);
}

}  // namespace
