/*
 * Holds the test window's captions, column headings, shortcut key and file-dialog filter as
 * compile-time string views, which the window turns into Qt strings with QtText where it shows
 * them.
 */
#pragma once
// Every text of the test window, in one place.

#include <array>
#include <string_view>

namespace vfd {

inline constexpr std::string_view kSequenceTitle = "Teszt";
inline constexpr std::string_view kOpenSequenceText = "Teszt…";
inline constexpr std::string_view kSequenceKey = "F8";
// Six headings, one for each value of the window's Column enum and in the same order. MakeRowTable
// takes the table's column count from this array.
inline constexpr std::array<std::string_view, 6> kSequenceColumns{
    "Sor", "Lépés", "Eredmény", "Idő", "Mért érték", "Megjegyzés"};
inline constexpr std::string_view kNoSequenceText = "Nincs betöltött tesztsorozat.";
inline constexpr std::string_view kLoadSequenceText = "Megnyitás…";
inline constexpr std::string_view kStartSequenceText = "Indítás";
inline constexpr std::string_view kAbortSequenceText = "Megszakítás";
inline constexpr std::string_view kSaveReportText = "Jelentés mentése…";
inline constexpr std::string_view kOperatorCaption = "Kezelő:";
inline constexpr std::string_view kSerialCaption = "Gyári szám:";
// Qt's file-dialog filter syntax: entries separated by ";;", each with its patterns in
// parentheses.
inline constexpr std::string_view kSequenceFilter = "Tesztsorozat (*.txt);;Minden fájl (*)";
// Used both in the status line and in the result cell of the running step.
inline constexpr std::string_view kRunningText = "Fut";
inline constexpr std::string_view kElapsedText = "eltelt";
inline constexpr std::string_view kAbortedByOperator = "A kezelő megszakította.";
inline constexpr std::string_view kAbortedByStop = "A kezelő leállította a hajtást.";
inline constexpr std::string_view kReportSavedText = "A jelentés elkészült:";

}  // namespace vfd
