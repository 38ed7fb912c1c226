#pragma once
// What the record's tests share: a folder of their own, ticks to write, the record's
// messages waited for.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "record_csv.h"
#include "services/record/record_texts.h"
#include "services/record/run_record.h"

namespace vfd::testing {

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/run_record_XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Ticks first to last, each with nothing sent and nothing read: a short line each.
inline void WriteTicks(RunRecord& record, std::uint32_t first, std::uint32_t last) {
  TickReport report;
  for (std::uint32_t tick = first; tick <= last; ++tick) {
    report.tick = tick;
    record.Write(report);
  }
}

// The messages the record tells until one holds `part`, or ten seconds have passed.
inline std::vector<std::string> WaitForMessage(RunRecord& record, std::string_view part) {
  std::vector<std::string> told;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    for (std::string& message : record.TakeMessages()) told.push_back(std::move(message));
    for (const std::string& message : told) {
      if (message.find(part) != std::string::npos) return told;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "no message with: " << part;
  return told;
}

// The rows of a record after its header, walked in order: each tick follows the one before
// it, or a line naming the ticks lost in between stands in their place.
struct TickWalk {
  std::uint32_t next = 0;          // the tick after the last one written or named
  std::uint64_t written = 0;       // tick rows
  std::uint64_t lost = 0;          // ticks named as lost
  std::vector<std::string> notes;  // the record's other lines
};

inline TickWalk WalkTicks(const std::vector<CsvRow>& rows, std::uint32_t firstTick = 0) {
  const std::string lostText = std::string(kLostTicksText) + " ";
  const std::string ticksText = " " + std::string(kTicksWord) + ": ";
  TickWalk walk;
  walk.next = firstTick;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    if (!row.at(1).empty()) {
      EXPECT_EQ(row[1], std::to_string(walk.next)) << "row " << i;
      walk.next = static_cast<std::uint32_t>(std::stoul(row[1])) + 1;
      ++walk.written;
      continue;
    }
    const std::string& note = row.at(kNoteColumn);
    if (!note.starts_with(lostText)) {
      walk.notes.push_back(note);
      continue;
    }
    // "kimaradt a naplóból 153 ütem: 76–228", or one tick: "... 1 ütem: 7".
    const std::size_t countAt = lostText.size();
    const std::size_t firstAt = note.find(ticksText) + ticksText.size();
    const std::size_t dash = note.find(kTickRangeDash, firstAt);
    const std::uint64_t count = std::stoull(note.substr(countAt));
    const auto first = static_cast<std::uint32_t>(std::stoul(note.substr(firstAt)));
    const auto last =
        dash == std::string::npos
            ? first
            : static_cast<std::uint32_t>(std::stoul(note.substr(dash + kTickRangeDash.size())));
    EXPECT_EQ(first, walk.next) << note;
    EXPECT_EQ(count, last - first + 1) << note;
    walk.next = last + 1;
    walk.lost += count;
  }
  return walk;
}

}  // namespace vfd::testing
