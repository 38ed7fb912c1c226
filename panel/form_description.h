#pragma once
// Starting texts and items of the main window's controls, shared by the Qt window and
// the headless form so both start alike.

#include <array>
#include <string_view>

namespace vfd {

inline constexpr std::string_view kFormCaption = "Dravomat  Verzió: 070326";
inline constexpr int kDefaultInterval = 100;  // ms
inline constexpr int kTrackBarMax = 10000;

inline constexpr std::array<std::string_view, 5> kStatusPanels{"COM1", "TX: 0", "RX: 0", "TX-RX: 0",
                                                               "Nem jött még semmi!"};
inline constexpr std::array<int, 5> kStatusPanelWidths{50, 100, 100, 100, 50};

inline constexpr std::array<std::string_view, 4> kAnalogKindItems{
    "Vezérlés alapjel [0,1Hz]", "Szabályozás alapjel [0,01%]", "32 bites pozíció alapjel",
    "RS485 timeout [0,1s]"};
inline constexpr std::array<std::string_view, 2> kDriveTypeItems{"RZA", "NBE/NBK/NBT"};
inline constexpr int kDriveAddressCount = 16;  // items "1".."16"
inline constexpr int kDefaultDriveType = 1;

inline constexpr std::string_view kComboBox1Text = "ComboBox1";
inline constexpr std::string_view kComboBox2Text = "ComboBox2";
inline constexpr std::string_view kComboBox3Text = "ComboBox3";
inline constexpr std::string_view kIntervalText = "100";
inline constexpr std::string_view kIntervalApplyCaption = "Érvényes";

}  // namespace vfd
