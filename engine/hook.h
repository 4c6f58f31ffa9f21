#pragma once
// Calling a slot of a hook table: a lower layer calls a higher one through a
// table of function pointers that the higher layer fills at start-up. An empty
// slot does nothing and answers false.

inline void run_hook(void (*hook)()) {
  if (hook) hook();
}
inline bool ask_hook(bool (*hook)()) { return hook ? hook() : false; }
