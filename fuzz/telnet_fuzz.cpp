// Feeds arbitrary server bytes to the telnet codec, once whole and once cut into arbitrary
// pieces. Input: pieces, each a length byte followed by up to that many bytes. Both sessions
// must give the same data, the same answers and the same state; the answers are whole
// commands, none given twice, within their bound; there is never more data than bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <vector>

#include "core/serial/telnet.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool SameState(const vfd::telnet::Session& a, const vfd::telnet::Session& b) {
  if (a.ComPortAgreed() != b.ComPortAgreed() || a.ComPortRefused() != b.ComPortRefused()) {
    return false;
  }
  for (int command = 0; command < 256; ++command) {
    const auto asked = static_cast<vfd::telnet::ComPort>(command);
    if (a.Answered(asked) != b.Answered(asked)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  std::vector<std::span<const std::uint8_t>> pieces;
  Bytes whole;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t length = std::min<std::size_t>(input[at], input.size() - at - 1);
    pieces.push_back(input.subspan(at + 1, length));
    whole.insert(whole.end(), pieces.back().begin(), pieces.back().end());
    at += 1 + length;
  }

  vfd::telnet::Session once;
  Bytes onceData;
  Bytes onceAnswers;
  once.Take(whole, onceData, onceAnswers);

  vfd::telnet::Session cut;
  Bytes cutData;
  Bytes cutAnswers;
  for (const std::span<const std::uint8_t> piece : pieces) {
    const std::size_t before = cutData.size();
    cut.Take(piece, cutData, cutAnswers);
    Check(cutData.size() - before <= piece.size());
  }

  Check(onceData == cutData);
  Check(onceAnswers == cutAnswers);
  Check(SameState(once, cut));
  Check(onceData.size() <= whole.size());
  Check(onceAnswers.size() <= vfd::telnet::kMostAnswerBytes);
  Check(onceAnswers.size() % 3 == 0);
  std::set<Bytes> given;
  for (std::size_t at = 0; at < onceAnswers.size(); at += 3) {
    Check(onceAnswers[at] == vfd::telnet::kIac);
    Check(onceAnswers[at + 1] >= vfd::telnet::kWill && onceAnswers[at + 1] <= vfd::telnet::kDont);
    Check(given.insert(Bytes(onceAnswers.begin() + at, onceAnswers.begin() + at + 3)).second);
  }
  return 0;
}
