// The element list, its passes, the lookups and the fades.
#include <cmath>
#include <limits>

#include "ui_fixture.h"

#include "engine/fonts.h"
#include "platform/clock.h"

using Elements = ui_test;

// Only the first character of a name is compared exactly; the rest ignores case. So "help_BG"
// finds "help_bg", while "Help_bg" does not. Every kind has its own lookup, which lets a button
// and a label share a name, and an empty or null name gives the null object of the kind asked for.
TEST_F(Elements, LookupsMatchFirstCharacterExactlyAndKindsApart) {
  button* b = add_button("help_text", 0, 0, 1, 1);
  label* l = add_label("help_text", 0, 0, 1, 1);
  image* bg = add_image("help_bg", 0, 0, 1, 1);
  EXPECT_EQ(find_button("help_text"), b);
  EXPECT_EQ(find_label("help_text"), l);
  EXPECT_EQ(find_image("help_BG"), bg);
  EXPECT_EQ(find_image("Help_bg"), &null_image());
  EXPECT_EQ(find_image(""), &null_image());
  EXPECT_EQ(find_image(nullptr), &null_image());
  EXPECT_EQ(find_edit("help_text"), &null_edit());
  EXPECT_EQ(find_scroll("x"), &null_scroll());
  // Two of one name: the earlier one is found.
  add_image("help_bg", 0, 0, 1, 1);
  EXPECT_EQ(find_image("help_bg"), bg);
}

TEST_F(Elements, StandByObjectKeepsWhatWasWrittenAndIsNeverCalled) {
  // Static because on_click is a plain function pointer: the lambda cannot capture, so it can
  // reach only static or global data.
  static int calls = 0;
  button* missing = find_button("nothing_here");
  missing->on_click = [] { ++calls; };
  missing->x = 0;
  missing->width = 2;
  missing->height = 2;
  // Every missing button is the same object, so what was written through one failed lookup is seen
  // through the next.
  EXPECT_EQ(find_button("other_missing")->on_click, missing->on_click);
  // The click falls inside the rectangle just given to the null button. It is not in element_list,
  // so no pass reaches it and the callback stays uncalled.
  frame(1, 1, true);
  frame(1, 1, false);
  EXPECT_EQ(calls, 0);
  // The null button outlives this test, so its callback is removed for those that follow.
  missing->on_click = nullptr;
}

TEST_F(Elements, ClickTakenByAButtonHidesTheButtonStatesFromTheScenes) {
  button* b = add_button("ok", 0.5f, 0.5f, 0.2f, 0.1f);
  frame(0.6f, 0.55f, true);
  // The press itself is still visible to the scenes. It is the release, where the button takes the
  // click, that clears all four states.
  EXPECT_EQ(left_button, 2);
  frame(0.6f, 0.55f, false);
  EXPECT_EQ(b->clicked, 1);
  EXPECT_EQ(click_consumed, 1);
  EXPECT_EQ(left_button, 0);
  EXPECT_EQ(left_button_prev, 0);
  EXPECT_EQ(right_button, 0);
  EXPECT_EQ(right_button_prev, 0);
}

TEST_F(Elements, IsShownAtNinetyNinePercentAndZeroLengthFadesOneMillisecondLate) {
  image* a = add_image("a", 0, 0, 1, 1);
  a->time = 1.0f;
  a->fade_in();
  game_clock += 990;
  // 990 of 1000 ms is just 0.99, and is_shown() wants more than that.
  EXPECT_FALSE(a->is_shown());
  game_clock += 5;
  EXPECT_TRUE(a->is_shown());  // 0.995
  image* b = add_image("b", 0, 0, 1, 1);
  b->fade_in();
  EXPECT_FALSE(b->is_shown());
  game_clock += 1;
  EXPECT_TRUE(b->is_shown());
  b->wait = 0.5f;
  b->fade_in();
  game_clock += 499;
  // The wait counts before the fade: at 499 of its 500 ms the fade has not begun.
  EXPECT_FALSE(b->is_shown());
  b->fade_out();
  game_clock += 1000;
  // A fade-out that has run its course never counts as shown, however much time has passed.
  EXPECT_FALSE(b->is_shown());
}

// Real time begins far enough past zero that an element shown or hidden at once
// (start -1) is finished from the program's first frame on, and stays so up to the
// end of the signed clock.
TEST_F(Elements, ShownAtOnceFromTheFirstFrameToTheSignedEndOfTheClock) {
  for (int32_t now : {static_cast<int32_t>(platform::clock_after(0)), INT32_MAX - 100}) {
    SCOPED_TRACE(now);
    delete_elements();
    game_clock = now;
    button* b = add_button("ok", 0.5f, 0.5f, 0.2f, 0.1f);
    image* gone = add_image("gone", 0, 0, 1, 1);
    b->time = gone->time = 1.0f;  // a fade armed now would take a second
    // An image without usealpha is drawn at full strength even when hidden, so the alpha check
    // below needs the flag.
    gone->usealpha = 1;
    b->show_now();
    gone->hide_now();
    EXPECT_TRUE(b->is_shown());
    frame(0.6f, 0.55f, true);
    frame(0.6f, 0.55f, false);
    EXPECT_EQ(b->clicked, 1) << "its button takes clicks at once";
    device.forget();
    gone->draw();
    ASSERT_EQ(device.draws().size(), 1u);
    // The top byte of a colour is its alpha. A hidden image is still drawn, only fully
    // transparent.
    EXPECT_EQ(device.draws()[0].v[0].colour >> 24, 0u) << "hidden at once";
  }
}

TEST_F(Elements, FadeLengthsAreWholeMillisecondsEvenFromAbsurdValues) {
  image* a = add_image("a", 0, 0, 1, 1);
  struct { float seconds; int32_t ms; } cases[] = {
      {0.0019f, 1}, {-0.0019f, -1}, {2.5f, 2500}, {3e6f, INT32_MAX}, {-3e6f, INT32_MIN},
      {std::numeric_limits<float>::infinity(), INT32_MAX}, {std::nanf(""), 0}};
  // Seconds become milliseconds cut towards zero, so 0.0019 s is 1.9 ms and gives 1. 3e6 s would
  // be 3,000,000,000 ms, more than an int32_t holds, and is held at INT32_MAX. NaN gives 0.
  for (auto c : cases) {
    a->wait = c.seconds;
    a->time = c.seconds;
    a->fade_in();
    EXPECT_EQ(a->anim.delay, c.ms) << c.seconds;
    EXPECT_EQ(a->anim.duration, c.ms) << c.seconds;
  }
  // The start wraps with the 32-bit clock rather than overflowing.
  game_clock = INT32_MAX - 100;
  a->wait = 0.5f;
  a->fade_out();
  // 500 ms added to INT32_MAX - 100 goes 400 past the maximum. The first step past it is
  // INT32_MIN, which leaves INT32_MIN + 399.
  EXPECT_EQ(a->anim.start, INT32_MIN + 399);
}

TEST_F(Elements, FadedOutImageWithoutFlagsStaysDrawnButALabelFadesWhateverItsFlags) {
  add_square_font();
  image* plain_image = add_image("i", 0, 0, 1, 1);
  image* fading_image = add_image("j", 0, 0, 1, 1);
  label* plain = add_label("plain", 0.2f, 0.3f, 1, 0.1f);
  label* sliding = add_label("sliding", 0.2f, 0.5f, 1, 0.1f);
  fading_image->usealpha = 1;
  plain->font = sliding->font = "f0";
  plain->text = sliding->text = "a";
  sliding->usealpha = sliding->usemoving = 1;
  sliding->animposx = 0.5f;  // a label never slides
  for (element* e : {static_cast<element*>(plain_image), static_cast<element*>(fading_image),
                     static_cast<element*>(plain), static_cast<element*>(sliding)}) {
    e->time = 0.1f;
    e->fade_out();
  }
  const int32_t start = game_clock;
  struct {
    int32_t ms;
    uint32_t faded_alpha;
  } moments[] = {{50, 127}, {150, 0}};  // 255 x 0.5 truncated; then gone
  for (const auto& m : moments) {
    SCOPED_TRACE(m.ms);
    // Counted from the common start and not added up, so the two moments lie 50 and 150 ms into
    // fades of 100 ms.
    game_clock = start + m.ms;
    device.forget();
    draw_elements();
    auto draws = device.draws();
    // Each element makes one draw even at alpha 0, in the order of the list, so the indexes below
    // follow the order in which the elements were added.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].v[0].colour >> 24, 255u) << "an image without flags, at full strength";
    EXPECT_EQ(draws[1].v[0].colour >> 24, m.faded_alpha) << "an image with usealpha";
    EXPECT_EQ(draws[2].v[0].colour >> 24, m.faded_alpha) << "a label with usealpha 0";
    EXPECT_EQ(draws[3].v[0].colour >> 24, m.faded_alpha) << "a label with usealpha 1";
    EXPECT_FLOAT_EQ(draws[3].v[0].x, 0.2f);
  }
}

TEST_F(Elements, SlidingElementMovesFromItsStartToItsRestPosition) {
  image* i = add_image("i", 0.2f, -1.3f, 0.4f, 0.4f);
  i->slide_from_top();
  i->set_fade(1);
  i->time = 1.0f;
  i->fade_in();
  game_clock += 500;
  device.forget();
  i->draw();
  // Half of the one-second fade has passed and the image stands 0.75 below its own y of -1.3. Only
  // y moves; x keeps its value.
  EXPECT_NEAR(device.draws()[0].v[0].y, -1.3f + 0.75f, 1e-5f);
  EXPECT_NEAR(device.draws()[0].v[0].x, 0.2f, 1e-6f);
}

namespace {
// Counts its updates, to see which elements a pass reached.
struct probe : element {
  int updates = 0;
  void update() override { ++updates; }
};
// The latest probes, kept so that the test can read their counts. They are put into element_list
// and nothing here deletes them.
probe* fresh[3];
// Called from the button's on_click in the middle of the update pass, so the list is emptied and
// refilled, the calling button included, while the pass is still running over it.
void reload_screen() {
  delete_elements();
  for (auto& p : fresh) {
    p = new probe;
    element_list.push_back(p);
  }
}
}  // namespace

TEST_F(Elements, CallbackThatReplacesTheScreenLetsThePassContinueOverTheNewList) {
  add_image("old0", 0, 0, 0, 0);
  button* b = add_button("reload", 0.1f, 0.1f, 0.2f, 0.2f);
  b->on_click = reload_screen;
  frame(0.2f, 0.2f, true);
  frame(0.2f, 0.2f, false);
  // "reload" stood at index 1: the pass went on at index 2 of the new screen.
  ASSERT_EQ(element_list.size(), 3u);
  EXPECT_EQ(fresh[0]->updates, 0);
  EXPECT_EQ(fresh[1]->updates, 0);
  EXPECT_EQ(fresh[2]->updates, 1);
}

TEST_F(Elements, ElementsAppendedDuringThePassAreUpdatedInIt) {
  static probe* added = nullptr;
  button* b = add_button("adder", 0.1f, 0.1f, 0.2f, 0.2f);
  b->on_click = [] {
    added = new probe;
    element_list.push_back(added);
  };
  frame(0.2f, 0.2f, true);
  // The callback runs on the release. The pass must look at the list's size again after each
  // element, or the probe appended here would wait for the next frame.
  frame(0.2f, 0.2f, false);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->updates, 1);
}

TEST_F(Elements, GuiClearDeletesFontsAndElements) {
  add_font("f0", "no_such_file");
  add_image("a", 0, 0, 1, 1);
  edit* e = add_edit("e", 0, 0, 1, 1);
  focused_edit = e;
  gui_clear();
  EXPECT_TRUE(element_list.empty());
  EXPECT_TRUE(font_list.empty());
  // focused_edit points at an element of the list, so it has to be cleared along with the elements
  // or it would dangle.
  EXPECT_EQ(focused_edit, nullptr);
}

TEST_F(Elements, DeletingTheElementsKeepsTheRoomReservedAtStartUp) {
  ASSERT_GE(element_list.capacity(), 2048u);
  for (int i = 0; i < 10; ++i) add_image("i", 0, 0, 1, 1);
  // Ten elements fit in the reserved room, so this address changes only if the vector gives its
  // storage up and allocates again.
  element* const* room = element_list.data();
  delete_elements();
  EXPECT_TRUE(element_list.empty());
  EXPECT_GE(element_list.capacity(), 2048u);
  add_image("next_screen", 0, 0, 1, 1);
  EXPECT_EQ(element_list.data(), room) << "the next screen fills the same room";
}
