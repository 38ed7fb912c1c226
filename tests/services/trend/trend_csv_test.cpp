// The CSV export: the header, one row per sample and per mark in tick order, values as the
// label scales them, texts quoted and numbers bare.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "services/trend/trend_csv.h"

namespace vfd {
namespace {

void Add(TrendModel& model, std::uint32_t tick, int parameter, std::uint16_t value, int type = 1,
         std::uint8_t address = 1, std::string_view text = {}) {
  TickReport report;
  report.tick = tick;
  report.reply = Reply{static_cast<std::uint8_t>(parameter), value};
  report.driveTypeIndex = type;
  report.driveAddress = address;
  report.replyText = text;
  model.Add(report, tick * 100);
}

TEST(TrendCsv, RowsInTickOrderWithMarksAndTheLabelsTexts) {
  TrendModel model;
  Add(model, 1, 2, 500);
  Add(model, 2, 0, 0x0081, 1, 1, "Megy        1");
  Add(model, 3, 2, 501, 1, 2);  // another address: a mark first
  Add(model, 4, 6, 5001, 1, 2);

  std::ostringstream out;
  WriteTrendCsv(model,
                {.decimalSeparator = ",",
                 .timeText = [](std::uint32_t ms) { return "t" + std::to_string(ms); }},
                out);
  EXPECT_EQ(
      out.str(),
      "\xEF\xBB\xBF"
      "\"idő\";\"ütem\";\"paraméter\";\"nyers érték\";\"érték\";\"egység\";\"szöveg\"\r\n"
      // Each drive's series names its address: two drives answered.
      "t100;1;\"frekvencia – cím 1\";500;50,0;\"Hz\";\"50,0Hz\"\r\n"
      "t200;2;\"Státusz – cím 1\";129;129;\"\";\"Megy        1\"\r\n"
      "t300;3;;;;;\"hajtás: NBE/NBK/NBT, cím: 2\"\r\n"
      "t300;3;\"frekvencia – cím 2\";501;50,1;\"Hz\";\"50,1Hz\"\r\n"
      "t400;4;\"szabályozás alapjel – cím 2\";5001;50,01;\"%\";\"50,00%\"\r\n");  // the label: 3
                                                                                  // digits

  std::ostringstream onlySecond;
  WriteTrendCsv(model, {.series = {false, true}}, onlySecond);
  EXPECT_EQ(onlySecond.str(),
            "\xEF\xBB\xBF"
            "\"idő\";\"ütem\";\"paraméter\";\"nyers érték\";\"érték\";\"egység\";\"szöveg\"\r\n"
            "200;2;\"Státusz – cím 1\";129;129;\"\";\"Megy        1\"\r\n"
            "300;3;;;;;\"hajtás: NBE/NBK/NBT, cím: 2\"\r\n");
}

// The title names the drives in turn, the port and the span; it stands above the header.
TEST(TrendCsv, TitleRowNamesDrivesPortAndSpan) {
  const auto time = [](std::uint32_t ms) { return "t" + std::to_string(ms); };
  TrendModel model;
  EXPECT_EQ(TrendTitle(model, "COM1", time), "Trend – hajtás: nem válaszolt; port: COM1; t0 – t0");
  Add(model, 1, 2, 500);
  Add(model, 3, 2, 501, 0, 2);
  TickReport silent;
  silent.tick = 9;
  model.Add(silent, 900);
  const std::string title = TrendTitle(model, "/dev/ttyUSB0", time);
  EXPECT_EQ(title,
            "Trend – hajtás: NBE/NBK/NBT, cím: 1 → hajtás: RZA, cím: 2; port: /dev/ttyUSB0; "
            "t0 – t900");

  std::ostringstream out;
  WriteTrendCsv(model, {.series = {false}, .title = "a \"b\""}, out);
  EXPECT_EQ(out.str(),
            "\xEF\xBB\xBF\"a \"\"b\"\"\"\r\n"
            "\"idő\";\"ütem\";\"paraméter\";\"nyers érték\";\"érték\";\"egység\";\"szöveg\"\r\n"
            "300;3;;;;;\"hajtás: RZA, cím: 2\"\r\n");
}

}  // namespace
}  // namespace vfd
