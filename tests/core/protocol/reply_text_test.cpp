// The reply label's text for every kind of reply.

#include <gtest/gtest.h>

#include <string>

#include "core/protocol/reply_text.h"

namespace vfd {
namespace {

constexpr DriveType kRza = DriveType::kRza;
constexpr DriveType kNbe = DriveType::kNbe;

struct LabelRow {
  DriveType driveType;
  std::uint8_t parameter;
  std::uint16_t value;
  std::string_view separator;
  std::string_view expected;
};

constexpr LabelRow kRows[] = {
    // State word: running or stopped, a state text only for a nonzero state code.
    {kRza, 0, 0x0000, ",", "Áll"},
    {kRza, 0, 0x0080, ",", "Megy"},
    {kRza, 0, 0x0081, ",", "Megy        1"},
    {kRza, 0, 0x0001, ",", "Áll        1"},
    {kRza, 0, 0x009E, ",", "Megy   Stop  "},
    {kRza, 0, 0x0092, ",", "Megy Idő Prg."},
    {kRza, 0, 0xFF80, ",", "Megy"},  // bits 8-15 unused
    // Bit 6: the fault text alone, whatever bit 7 says.
    {kRza, 0, 0x0041, ",", "Külső hiba 1."},
    {kRza, 0, 0x00C1, ",", "Külső hiba 1."},
    {kNbe, 0, 0x0040, ",", "Törölt!"},
    {kRza, 0, 0x006E, ",", "Ismeretlen hiba!"},
    // Mode word: a control source text for any nonzero word, code 0 included.
    {kRza, 1, 0x0000, ",", "Hátra"},
    {kRza, 1, 0x0081, ",", "Előre s.kapocs"},
    {kRza, 1, 0x0080, ",", "Előre terminál"},
    {kRza, 1, 0x0100, ",", "Hátra terminál"},
    {kNbe, 1, 0x0004, ",", "Hátra      CAN"},
    // Whole numbers: digits, then the unit with no blank.
    {kRza, 13, 65535, ",", "65535rpm"},
    {kRza, 13, 0, ",", "0rpm"},
    {kNbe, 13, 65535, ",", "65535"},  // "ciklus számláló" there
    {kNbe, 14, 1500, ",", "1500rpm"},
    {kRza, 15, 400, ",", "400V"},
    {kRza, 22, 12, ",", "12Nm"},
    {kNbe, 21, 45, ",", "45°C"},
    {kRza, 19, 7, ",", "7óra"},
    {DriveTypeOfIndex(-1), 13, 9, ",", "9"},  // no type selected: the NBE/NBK/NBT table
    // Tenths and hundredths: three significant digits, the separator given.
    {kRza, 2, 500, ",", "50,0Hz"},
    {kRza, 2, 500, ".", "50.0Hz"},
    {kNbe, 3, 1245, ",", "125,0A"},
    {kRza, 2, 9995, ",", "1,00E+003Hz"},
    {kRza, 18, 123, ",", "12,3"},  // "termelés" has no unit
    {kNbe, 20, 123, ".", "12.3"},
    {kRza, 6, 5000, ",", "50,00%"},
    {kRza, 6, 5000, ".", "50.00%"},
    {kRza, 14, 1234, ",", "12,30kW"},
    {kNbe, 8, 65535, ",", "655,00%"},
    // Codes and numbers past the tables: spelled out, never blank.
    {kRza, 0, 0x006F, ",", "Hiba kód 47"},
    {kRza, 0, 0x00FF, ",", "Hiba kód 63"},
    {kRza, 0, 0x00A1, ",", "Megy kód 33"},
    {kRza, 0, 0x003F, ",", "Áll kód 63"},
    {kRza, 1, 0x0085, ",", "Előre kód 5"},
    {kRza, 1, 0x003F, ",", "Hátra kód 63"},
    {kRza, 25, 1234, ",", "P25: 1234"},
    {kNbe, 25, 1234, ",", "1234Nm"},
    {kNbe, 28, 7, ",", "P28: 7"},
    {kRza, 255, 65535, ",", "P255: 65535"},
};

TEST(ReplyText, ShowsEachReplyAsTheDriveTypeReadsIt) {
  for (const LabelRow& row : kRows) {
    EXPECT_EQ(ReplyText({row.parameter, row.value}, row.driveType, row.separator), row.expected)
        << "type " << DriveTypeName(row.driveType) << ", parameter " << int{row.parameter}
        << ", value " << row.value;
  }
}

}  // namespace
}  // namespace vfd
