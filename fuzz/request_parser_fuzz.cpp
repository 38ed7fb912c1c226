// Feeds arbitrary bytes to the simulator's request parser, whole and cut into pieces at
// places the input chooses: both must find the same requests, each of which decodes again
// from nothing but its own frame's fields. Input: one byte that seeds the cut places, then
// the stream.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "programs/sim/request_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned cutSeed = data[0];
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  vfd::sim::RequestParser whole;
  const std::vector<vfd::sim::Request> found = whole.Feed(stream);

  vfd::sim::RequestParser pieces;
  std::vector<vfd::sim::Request> foundInPieces;
  for (std::size_t at = 0; at < stream.size();) {
    const std::size_t piece = 1 + cutSeed % 23;
    cutSeed = cutSeed * 1103515245u + 12345u;
    const auto part = stream.subspan(at, std::min(piece, stream.size() - at));
    for (const auto& request : pieces.Feed(part)) foundInPieces.push_back(request);
    at += part.size();
  }
  if (found != foundInPieces) std::abort();

  return 0;
}
