#pragma once
// The best-times panel of the main menu: the ten best survive times, read anew
// each time the panel opens.

void on_scores();  // the main menu's "scores"
