// The C library's gettext: the catalogue of the language of LC_MESSAGES.

#include <libintl.h>

#include "programs/sim/sim_text.h"

namespace vfd::sim {

void UseSimCatalogues(const std::string& directory) {
  bindtextdomain(kSimTextDomain, directory.c_str());
}

const char* SimText(const char* english) {
  return dgettext(kSimTextDomain, english);
}

}  // namespace vfd::sim
