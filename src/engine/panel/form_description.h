#pragma once
// The main window's form: every control's name, place, texts and starting value, and the
// numbers the handlers refer to. The Qt window builds itself from it, and the engine's wants
// and the tests' form in memory start from it, so all start alike. Places are relative to the
// parent's client area (a group box's, or the window's); texts are UTF-8.

#include <array>
#include <string_view>

#include "core/protocol/drive_type.h"
#include "engine/panel/command_catalogue.h"

namespace vfd {

struct Place {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr std::string_view kFormCaption = "Dravomat  Verzió: 070326";
inline constexpr int kClientWidth = 601;
inline constexpr int kClientHeight = 567;

inline constexpr int kCheckBoxCount = 36;              // CheckBox1..CheckBox36
inline constexpr int kIntervalApplyBox = 35;           // "Érvényes", beside the interval field
inline constexpr bool kIntervalAppliedAtStart = true;  // the interval typed is the one in force
inline constexpr std::string_view kIntervalApplyCaption = "Érvényes";
inline constexpr Place kCheckBox35{248, 336, 65, 17};

// Group boxes and what stands in them.
inline constexpr Place kGroupBox3{16, 8, 361, 321};
inline constexpr std::string_view kGroupBox3Title = "Sorkapocs parancsok";
inline constexpr Place kGroupBox4{392, 8, 193, 81};
inline constexpr std::string_view kGroupBox4Title = "Frekvenciaváltó címe és típusa";
inline constexpr Place kComboBox3{24, 24, 145, 21};
inline constexpr Place kComboBox4{24, 48, 145, 21};
inline constexpr Place kGroupBox1{392, 104, 193, 121};
inline constexpr std::string_view kGroupBox1Title = "Analóg érték adás";
inline constexpr Place kComboBox2{24, 24, 145, 21};
inline constexpr Place kTrackBar1{16, 48, 161, 33};
inline constexpr Place kLabel1{46, 88, 100, 16};
inline constexpr Place kGroupBox2{392, 240, 193, 89};
inline constexpr std::string_view kGroupBox2Title = "Frekvenciaváltó válasz";
inline constexpr Place kComboBox1{24, 24, 145, 21};
inline constexpr Place kLabel2{4, 56, 183, 24};

// The interval field, the log captions, the logs, the status bar.
inline constexpr Place kLabel5{16, 336, 167, 13};
inline constexpr std::string_view kLabel5Caption = "Két kiküldött üzenet közötti idő [ms]";
inline constexpr Place kEdit1{192, 336, 49, 21};
inline constexpr Place kLabel3{16, 360, 113, 13};
inline constexpr std::string_view kLabel3Caption = "Küldött adatok hexában";
inline constexpr Place kLabel4{328, 360, 122, 13};
inline constexpr std::string_view kLabel4Caption = "Fogadott adatok hexában";
inline constexpr Place kMemo1{16, 376, 305, 161};
inline constexpr Place kMemo2{328, 376, 257, 161};
// Each memo keeps its newest lines only: at a 1 ms interval a reply that changes on every
// tick would otherwise fill the memory within hours. The run record keeps everything.
inline constexpr int kMemoMaxLines = 10000;
// A right-click on a memo offers, after the toolkit's own entries, to save its lines.
inline constexpr std::string_view kSaveLinesEntry = "Sorok mentése szövegfájlba...";
inline constexpr std::string_view kSaveLinesTitle = "Sorok mentése";
inline constexpr std::string_view kSaveLinesFilter = "Szövegfájlok (*.txt);;Minden fájl (*)";
inline constexpr std::string_view kSaveLinesFailed = "A sorok nem menthetők ide:";
inline constexpr Place kStatusBar1{0, 548, 601, 19};
// The selected drive's state at a glance, while its state word is watched: right of the
// interval field, above the received log's caption, over no control.
inline constexpr Place kStateStrip{328, 334, 257, 22};

// The terminal command boxes stand in three columns, rows 24 apart; "Imp." right of
// "Előre / H." on its row.
constexpr Place CheckBoxPlace(int n) {
  constexpr int kRow = 24;
  constexpr int kHeight = 17;
  if (n == kImpulseBox) return {88, 72, 49, kHeight};
  int width = 89;
  if (n == 2) width = 105;
  if (n == 3) width = 65;
  if (n == 14) width = 111;
  if (n == 22 || n == 25 || n == 26) width = 100;
  if (n <= 11) return {16, kRow * n, width, kHeight};
  if (n <= 22) return {136, kRow * (n - 11), width, kHeight};
  return {251, kRow * (n - 22), width, kHeight};
}

// Drop-down rows shown at once.
inline constexpr int kComboBox1Rows = 34;
inline constexpr int kComboBox2Rows = 8;
inline constexpr int kComboBox3Rows = 16;
inline constexpr int kComboBox4Rows = 8;

// Starting values.
inline constexpr int kDefaultInterval = 100;  // ms
inline constexpr std::string_view kIntervalText = "100";
inline constexpr int kTrackBarMax = 10000;
inline constexpr int kTrackBarTick = 1000;
inline constexpr int kTrackBarPage = 2;
inline constexpr std::string_view kValueLabelCaption = "0";  // Label1 and Label2

inline constexpr std::array<std::string_view, 5> kStatusPanels{"COM1", "TX: 0", "RX: 0", "TX-RX: 0",
                                                               "Nem jött még semmi!"};
inline constexpr std::array<int, 5> kStatusPanelWidths{50, 100, 100, 100, 50};

inline constexpr std::array<std::string_view, 4> kAnalogKindItems{
    "Vezérlés alapjel [0,1Hz]", "Szabályozás alapjel [0,01%]", "32 bites pozíció alapjel",
    "RS485 timeout [0,1s]"};
// In DriveType's order: an item's index is what DriveTypeOfIndex reads.
inline constexpr std::array<std::string_view, 2> kDriveTypeItems{DriveTypeName(DriveType::kRza),
                                                                 DriveTypeName(DriveType::kNbe)};
inline constexpr int kDriveAddressCount = 16;  // items "1".."16"
// An address box text that is none of its items polls address 0; the box says so. "%1" is
// the text.
inline constexpr std::string_view kUnlistedAddressTip =
    "„%1” nincs a címek között: a panel így a 0 címre küld, amelyen nem válaszol hajtás. "
    "Válasszon 1 és 16 közötti címet.";
inline constexpr const char* kWrongEntryColour = "#e03030";
inline constexpr int kDefaultDriveType = 1;
static_assert(DriveTypeOfIndex(kDefaultDriveType) == DriveType::kNbe);

// The drop-downs start with no item selected, showing their own names.
inline constexpr std::string_view kComboBox1Text = "ComboBox1";
inline constexpr std::string_view kComboBox2Text = "ComboBox2";
inline constexpr std::string_view kComboBox3Text = "ComboBox3";

// Selected by the handlers: "frekvencia" in both parameter tables, the first analog kind,
// address "1".
inline constexpr int kFrequencyItem = 2;
inline constexpr int kFirstAnalogKind = 0;
inline constexpr int kFirstAddressItem = 0;

}  // namespace vfd
