#pragma once
// The simulator's messages and help, written in English in the code and shown in the user's
// language through the C library's message catalogues (domain "drive-sim"). xgettext
// collects every literal given to SimText; i18n/drive-sim_hu.po translates them.

#include <string>

namespace vfd::sim {

inline constexpr const char* kSimTextDomain = "drive-sim";

// Reads the catalogues of the simulator's texts from `directory` (a share/locale tree),
// in the language of the locale that the program set from its environment.
void UseSimCatalogues(const std::string& directory);

// `english` in the user's language, or as it is when the catalogue has no translation.
[[gnu::format_arg(1)]] const char* SimText(const char* english);

// A translated template with its printf directives filled in.
[[gnu::format(gnu_printf, 1, 2)]] std::string SimFormat(const char* format, ...);

}  // namespace vfd::sim
