#pragma once
// The profiles panel of the main menu: choose, create and delete the player's
// profiles in the ten name edits "edit0" to "edit9" that the menu creates.
// These are the click callbacks the main menu stores in its buttons.

void open_profiles_panel();   // "change"; also the main menu's first run
void on_profile_new();        // "new"
void on_profile_apply();      // "apply", and Enter in the new name's edit
void on_delete_profile();     // "del"
void close_profiles_panel();  // "cancel"
