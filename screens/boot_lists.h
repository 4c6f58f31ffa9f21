#pragma once
// The program's whole inventory of resources, in the order the boot loader
// loads it. Name lists are comma- and blank-separated; textures are found as
// ".png", else ".jpg", data files as ".s". Developer tools load from here too.

struct name_list {
  const char* folder;
  const char* names;
};

struct font_source {
  const char* name;      // what elements and text calls ask for
  const char* datafile;  // the glyph description, a registered data file
};

// Shown during the splashes, before the load; released when it starts.
inline constexpr name_list splash_cursor_textures = {"tex\\hud\\", "hand, arrow"};
inline constexpr name_list splash_textures = {"fsdata\\", "splash1, splash2"};

// The logo of the main menu.
inline constexpr name_list logo_textures = {"fsdata\\", "logo_a, logo_na"};
inline constexpr name_list font_datafiles = {"data\\", "redfont, bluefont, textfont"};
inline constexpr name_list cursor_textures = {"tex\\hud\\", "hand, arrow"};
// The loading picture, the font pictures and the edit field's background.
inline constexpr name_list loading_textures = {
    "tex\\", "loading, empty, redfont, bluefont1, textfont, selected, zeblogo"};
inline constexpr font_source boot_fonts[] = {
    {"f0", "redfont"}, {"f1", "bluefont"}, {"f2", "textfont"}};

inline constexpr const char* sound_folder = "sound\\";
inline constexpr const char* boot_sounds[] = {
    "click.ogg",       "focus.ogg",     "snowball.ogg",   "happy0.ogg",   "happy1.ogg",
    "happy2.ogg",      "electro_up.ogg", "laser.ogg",     "snowball2.ogg", "snowball3.ogg",
    "snowball1.ogg",   "snowball1u.ogg", "poisson.ogg",   "sound.ogg",    "menushow.ogg",
    "missle_start.ogg", "missle_end.ogg", "storm.ogg",    "slow.ogg",     "2x.ogg",
    "money.ogg",       "heh.ogg",       "bonus_present.ogg", "build.ogg", "troll.ogg",
    "coldtower.ogg"};

// Everything the menus and the match draw. "hand", "arrow" and "dot" come again
// here; a name loaded again keeps its record.
inline constexpr name_list main_textures[] = {
    {"tex\\map\\", "ingamef_back, spark, tower_radius, tower_radius2, present_anim"},
    {"tex\\map\\", "ingamef0, ingamef1, ingamef2, ingamef3, ingamef4, ingamef5, ingamef6, ingamef7"},
    {"tex\\hud\\", "ingamelights_a, ingamelights_b, menu_up, menu_mark, menu_down, win0, lose0"},
    {"tex\\hud\\",
     "ingamelights_a1, ingamelights_b1, big, button_select, dot, hand, towerhelp, bonus_help, arrow"},
    {"tex\\hud\\", "hud_a, hud_b, hud_c, hud_d, hud_e, hud_f, bonus_active, dialog, hour, minuts"},
    {"tex\\towers\\", "tower_st, shadow, rocket0, rocket1, lighting1"},
    {"tex\\towers\\", "1_0, 1_1, 1_2, 1_3, 1_1_1, 1_1_2, 1_1_3, 1_2_1, 1_2_2, 1_2_3, 1_3_1, 1_3_2, 1_3_3"},
    {"tex\\towers\\",
     "1_1_1_u, 1_1_2_u, 1_1_3_u, 1_2_1_u, 1_2_2_u, 1_2_3_u, 1_3_1_u, 1_3_2_u, 1_3_3_u"},
    {"tex\\towers\\", "star_111u, star_121u, star_131u"},
    {"tex\\menu\\",
     "menu_img, menu_lightsA, menu_lightsB, game_up, game_mark, game_down, survive_up, survive_mark, "
     "survive_down"},
    {"tex\\menu\\", "settings_up, settings_mark, settings_down, back_up, back_mark, back_down, runner"},
    {"tex\\menu\\", "scores_up, scores_mark, scores_down, exit_up, exit_mark, exit_down"},
    {"tex\\menu\\", "scores_lightsA, scores_lightsB, scores_bg"},
    {"tex\\menu\\",
     "sneg_01, sneg_02, sneg_03, sneg_04, fanar_01, fanar_02, fanar_03, fanar_04, fanar_05, fanar_06"},
    {"tex\\menu\\",
     "settings_bg, check, background, apply_up, apply_mark, apply_down, change_up, change_mark, "
     "change_down"},
    {"tex\\menu\\",
     "new_up, new_mark, new_down, del_up, del_mark, del_down, cancel_up, cancel_mark, cancel_down"},
    {"tex\\menu\\", "profile_lightsA, profile_lightsB, profile_bg"},
    {"tex\\menu\\",
     "exita_up, exita_mark, exita_down,replay_up, replay_mark, replay_down, continue_up, "
     "continue_mark, continue_down"},
    {"tex\\menu\\", "gamemenu0, ng_up, ng_mark, ng_down, disable_up, disable_mark, disable_down"},
    {"tex\\enemy\\",
     "char0, char1, char2, char3, elf, enemy_sh, char0_a, char1_a, char2_a, char3_a, snowman, term0, "
     "term1"},
    {"tex\\enemy\\", "ddm, sled, kristall, sled_elf, sled_troll, sled_gremlin, sled_gnom"},
    {"tex\\hud\\", "button_t_11, button_t_12, button_t_13, button_t_111, button_t_112, button_t_113"},
    {"tex\\hud\\", "button_t_121, button_t_122, button_t_123, button_t_131, button_t_132, button_t_133"},
    {"tex\\hud\\", "button_t_1110, button_t_1120, button_t_1130, hud_presents, hud_waves"},
    {"tex\\hud\\",
     "button_t_1210, button_t_1220, button_t_1230, button_t_1310, button_t_1320, button_t_1330"},
    {"tex\\bonus\\",
     "bonus0, bonus1, bonus2, bonus3, bonus4, bonus0a, bonus1a, bonus2a, bonus3a, bonus4a"},
    {"tex\\bonus\\", "bonus0anim, bonus1anim, bonus2anim, bonus3anim, bonus4anim, is_ok"},
    {"tex\\map\\",
     "oleni, sanki, ground_01, trees_01, ground_02, trees_02, ground_03, trees_03, ground_04, "
     "trees_04"},
};

// The pictures of shots, effects and building.
inline constexpr name_list sprite_textures[] = {
    {"tex\\sprite\\", "snowball, death, laser0, laser1, laser2, wind, rocket_stars, noise0, sound0"},
    {"tex\\sprite\\",
     "stroika01, stroika02, stroika03, stroika1, stroika21, stroika22, stroika31, stroika32, "
     "stroika33"},
    {"tex\\sprite\\", "poisson0, poisson1, power_up0, slow0, bpart0, snow, z"},
    {"tex\\sprite\\", "ligh1, ligh2, ligh01, ligh02, ligh03, smoke, star02, snow_03"},
};

// Screen layouts and the story pages' layouts.
inline constexpr name_list layout_datafiles = {"data\\", "main_menu, ingame, settings"};
inline constexpr name_list story_datafiles = {
    "data\\story\\", "intro, story0, story1, story2, story3, final"};
