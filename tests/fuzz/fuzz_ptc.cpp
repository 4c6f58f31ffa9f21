// The ".ptc" parser and the emitter built from whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/emitter.h"
#include "platform/particles/ptc_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<particles::emitter_def> defs;
  if (!particles::parse_ptc(text, defs)) return 0;
  // front() needs a non-empty list, so this step relies on parse_ptc returning true only once it
  // has stored a definition.
  auto def = std::make_shared<const particles::emitter_def>(defs.front());
  particles::emitter em(def);
  em.loop_mode = 1;
  em.restart();
  em.update(250);
  // The index runs over em.types, so fill_output gets just indices that exist in this emitter.
  for (size_t t = 0; t < em.types.size(); ++t) em.fill_output(static_cast<int>(t));
  return 0;
}
