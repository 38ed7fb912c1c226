#pragma once
// The two drive types, as the type selector lists them.

#include <optional>
#include <string_view>

namespace vfd {

// In the type selector's order: RZA is item 0, the NBE/NBK/NBT family item 1.
enum class DriveType { kRza, kNbe };

// The type the selector's index stands for: index 0 is RZA, any other (also -1, nothing
// selected) the NBE/NBK/NBT family.
constexpr DriveType DriveTypeOfIndex(int index) {
  return index == 0 ? DriveType::kRza : DriveType::kNbe;
}

// The selector's index of a type.
constexpr int DriveTypeIndex(DriveType type) {
  return type == DriveType::kRza ? 0 : 1;
}

// "RZA" or "NBE/NBK/NBT": the selector's item, and how the tools name the type.
constexpr std::string_view DriveTypeName(DriveType type) {
  return type == DriveType::kRza ? "RZA" : "NBE/NBK/NBT";
}

// How the command line and files name a type: "rza", or "nbe", "nbk", "nbt" for the family.
constexpr std::optional<DriveType> DriveTypeFromName(std::string_view name) {
  if (name == "rza") return DriveType::kRza;
  if (name == "nbe" || name == "nbk" || name == "nbt") return DriveType::kNbe;
  return std::nullopt;
}
constexpr std::string_view DriveTypeShortName(DriveType type) {
  return type == DriveType::kRza ? "rza" : "nbe";
}

}  // namespace vfd
