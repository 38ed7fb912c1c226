/*
 * Tests for the drive display tables. Each drive type has its own parameter table, and the NBE
 * table is the RZA table with three records inserted, which shifts record numbers between the two
 * types. Lookups by number, and the three text tables, give nothing at or past their ends. State
 * and control-source texts have a fixed width of eight characters, counted in UTF-8 code points.
 */
#include "core/protocol/display_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace vfd {
namespace {

// Counts UTF-8 code points: bytes of the form 10xxxxxx continue a character and are not counted,
// so a two-byte letter such as ő counts once.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Only index 0 maps to RZA (25 records); every other index, including -1 and the out-of-range 7,
// gets the 28-record NBE table.
TEST(ParameterTableTest, TypeIndexZeroIsRzaAnyOtherIsNbe) {
  EXPECT_EQ(ParameterTable(DriveTypeOfIndex(0)).size(), 25u);
  EXPECT_EQ(ParameterTable(DriveTypeOfIndex(1)).size(), 28u);
  EXPECT_EQ(ParameterTable(DriveTypeOfIndex(-1)).size(), 28u);  // nothing selected
  EXPECT_EQ(ParameterTable(DriveTypeOfIndex(7)).size(), 28u);
}

// The inserts run in order on the growing copy, so 10, 15 and 21 are the records' final positions
// in NBE, and the total is 25 + 3 = 28.
TEST(ParameterTableTest, NbeIsRzaWithThreeRecordsInserted) {
  const auto rza = ParameterTable(DriveType::kRza);
  std::vector<ParameterRecord> expected(rza.begin(), rza.end());
  expected.insert(expected.begin() + 10, {"An. BE2", 0, "", Quantity::kAnalogInput2});
  expected.insert(expected.begin() + 15, {"IFA fordulatszám", 0, "rpm", Quantity::kEncoderSpeed});
  expected.insert(expected.begin() + 21, {"Tborda", 0, "°C", Quantity::kHeatSinkTemperature});
  const auto nbe = ParameterTable(DriveType::kNbe);
  ASSERT_EQ(nbe.size(), expected.size());
  for (std::size_t i = 0; i < nbe.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nbe[i].name, expected[i].name);
    EXPECT_EQ(nbe[i].displayKind, expected[i].displayKind);
    EXPECT_EQ(nbe[i].unit, expected[i].unit);
    EXPECT_EQ(nbe[i].quantity, expected[i].quantity);
  }
}

constexpr DriveType kRza = DriveType::kRza;
constexpr DriveType kNbe = DriveType::kNbe;

struct RecordRow {
  DriveType type;
  unsigned number;
  std::string_view name;
  int kind;
  std::string_view unit;
};

// The same record sits at different numbers per type because of the inserts. RZA 13 becomes NBE 14
// after one insert, RZA 18 becomes NBE 20 after two, and RZA 24 becomes NBE 27 after three.
TEST(ParameterTableTest, RecordsByNumber) {
  const RecordRow rows[] = {
      {kRza, 0, "Státusz", 0, ""},
      {kRza, 1, "Üzemmód", 0, ""},
      {kRza, 2, "frekvencia", 1, "Hz"},
      {kNbe, 2, "frekvencia", 1, "Hz"},
      {kRza, 6, "szabályozás alapjel", 2, "%"},
      {kRza, 8, "ellenőrző jel", 2, "%"},
      {kRza, 13, "fordulatszám", 0, "rpm"},
      {kNbe, 13, "ciklus számláló", 0, ""},
      {kNbe, 14, "fordulatszám", 0, "rpm"},
      {kRza, 14, "Pfelvett", 2, "kW"},
      {kRza, 15, "Uhálózat", 0, "V"},
      {kRza, 18, "termelés", 1, ""},
      {kNbe, 20, "termelés", 1, ""},
      {kRza, 19, "üzemóra1", 0, "óra"},
      {kNbe, 21, "Tborda", 0, "°C"},
      {kRza, 22, "Nyomaték", 0, "Nm"},
      {kRza, 24, "módosított mot. poti.", 0, ""},
      {kNbe, 27, "módosított mot. poti.", 0, ""},
  };
  for (const RecordRow& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "type " << DriveTypeName(row.type) << " number " << row.number);
    const ParameterRecord* record = FindParameter(row.type, row.number);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, row.name);
    EXPECT_EQ(record->displayKind, row.kind);
    EXPECT_EQ(record->unit, row.unit);
  }
}

// Valid numbers run from 0 to the table size minus one, so 25 is RZA's first missing number and 28
// is NBE's; UINT_MAX checks that a huge number also finds nothing.
TEST(ParameterTableTest, NoRecordAtOrPastTheEnd) {
  EXPECT_NE(FindParameter(kRza, 24), nullptr);
  EXPECT_EQ(FindParameter(kRza, 25), nullptr);
  EXPECT_EQ(FindParameter(kRza, 27), nullptr);  // exists only for NBE/NBK/NBT
  EXPECT_NE(FindParameter(kNbe, 27), nullptr);
  EXPECT_EQ(FindParameter(kNbe, 28), nullptr);
  EXPECT_EQ(FindParameter(kNbe, 255), nullptr);
  EXPECT_EQ(FindParameter(kRza, UINT_MAX), nullptr);
}

// The last valid codes show the table sizes: 47 fault texts (0–46), 33 state texts (0–32) and 5
// control-source texts (0–4).
TEST(TextTableTest, EntriesEndAtTheTableSizes) {
  EXPECT_TRUE(FaultText(46));
  EXPECT_FALSE(FaultText(47));
  EXPECT_FALSE(FaultText(63));
  EXPECT_TRUE(StateText(32));
  EXPECT_FALSE(StateText(33));
  EXPECT_FALSE(StateText(63));
  EXPECT_TRUE(ControlSourceText(4));
  EXPECT_FALSE(ControlSourceText(5));
  EXPECT_FALSE(ControlSourceText(63));
  EXPECT_FALSE(FaultText(UINT_MAX));
  EXPECT_FALSE(StateText(UINT_MAX));
  EXPECT_FALSE(ControlSourceText(UINT_MAX));
}

// The width is checked with Characters rather than size(), because some texts hold multi-byte
// letters and would fail a byte count.
TEST(TextTableTest, StateAndControlSourceTextsAreEightCharacters) {
  for (unsigned code = 0; code < 33; ++code) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(StateText(code));
    EXPECT_EQ(Characters(*StateText(code)), 8u) << '"' << *StateText(code) << '"';
  }
  for (unsigned code = 0; code < 5; ++code) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(ControlSourceText(code));
    EXPECT_EQ(Characters(*ControlSourceText(code)), 8u);
  }
}

// Compared byte for byte, so leading and trailing blanks are part of each text and must be kept.
TEST(TextTableTest, TextsKeepTheirBlanksAndLetters) {
  EXPECT_EQ(*StateText(0), " zz     ");
  EXPECT_EQ(*StateText(1), "       1");
  EXPECT_EQ(*StateText(10), "      10");
  EXPECT_EQ(*StateText(18), "Idő Prg.");
  EXPECT_EQ(StateText(18)->size(), 9u);  // ő takes two bytes
  EXPECT_EQ(*StateText(20), "  R fék ");
  EXPECT_EQ(*StateText(30), "  Stop  ");
  EXPECT_EQ(*StateText(31), "  U DC< ");
  EXPECT_EQ(*StateText(32), "! Hiba !");
  EXPECT_EQ(*ControlSourceText(0), "terminál");
  EXPECT_EQ(*ControlSourceText(1), "s.kapocs");
  EXPECT_EQ(*ControlSourceText(4), "     CAN");
  EXPECT_EQ(*FaultText(0), "Törölt!");
  EXPECT_EQ(*FaultText(1), "Külső hiba 1.");
  EXPECT_EQ(*FaultText(11), "Külső hiba 11.");
  EXPECT_EQ(*FaultText(24), "HW fesz. védelem");
  EXPECT_EQ(*FaultText(42), "DC fesz.hullámos");
  EXPECT_EQ(*FaultText(46), "Ismeretlen hiba!");
}

}  // namespace
}  // namespace vfd
