#pragma once
// Every heap allocation of a benchmark program, counted by a replaced
// operator new (bench/allocation_count.cpp, linked into the programs that
// count them).

// How many allocations the program has made so far.
long allocations_so_far();
