#pragma once
// What the watch table shows in a row, toolkit-free.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/watch/watch_list.h"

namespace vfd {

inline constexpr std::string_view kNotAnswering = "nem válaszol";
inline constexpr std::string_view kNoValueYet = "–";

struct WatchRowText {
  std::string address;  // "3", or "3 – nem válaszol" when none of its rows answers
  std::string type;     // "RZA" or "NBE/NBK/NBT"
  std::string parameter;
  std::string value;  // as the reply label would show it
  std::string age;    // "120 ms", "2,5 s"
  std::string rate;   // updates a second: "7,2"
  bool silent = false;
};

WatchRowText RowText(const WatchList& list, std::size_t row, WatchTime now,
                     std::string_view separator);

}  // namespace vfd
