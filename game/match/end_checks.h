#pragma once
// The end of a match: the win and loss checks, with the F1 + F12 shortcut.

// The last step of a frame of a match; may open an end-of-match dialog.
void run_end_checks();
