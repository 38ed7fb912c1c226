#pragma once
// The Hungarian locale as a Hungarian desktop has it installed. CTest builds it with
// localedef and points LOCPATH at it; a run given LOCPATH fails without it.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace vfd::testing {

inline constexpr const char* kHungarianLocale = "hu_HU.UTF-8";

// Switches the C library's locale to Hungarian for the rest of the test program.
inline bool UseHungarianLocale() {
  if (std::setlocale(LC_ALL, kHungarianLocale) != nullptr) return true;
  if (const char* path = std::getenv("LOCPATH")) {
    ADD_FAILURE() << kHungarianLocale << " is not installed in LOCPATH=" << path;
  }
  return false;
}

}  // namespace vfd::testing
