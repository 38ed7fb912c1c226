#pragma once
// The two drive types, as the type selector lists them, and the parameter number whose reply
// every type reads alike.

#include <cstdint>
#include <string_view>

namespace vfd {

// In the type selector's order: RZA is item 0, the NBE/NBK/NBT family item 1.
enum class DriveType { kRza, kNbe };

// The type the selector's index stands for: index 0 is RZA, any other (also -1, nothing
// selected) the NBE/NBK/NBT family.
constexpr DriveType DriveTypeOfIndex(int index) {
  return index == 0 ? DriveType::kRza : DriveType::kNbe;
}

// "RZA" or "NBE/NBK/NBT": the selector's item, and how the tools name the type.
constexpr std::string_view DriveTypeName(DriveType type) {
  return type == DriveType::kRza ? "RZA" : "NBE/NBK/NBT";
}

// The state word: the same parameter number, and the same reading, for both types.
inline constexpr std::uint8_t kStateWordParameter = 0;

}  // namespace vfd
