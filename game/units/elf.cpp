#include "game/units/elf.h"

// The elf has no pictures of its own yet.
void elf::draw(int pass) { (void)pass; }
