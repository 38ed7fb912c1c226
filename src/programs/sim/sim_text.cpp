/*
 * Fills a printf template into a std::string whose size comes from a first, measuring vsnprintf
 * pass; an encoding error yields an empty string.
 */
#include "programs/sim/sim_text.h"

#include <cstdarg>
#include <cstdio>

namespace vfd::sim {

std::string SimFormat(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // One vsnprintf uses up a va_list, so the second pass needs its own copy.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace vfd::sim
