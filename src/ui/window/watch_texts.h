/*
 * Captions, button texts, the watch key, the six column headings and the file-dialog filter are
 * kept in this header, so that the watch window's code holds no literal text.
 */
#pragma once
// Every text of the watch table and of the drive's state strip, in one place.

#include <array>
#include <string_view>

namespace vfd {

inline constexpr std::string_view kWatchTitle = "Figyelés";
inline constexpr std::string_view kOpenWatchText = "Figyelés…";
// Turned into a window-wide shortcut in AttachWatch.
inline constexpr std::string_view kWatchKey = "F9";
// Refresh fills the cells in this order (address, type, parameter, value, age, rate), so a column
// added or moved here must be matched there.
inline constexpr std::array<std::string_view, 6> kWatchColumns{"Cím",   "Típus", "Paraméter",
                                                               "Érték", "Kor",   "Frissítés/s"};
inline constexpr std::string_view kAddressCaption = "Cím:";
inline constexpr std::string_view kTypeCaption = "Típus:";
inline constexpr std::string_view kParameterCaption = "Paraméter:";
inline constexpr std::string_view kAddText = "Hozzáadás";
inline constexpr std::string_view kAddAllText = "A hajtás minden paramétere";
inline constexpr std::string_view kScanText = "Állapotszó minden címen (1–16)";
inline constexpr std::string_view kUpText = "Fel";
inline constexpr std::string_view kDownText = "Le";
inline constexpr std::string_view kRemoveText = "Törlés";
inline constexpr std::string_view kSaveWatchText = "Mentés…";
inline constexpr std::string_view kLoadWatchText = "Betöltés…";
// Qt filter syntax: ";;" separates the two filters, and the first is selected by default.
inline constexpr std::string_view kWatchFilter = "Figyelési lista (*.txt);;Minden fájl (*)";
// Save shows it followed by a space and the path that failed.
inline constexpr std::string_view kWatchSaveFailed = "A figyelési lista nem menthető ide:";

}  // namespace vfd
