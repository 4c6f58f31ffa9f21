#pragma once
// The elf's working day, run by the game scene every frame: picked items become
// fetch jobs, and the elf walks to its front job, works on it, finishes it,
// goes home and hands in what it carried, one item a frame.

// Every pickup may run out or be picked (not while `may_pick` is false), is
// marked on the grid, becomes a fetch job once picked, and leaves the map once
// it ran out unpicked.
void run_pickup_pass(bool may_pick);

// One step of the cycle (finish the work, or plan, start work, deliver and take
// the next cell at a leg end), then the walk and the elf's mark on the grid.
void run_elf_pass();
