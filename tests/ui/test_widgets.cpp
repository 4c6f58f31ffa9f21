// Buttons, edit fields and scroll bars driven by scripted frames.
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {
// Callbacks append their names here, so a test compares the whole sequence at once and catches a
// missing, repeated or misplaced call. Tests build widgets, feed them pointer and key states one
// frame at a time, then read back the widget's fields or the draws the device recorded. The vector
// is shared by the button tests, which is why their fixture empties it before each one.
std::vector<std::string> events;
void on_hover_cb() { events.push_back("hover"); }
void on_click_cb() { events.push_back("click"); }
void on_leave_cb() { events.push_back("leave"); }

button* tracked_button(float x, float y, float w, float h) {
  button* b = add_button("b", x, y, w, h);
  // The names stand for the looks at rest, under the pointer and pressed, so current_texture()
  // tells the state directly.
  b->set_textures("up", "mark", "down");
  b->on_hover = on_hover_cb;
  b->on_click = on_click_cb;
  b->on_leave = on_leave_cb;
  return b;
}
}  // namespace

class Widgets : public ui_test {
 protected:
  void SetUp() override {
    ui_test::SetUp();
    events.clear();
  }
};

TEST_F(Widgets, TurnedButtonReactsOverItsDrawnPicture) {
  // 0.4 x 0.1 turned 90 degrees about its centre: drawn upright, 0.65..0.75 by 0.35..0.75.
  button* b = tracked_button(0.5f, 0.5f, 0.4f, 0.1f);
  // The unturned box spans 0.5..0.9 by 0.5..0.6, which puts its centre at (0.7, 0.55).
  b->centerx = 0.7f;
  b->centery = 0.55f;
  b->angle = 90;
  frame(0.55f, 0.55f, false);  // inside the unturned box only
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b->current_texture(), "up");
  // At y 0.4 the pointer is above the unturned box, so a hit here must come from the turned shape.
  frame(0.7f, 0.4f, false);  // on the turned picture
  EXPECT_EQ(b->current_texture(), "mark");
  frame(0.7f, 0.4f, true);
  EXPECT_EQ(b->current_texture(), "down");
  frame(0.7f, 0.4f, false);
  // The frame of the release shows the resting look although the pointer is still on the button.
  EXPECT_EQ(b->current_texture(), "up");
  EXPECT_EQ(b->clicked, 1);
  frame(0.55f, 0.55f, false);
  EXPECT_EQ(events, (std::vector<std::string>{"hover", "click", "leave"}));
  EXPECT_EQ(b->hover, 0);
  EXPECT_EQ(b->hovered, 0);
}

TEST_F(Widgets, PressOutsideReleaseInsideClicksAndHoverComesFirstInOneFrame) {
  tracked_button(0.5f, 0.5f, 0.2f, 0.2f);
  // The press lands at (0.1, 0.1), clear of the button, so the click below depends on where the
  // release happens.
  frame(0.1f, 0.1f, true);
  frame(0.6f, 0.6f, false);  // enters and releases in the same frame
  EXPECT_EQ(events, (std::vector<std::string>{"hover", "click"}));
}

TEST_F(Widgets, WithoutAHoverCallbackTheLeaveCallbackNeverRuns) {
  button* b = tracked_button(0.5f, 0.5f, 0.2f, 0.2f);
  // on_leave is still set, so the silence below shows that it depends on the hover callback being
  // there.
  b->on_hover = nullptr;
  frame(0.6f, 0.6f, false);
  frame(0.1f, 0.1f, false);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b->hovered, 0);
}

TEST_F(Widgets, DisabledButtonKeepsItsLookAndLeavesOnlyWhenEnabledAgain) {
  button* b = tracked_button(0.5f, 0.5f, 0.2f, 0.2f);
  frame(0.6f, 0.6f, true);
  EXPECT_EQ(b->current_texture(), "down");
  // Disabling freezes the button in mid-press: the pointer moves away, yet neither the look nor
  // the event list changes.
  b->disable();
  frame(0.1f, 0.1f, false);
  EXPECT_EQ(b->current_texture(), "down");
  EXPECT_EQ(events, (std::vector<std::string>{"hover"}));
  b->enable();
  // The pointer stays where it was in the frame before; enabling the button is what lets the
  // pending leave through.
  frame(0.1f, 0.1f, false);
  EXPECT_EQ(events, (std::vector<std::string>{"hover", "leave"}));
  EXPECT_EQ(b->current_texture(), "up");
}

TEST_F(Widgets, ButtonDrawsBackgroundThenCurrentTextureWithItsFade) {
  button* b = tracked_button(0.5f, 0.5f, 0.2f, 0.2f);
  b->with_bg = 1;
  b->usealpha = 1;
  b->time = 1.0f;
  b->fade_in();
  // A quarter of the one-second fade.
  game_clock += 250;
  // Drops what was recorded before, so draws() holds this one draw call's output.
  device.forget();
  b->draw();
  auto draws = device.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].v[0].colour, 0x3FFFFFFFu);  // 255 x 0.25 truncated is 63
}

// A disabled button is drawn dimmed: its background, picture and text in grey
// and see-through, fading as an enabled one does; enabled again it is white.
TEST_F(Widgets, DisabledButtonIsDrawnDimmedWithItsText) {
  add_square_font();
  button* b = tracked_button(0.5f, 0.5f, 0.2f, 0.2f);
  b->with_bg = 1;
  b->text = "ab";
  b->font = "f0";
  b->text_width = 0.2f;
  b->text_height = 0.05f;
  b->usealpha = 1;
  b->time = 1.0f;
  b->fade_in();
  // Each row is a state, a time since the fade began and the colour expected. The dimmed look has
  // alpha 140 at full fade, and the fade scales that: 140 at 1000 ms, 70 at 500 ms. An enabled
  // button goes from 255 to 127, as 127.5 is truncated.
  struct {
    bool enabled;
    int32_t faded_ms;
    rgba drawn;
  } cases[] = {
      {true, 1000, rgba(255, 255, 255, 255)},
      {false, 1000, rgba(150, 150, 150, 140)},
      {false, 500, rgba(150, 150, 150, 70)},  // 140 x 0.5
      {true, 500, rgba(255, 255, 255, 127)},
  };
  const int32_t start = b->anim.start;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << " " << c.faded_ms);
    // Set from the fade's start rather than added to, so the rows do not build on each other and
    // the clock may step back.
    game_clock = start + c.faded_ms;
    if (c.enabled) b->enable();
    else b->disable();
    device.forget();
    b->draw();
    auto draws = device.draws();
    ASSERT_EQ(draws.size(), 4u) << "background, picture and two glyphs";
    for (const auto& d : draws) EXPECT_EQ(d.v[0].colour, c.drawn.argb());
  }
}

class EditField : public ui_test {
 protected:
  edit* field(const char* name) {
    edit* e = add_edit(name, 0.2f, 0.2f, 0.5f, 0.06f);
    game_clock += 1;  // the appear fade of length 0 is over a millisecond later
    return e;
  }
  void type(int c) {
    // The pointer is parked at (1.9, 1.4), far from the field, so typing does not press on it.
    last_char = static_cast<uint8_t>(c);
    frame(1.9f, 1.4f, false, 1);
  }
};

TEST_F(EditField, HoldsAtMostLengthCharactersAndBackspaceStopsAtTheCaretSlot) {
  edit* e = field("name");
  // A new field already holds one character, the caret slot, and a backspace must not remove it.
  type(8);
  EXPECT_EQ(e->text.size(), 1u);
  // The codes run from 'a' to 'q'; the 17th character finds the field full and is dropped.
  for (int i = 0; i < 17; ++i) type('a' + i);
  EXPECT_EQ(e->text.size(), 17u);  // 16 characters and the caret slot
  EXPECT_EQ(e->text.substr(0, 16), "abcdefghijklmnop");
  type(8);
  EXPECT_EQ(e->text.substr(0, 15), "abcdefghijklmno");
  EXPECT_EQ(e->text.size(), 16u);
}

TEST_F(EditField, CharacterCodesFrom31Up) {
  // The sizes add up over one field: 30 is refused and leaves the caret slot alone, 31, 255 and
  // 200 each add one, and 0 means no key.
  struct { int code; size_t size_after; } cases[] = {{30, 1}, {31, 2}, {255, 3}, {200, 4}, {0, 4}};
  edit* e = field("name");
  for (auto c : cases) {
    type(c.code);
    EXPECT_EQ(e->text.size(), c.size_after) << c.code;
  }
  // The cast matters where char is signed, since code 255 would otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(e->text[0]), 31);
  EXPECT_EQ(static_cast<unsigned char>(e->text[1]), 255);
}

TEST_F(EditField, TheFirstEnabledFieldTakesTheKeyEvenWhenAnotherHasFocus) {
  edit* first = field("first");
  edit* second = field("second");
  // Focus is set on the second field to show that it does not decide who gets the key; the first
  // enabled field does.
  focused_edit = second;
  type('x');
  EXPECT_EQ(first->text[0], 'x');
  EXPECT_EQ(second->text.size(), 1u);
  first->disable();
  type('y');
  EXPECT_EQ(second->text[0], 'y');
  EXPECT_EQ(first->text.back(), ' ');  // a disabled field shows no caret
}

TEST_F(EditField, EnterCallsTheCallbackOnceAndClearsBothKeys) {
  // Static, so that the lambda can reach it without a capture.
  static int enters = 0;
  edit* e = field("name");
  e->on_click = [] { ++enters; };
  type('q');
  char caret_before = e->text.back();
  // Enter arrives both as a key and as a character. Both must be cleared by the frame, or the next
  // one would call the callback again.
  last_key_up = 13;
  last_char = 13;
  frame(1.9f, 1.4f, false, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(last_key_up, 0);
  EXPECT_EQ(last_char, 0);
  EXPECT_EQ(e->text.back(), caret_before);
  frame(1.9f, 1.4f, false, 1);
  EXPECT_EQ(enters, 1);
}

TEST_F(EditField, PressOnTheFieldFocusesIt) {
  edit* e = field("name");
  // The press alone is enough; no release follows.
  frame(0.3f, 0.22f, true);
  EXPECT_EQ(focused_edit, e);
}

TEST_F(EditField, EmptyTextHasNoCaretSlotAndStaysEmpty) {
  edit* e = field("name");
  // Removing the caret slot too leaves the field unable to take characters, and neither a
  // backspace nor disabling it may touch the empty string.
  e->text.clear();
  type('a');
  type(8);
  e->disable();
  type('b');
  EXPECT_TRUE(e->text.empty());
}

TEST_F(EditField, SetUpAsAProfileNameField) {
  edit* e = field("edit0");
  e->text.clear();
  setup_edit_field("Holly", "edit_bg", e, rgba(1, 2, 3, 4));
  // The name goes in bare; the trailing caret is added by the setup.
  EXPECT_EQ(e->text, "Holly|");
  EXPECT_EQ(e->length, 16);
  EXPECT_EQ(e->background, "edit_bg");
  EXPECT_FLOAT_EQ(e->text_width, 0.51f);
  EXPECT_EQ(e->focus_colour, rgba(1, 2, 3, 4));
}

TEST_F(EditField, FadingFieldFadesItsBackgroundButDrawsItsTextOpaque) {
  add_square_font();
  edit* e = add_edit("name", 0.2f, 0.2f, 0.5f, 0.06f);
  e->font = "f0";
  e->text = "ab|";
  e->text_width = 0.5f;
  e->text_height = 0.05f;
  e->normal_colour = rgba(10, 20, 30, 200);
  e->focus_colour = rgba(40, 50, 60, 70);
  e->usealpha = 1;
  e->time = 1.0f;
  e->fade_in();
  // With a quarter of the fade done, the normal background's alpha goes from 200 to 50. The text
  // ignores both the fade and its colour's own alpha, and comes out at 255.
  game_clock += 250;
  struct {
    bool focused;
    rgba background, text;
  } cases[] = {
      {false, rgba(10, 20, 30, 50), rgba(10, 20, 30, 255)},  // 200 x 0.25
      {true, rgba(40, 50, 60, 70), rgba(40, 50, 60, 255)},   // the focus colour does not fade
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused);
    focused_edit = c.focused ? e : nullptr;
    device.forget();
    e->draw();
    auto draws = device.draws();
    ASSERT_EQ(draws.size(), 4u) << "the background and three glyphs";
    EXPECT_EQ(draws[0].v[0].colour, c.background.argb());
    // Starts at 1 to skip the background; the caret counts as a glyph.
    for (size_t i = 1; i < draws.size(); ++i) EXPECT_EQ(draws[i].v[0].colour, c.text.argb()) << i;
  }
}

class ScrollBar : public ui_test {};

TEST_F(ScrollBar, SnapsDownToStepsAndPlacesAHorizontalThumb) {
  scroll* s = add_scroll("scroll0", 0.5f, 1.0f, 1.0f, 0.05f);
  // The bar finds its thumb by this name and moves that button.
  s->runner = "bs0";
  button* thumb = add_button("bs0", 0, 0, 0.04f, 0.06f);
  // A frame with the button up comes first, so that the next one counts as a fresh press on the
  // bar.
  frame(0.1f, 0.1f, false);
  // The bar runs from 0.5 to 1.5, so the pointer is 0.379 along it, which snaps down to 0.37. The
  // thumb is centred on that point: x is 0.85 and y is 0.995.
  frame(0.5f + 0.379f, 1.02f, true);
  EXPECT_EQ(s->value_x, 0.37f);
  EXPECT_EQ(click_consumed, 1);
  EXPECT_NEAR(thumb->x, 0.5f + 0.37f - 0.02f, 1e-6f);
  EXPECT_NEAR(thumb->y, 1.025f - 0.03f, 1e-6f);
  frame(1.9f, 1.02f, true);  // dragged past its right end
  EXPECT_EQ(s->value_x, 1.0f);
  frame(1.9f, 1.02f, false);  // released: no longer grabbed
  EXPECT_EQ(s->hover, 0);
  frame(0.1f, 0.1f, true);   // pressed outside, then dragged in: no grab
  frame(0.6f, 1.02f, true);
  // A grab would have moved the value to 0.1.
  EXPECT_EQ(s->value_x, 1.0f);
}

TEST_F(ScrollBar, SquareBarPlacesItsThumbVertically) {
  scroll* s = add_scroll("scroll1", 0.5f, 0.5f, 0.2f, 0.2f);
  s->runner = "thumb";
  button* thumb = add_button("thumb", 0, 0, 0.04f, 0.04f);
  // value_x stays 0, yet the thumb's x is expected at the bar's middle, 0.58; following value_x
  // would put it at 0.48. Just y follows its value, here 0.58 as well.
  s->value_y = 0.5f;
  frame(1.9f, 1.4f, false);
  EXPECT_NEAR(thumb->y, 0.5f + 0.1f - 0.02f, 1e-6f);
  EXPECT_NEAR(thumb->x, 0.5f + 0.1f - 0.02f, 1e-6f);
}

// --- callbacks that replace the screen ------------------------------------------

namespace {
// The widget under test and its replacement: one of the same kind, far from the
// pointer, which is likely to take the freed memory of the deleted widget.
element* (*make_widget)(float x, float y) = nullptr;
// Also serves as the sign that the callback ran, as it stays null until then.
element* replacement = nullptr;
void replace_screen() {
  // This deletes the widget whose callback is running. Building the replacement straight away
  // makes a late write to the old widget likely to land in the new one, where expect_fresh can see
  // it.
  delete_elements();
  replacement = make_widget(1.8f, 1.4f);
}
// Fills the callbacks a case does not test; without a hover callback a button's leave callback
// would not run.
void nothing() {}

element* new_button(float x, float y) { return add_button("w", x, y, 0.2f, 0.1f); }
element* new_scroll(float x, float y) {
  scroll* s = add_scroll("w", x, y, 0.2f, 0.1f);
  // No button of that name exists in these cases, so the scroll bar stays the one element on the
  // screen.
  s->runner = "thumb";
  return s;
}
element* new_edit(float x, float y) { return add_edit("w", x, y, 0.2f, 0.1f); }

// One frame of input: pointer, button state and the key released, where 13 is Enter.
struct step {
  float x, y;
  bool down;
  uint8_t key_up = 0;
};
// The widget under test covers 0.5..0.7 by 0.5..0.6, so the "in" steps hit it and the "out" steps
// miss both it and the replacement.
constexpr step out_up{0.1f, 0.1f, false}, out_down{0.1f, 0.1f, true}, in_up{0.6f, 0.55f, false},
    in_down{0.6f, 0.55f, true};

// The replacement still holds what its constructor gave it.
void expect_fresh(const element& e) {
  EXPECT_EQ(e.hover, 0);
  if (e.kind == kind_button) {
    const auto& b = static_cast<const button&>(e);
    EXPECT_EQ(b.hovered, 0);
    EXPECT_EQ(b.current, 1);
    EXPECT_EQ(b.clicked, 0);
  } else if (e.kind == kind_scroll) {
    EXPECT_EQ(static_cast<const scroll&>(e).value_x, 0.0f);
  } else if (e.kind == kind_edit) {
    EXPECT_EQ(static_cast<const edit&>(e).text, "|");
  }
}
}  // namespace

// Run it in the sanitizer build too: a write into the deleted widget is reported there.
TEST_F(Widgets, ACallbackThatDeletesEveryElementLeavesItsWidgetUntouched) {
  // replaced_by picks the callback that replaces the screen. In the second case the release is
  // still to be handled when the hover callback deletes the button.
  struct {
    const char* what;
    element* (*make)(float, float);
    element_callback element::*replaced_by;
    std::vector<step> steps;
  } cases[] = {
      {"button hover", new_button, &element::on_hover, {out_up, in_up}},
      {"button entered and released in one frame", new_button, &element::on_hover, {out_down, in_up}},
      {"button leave", new_button, &element::on_leave, {in_up, out_up}},
      {"button click", new_button, &element::on_click, {in_down, in_up}},
      {"scroll grab", new_scroll, &element::on_hover, {out_up, in_down}},
      {"scroll release", new_scroll, &element::on_click, {out_up, in_down, in_up}},
      {"edit Enter", new_edit, &element::on_click, {out_up, {0.1f, 0.1f, false, 13}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    delete_elements();
    replacement = nullptr;
    make_widget = c.make;
    element* w = c.make(0.5f, 0.5f);
    w->on_hover = w->on_leave = w->on_click = nothing;
    // Must follow the line above, which would overwrite it.
    w->*c.replaced_by = replace_screen;
    for (const step& s : c.steps) {
      // Assigned at each step, so a key from an earlier step or case does not linger.
      last_key_up = s.key_up;
      frame(s.x, s.y, s.down);
      // From here on w points to a deleted widget, and further frames could change the replacement
      // before it is checked.
      if (replacement) break;
    }
    ASSERT_NE(replacement, nullptr) << "the callback ran";
    ASSERT_EQ(element_list.size(), 1u);
    EXPECT_EQ(element_list[0], replacement);
    expect_fresh(*replacement);
  }
}
