#pragma once
// Our texts, UTF-8 in std::string and std::string_view, as the toolkit's strings. For texts
// only: a file or device name from the system is in the local 8-bit encoding and goes
// through QFile's conversion instead.

#include <QString>
#include <string_view>

namespace vfd {

inline QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vfd
