// Windows has no gettext in its C library: the simulator's texts stay English there.

#include "programs/sim/sim_text.h"

namespace vfd::sim {

void UseSimCatalogues(const std::string&) {}

const char* SimText(const char* english) {
  return english;
}

}  // namespace vfd::sim
