// The watch list: which entries it takes, whose turn each idle slot is, and how a row's value,
// age, rate and silence follow what its requests brought.

#include <gtest/gtest.h>

#include <map>

#include "core/protocol/display_tables.h"
#include "engine/watch/watch_list.h"

namespace vfd {
namespace {

using std::chrono::milliseconds;
constexpr DriveType kNbe = DriveType::kNbe;
constexpr DriveType kRza = DriveType::kRza;

struct AddCase {
  WatchEntry entry;
  bool taken;
};

// Addresses 1 to 16 are taken and 0 and 17 refused. NBE takes parameter 27 but not 28, and RZA
// takes 24 but not 25.
TEST(WatchList, TakesOnlyAddressesOnTheLineAndParametersOfTheType) {
  const AddCase cases[] = {
      {{1, kNbe, 0}, true},  {{16, kNbe, 27}, true}, {{0, kNbe, 0}, false},  {{17, kNbe, 0}, false},
      {{1, kRza, 24}, true}, {{1, kRza, 25}, false}, {{1, kNbe, 28}, false},
  };
  for (const AddCase& c : cases) {
    WatchList list;
    EXPECT_EQ(list.Add(c.entry), c.taken) << int(c.entry.address) << ":" << int(c.entry.parameter);
  }
}

// Only an exact duplicate is refused; the same address with another parameter is a new entry.
TEST(WatchList, RefusesAnEntryListedAlready) {
  WatchList list;
  EXPECT_TRUE(list.Add({3, kNbe, 2}));
  EXPECT_FALSE(list.Add({3, kNbe, 2}));
  EXPECT_TRUE(list.Add({3, kNbe, 3}));
  EXPECT_EQ(list.Size(), 2u);
}

// Both return how many entries they added. The state scan adds address 1 to 16 in ascending order,
// so address 16 is the last row.
TEST(WatchList, AddsAllParametersOfADriveAndTheStateWordOfEveryAddress) {
  WatchList list;
  EXPECT_EQ(list.AddAllParameters(5, kRza), ParameterTable(kRza).size());
  EXPECT_EQ(list.AddStateScan(kNbe), 16u);
  // 5:0 of RZA and 5:0 of NBE are two entries: the types differ.
  EXPECT_EQ(list.Size(), ParameterTable(kRza).size() + 16);
  EXPECT_EQ(list.Rows().back().entry, (WatchEntry{16, kNbe, kStateWordParameter}));
}

// A move past either end returns false and changes nothing. Moving row 2 up gives 0,2,1, and
// removing row 0 then leaves 2,1.
TEST(WatchList, MovesAndRemovesRows) {
  WatchList list;
  for (std::uint8_t p : {0, 1, 2}) list.Add({1, kNbe, p});
  EXPECT_FALSE(list.Move(0, -1));
  EXPECT_FALSE(list.Move(2, +1));
  EXPECT_TRUE(list.Move(2, -1));
  list.Remove(0);
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.Rows()[0].entry.parameter, 2);
  EXPECT_EQ(list.Rows()[1].entry.parameter, 1);
}

// The idle slots of `slots` ticks: 0 for the selected value, else 1 + the entry's row.
std::vector<int> Turns(WatchList& list, int slots) {
  // A slot where NextIdle gives no entry is the selected value's slot (turn 0). Otherwise the
  // entry is matched to its row, and since duplicates are refused it matches at most one row.
  std::vector<int> turns;
  for (int i = 0; i < slots; ++i) {
    const auto next = list.NextIdle();
    int turn = 0;
    for (std::size_t r = 0; next && r < list.Size(); ++r) {
      if (list.Rows()[r].entry == *next) turn = static_cast<int>(r) + 1;
    }
    turns.push_back(turn);
  }
  return turns;
}

TEST(WatchList, EmptyListGivesEverySlotToTheSelectedValue) {
  WatchList list;
  EXPECT_EQ(Turns(list, 5), (std::vector<int>{0, 0, 0, 0, 0}));
}

// The selected value and the entries alternate, and the entries wrap around: after the third comes
// the first again.
TEST(WatchList, SelectedValueKeepsEveryOtherSlotAndEntriesTakeTurns) {
  WatchList list;
  for (std::uint8_t a : {1, 3, 11}) list.Add({a, kNbe, 0});
  EXPECT_EQ(Turns(list, 8), (std::vector<int>{0, 1, 0, 2, 0, 3, 0, 1}));
}

// The four slots went 0,1,0,2, so address 3 is next. After row 0 goes, address 3 is in row 1 (turn
// 2): the turn follows the entry, not the row number.
TEST(WatchList, TurnStaysWithTheNextEntryWhenOneBeforeItGoes) {
  WatchList list;
  for (std::uint8_t a : {1, 2, 3}) list.Add({a, kNbe, 0});
  Turns(list, 4);  // entries 1 and 2 had their turn
  list.Remove(0);  // 2 and 3 are left; 3 is next
  const auto turns = Turns(list, 2);
  EXPECT_EQ(turns[1], 2) << "the entry for address 3, now the second row";
}

// Rows are 3:0 parameter 2, 3:0 state word, and 11 on RZA. Each Heard moves the fake clock `now`
// forward by `after` first.
class WatchRows : public ::testing::Test {
 protected:
  WatchRows() {
    list.Add({3, kNbe, 2});
    list.Add({3, kNbe, 0});
    list.Add({11, kRza, 0});
  }
  void Heard(std::uint8_t address, std::uint8_t parameter, std::optional<std::uint16_t> value,
             milliseconds after) {
    now += after;
    list.Heard(address, parameter, value, now);
  }
  WatchList list;
  WatchTime now{};
};

// Row 2 has parameter 0 too, but its address is 11. The age counts from the answer's time, and a
// row never answered has no age.
TEST_F(WatchRows, AnAnswerGoesOnlyToTheRowsOfItsAddressAndParameter) {
  Heard(3, 0, 0x80, milliseconds(10));
  EXPECT_FALSE(list.Rows()[0].value);
  EXPECT_EQ(list.Rows()[1].value, 0x80);
  EXPECT_FALSE(list.Rows()[2].value) << "another drive's state word";
  EXPECT_EQ(list.Age(1, now + milliseconds(250)), milliseconds(250));
  EXPECT_FALSE(list.Age(0, now));
}

// Misses come at +100, +200 and +300 ms. Two misses are not yet silence and the third is; an
// answer clears it. After that, one miss with the value 999 ms old is not silent, but at 1000 ms
// it is.
TEST_F(WatchRows, RowFallsSilentAfterThreeMissesOrOneMissAfterASecond) {
  Heard(3, 2, 500, milliseconds(0));
  Heard(3, 2, std::nullopt, milliseconds(100));
  Heard(3, 2, std::nullopt, milliseconds(100));
  EXPECT_FALSE(list.Silent(0, now));
  Heard(3, 2, std::nullopt, milliseconds(100));
  EXPECT_TRUE(list.Silent(0, now)) << "three requests unanswered";
  Heard(3, 2, 501, milliseconds(100));
  EXPECT_FALSE(list.Silent(0, now));

  // A slow turn: one miss, but the value is older than a second.
  Heard(3, 2, std::nullopt, milliseconds(999));
  EXPECT_FALSE(list.Silent(0, now));
  EXPECT_TRUE(list.Silent(0, now + milliseconds(1)));
  EXPECT_FALSE(list.Silent(1, now + milliseconds(5000))) << "never asked, so never missed";
}

// Address 3 turns silent only once its state-word row has missed three times as well; address 11
// was never asked and address 5 is not listed.
TEST_F(WatchRows, AddressIsSilentOnlyWhenNoneOfItsRowsAnswers) {
  for (int i = 0; i < 3; ++i) Heard(3, 2, std::nullopt, milliseconds(10));
  EXPECT_FALSE(list.AddressSilent(3, now)) << "its state word row was never asked";
  for (int i = 0; i < 3; ++i) Heard(3, 0, std::nullopt, milliseconds(10));
  EXPECT_TRUE(list.AddressSilent(3, now));
  EXPECT_FALSE(list.AddressSilent(11, now));
  EXPECT_FALSE(list.AddressSilent(5, now)) << "not listed";
}

// 30 answers 100 ms apart is 10 a second; the tolerance allows about half an answer per second
// either way. Once the whole window lies after the last answer, the rate is 0.
TEST_F(WatchRows, UpdatesASecondCountTheAnswersOfTheLatestWindow) {
  for (int i = 0; i < 30; ++i) Heard(11, 0, 0, milliseconds(100));  // 10 a second for 3 s
  EXPECT_NEAR(list.UpdatesPerSecond(2, now), 10.0, 0.51);
  EXPECT_EQ(list.UpdatesPerSecond(2, now + kRateWindow + milliseconds(1)), 0.0);
}

}  // namespace
}  // namespace vfd
