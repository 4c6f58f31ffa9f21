#pragma once
// Stand-in particle effects: each is loaded from its own small file with an
// interval length of its own, so a running effect tells by its length which
// one it is.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/working_folder.h"
#include "engine/effects.h"

namespace testing_support {

struct named_effect {
  const char* name;
  int length;  // ms
};

class stand_in_effects {
 public:
  stand_in_effects(std::initializer_list<named_effect> effects) : effects_(effects) {}

  // Writes one effect file per name below the folder and loads them all.
  bool load(const working_folder& folder) const {
    for (const named_effect& e : effects_)
      folder.write(std::string("particles/") + e.name + ".ptc",
                   std::string("emitter ") + e.name + "\n  interval 0 " + std::to_string(e.length) +
                       "\n  type t\n    burst 0 1\n    life 100 100\n    frames 8 8 spark.png\n  end\nend\n");
    return load_effects();
  }

  // The handles of the running effects of that name, oldest first.
  std::vector<int32_t> handles(const char* name) const {
    int length = 0;
    for (const named_effect& e : effects_)
      if (std::string(e.name) == name) length = e.length;
    std::vector<int32_t> out;
    for (const auto& r : live_effects)
      if (int(r.length) == length) out.push_back(r.handle);
    return out;
  }

  // How many running effects of that name.
  int running(const char* name) const { return int(handles(name).size()); }

 private:
  std::vector<named_effect> effects_;
};

}  // namespace testing_support
