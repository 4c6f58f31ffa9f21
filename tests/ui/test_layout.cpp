// Screens built from layout files.
#include <memory>

#include "common/working_folder.h"
#include "engine/registries.h"
#include "ui/layout.h"
#include "ui_fixture.h"

// Turns layout text into elements and checks the fields they end up with. load() writes the text
// to data/screen.s in a temporary working folder, registers the name "screen" and loads it; the
// elements are added to those already in the list. The folder is registered with a backslash
// though the file is written with a slash, so the reader has to accept both. TearDown removes the
// folder and the registered names before the base fixture goes.
class Layout : public ui_test {
 protected:
  void SetUp() override {
    ui_test::SetUp();
    folder_ = std::make_unique<testing_support::working_folder>();
  }
  void TearDown() override {
    folder_.reset();
    clear_registries();
    ui_test::TearDown();
  }
  void load(const std::string& text) {
    folder_->write("data/screen.s", text);
    register_datafiles("screen", "data\\");
    load_screen_layout("screen");
  }
  // Held by pointer so that the folder is made after the base SetUp and removed before the base
  // TearDown.
  std::unique_ptr<testing_support::working_folder> folder_;
};

TEST_F(Layout, BlocksMakeTheirKindsInFileOrderAndOthersNothing) {
  // The kind is matched whatever its case, and an underscore in a text value turns into a blank.
  load("BUTTON {\n name ok\n x 0.5\n y 0.25\n width 0.3\n height 0.1\n texture1 ok_up\n"
       " texture2 ok_mark\n texture3 ok_down\n text Play_now\n text_width 0.3\n text_height 0.05\n"
       " usealpha 1\n wait 0.5\n time 1\n}\n"
       "sparkle {\n name nothing\n}\n"
       "image {\n name bg\n texture1 menu_bg\n width 2\n height 1.5\n angle 10.5\n}\n"
       "image {\n name bg\n texture1 second\n}\n"
       "scroll {\n name scroll0\n runner bs0\n width 1\n height 0.05\n}\n");
  // Five blocks give four elements: the unknown kind "sparkle" is passed over with its whole body.
  ASSERT_EQ(element_list.size(), 4u);
  button* b = find_button("ok");
  EXPECT_FLOAT_EQ(b->x, 0.5f);
  EXPECT_EQ(b->texture3, "ok_down");
  EXPECT_EQ(b->text, "Play now");
  EXPECT_EQ(b->usealpha, 1);
  // Loading also starts the fade-in, so the wait of 0.5 s puts the start 500 ms after the present
  // clock.
  EXPECT_EQ(b->anim.start, game_clock + 500);
  EXPECT_EQ(b->anim.duration, 1000);
  EXPECT_EQ(find_image("bg")->texture1, "menu_bg");
  EXPECT_FLOAT_EQ(find_image("bg")->angle, 10.5f);
  EXPECT_EQ(find_scroll("scroll0")->runner, "bs0");
  // The block names no step, so this is the value a scroll falls back on.
  EXPECT_FLOAT_EQ(find_scroll("scroll0")->step, 0.01f);
}

TEST_F(Layout, TextMarginsSlidingAndTheBackgroundFlagReachTheirFields) {
  load("button {\n name b\n margin_left 0.03\n margin_top 0.01\n usemoving 1\n with_bg 7\n}\n"
       "button {\n name plain\n}\n"
       "edit {\n name e\n usemoving 1\n margin_left 0.5\n}\n"
       "image {\n name i\n usemoving 1\n}\n");
  button* b = find_button("b");
  EXPECT_FLOAT_EQ(b->margin_left, 0.03f);
  EXPECT_FLOAT_EQ(b->margin_top, 0.01f);
  EXPECT_EQ(b->usemoving, 1);
  EXPECT_EQ(b->with_bg, 1) << "any value but 0";
  EXPECT_EQ(find_button("plain")->with_bg, 0);
  EXPECT_EQ(find_edit("e")->usemoving, 1);
  EXPECT_EQ(find_edit("e")->margin_left, 0.0f) << "an edit field's margins come from code only";
  EXPECT_EQ(find_image("i")->usemoving, 1);
}

TEST_F(Layout, KeysTheKindReadsReplaceConstructorValuesEvenWhenMissing) {
  // A missing key still writes its field: the button has text but no text_width and gets 0, not
  // the value its constructor set. The length of an edit falls back to 16 instead.
  load("button {\n name b\n text Hi\n}\nedit {\n name e0\n}\nedit {\n name e1\n length 5\n text ab\n}\n");
  EXPECT_EQ(find_button("b")->text_width, 0.0f);  // so no text is drawn
  EXPECT_EQ(find_edit("e0")->length, 16);
  EXPECT_TRUE(find_edit("e0")->text.empty());
  edit* e1 = find_edit("e1");
  EXPECT_EQ(e1->length, 5);
  game_clock += 1;
  frame(1.9f, 1.4f, false, 0);
  EXPECT_EQ(e1->text, "a ");  // the 'b' is the caret slot
}

TEST_F(Layout, LabelTextSubstitutions) {
  // An underscore becomes a blank and a bar a line break, while a caret lets the next character
  // through unchanged: "a^|b" gives "a|b". A caret with nothing after it disappears.
  struct { const char* raw; const char* expected; } cases[] = {
      {"Hello_world|next^_line", "Hello world\nnext_line"},
      {"^^", "^"},
      {"a^|b", "a|b"},
      {"^", ""},
      {"__|", "  \n"},
  };
  for (auto c : cases) {
    std::string t = c.raw;
    substitute_label_text(t);
    EXPECT_EQ(t, c.expected) << c.raw;
  }
  load("label {\n name l\n text Hello_world|next^_line\n width 1\n height 0.05\n}\n");
  EXPECT_EQ(find_label("l")->text, "Hello world\nnext_line");
}

TEST_F(Layout, NumericTextShowsThePreviousTextOfTheBlock) {
  // A value that reads as a number leaves the last string in place, so the label shows the font
  // name read just before it. Swapping the two keys would change the result.
  load("label {\n name score\n font f2\n text 100\n}\n");
  EXPECT_EQ(find_label("score")->text, "f2");
}

TEST_F(Layout, LoadingClearsTheFocusedFieldButAMissingFileChangesNothing) {
  edit* e = add_edit("e", 0, 0, 1, 1);
  focused_edit = e;
  register_datafiles("absent", "data\\");
  // A registered name without a file and a name never registered both leave before the focus or
  // the list is touched.
  load_screen_layout("absent");
  load_screen_layout("never_registered");
  EXPECT_EQ(focused_edit, e);
  EXPECT_EQ(element_list.size(), 1u);
  load("image {\n name x\n}\n");
  EXPECT_EQ(focused_edit, nullptr);
  // The edit from before is still in the list beside the new image; a load drops the focus but not
  // the elements.
  EXPECT_EQ(element_list.size(), 2u);
}

TEST_F(Layout, DamagedFilesNeverCrash) {
  // Blocks cut off early, stray braces, a data size far beyond what follows it, a lone caret and a
  // negative length.
  const char* inputs[] = {"button {", "button {\n name", "}}}}", "image {\n data t 999999999 99{\n 1 2\n",
                          "label {\n text ^\n}\n", "edit {\n length -5\n text x\n}\n"};
  for (const char* in : inputs) {
    delete_elements();
    load(in);
    // Reading the file is only half of it: whatever elements came out must also survive an update
    // and a draw.
    frame(0.5f, 0.5f, false);
    draw_elements();
  }
  SUCCEED();
}
