// The open-failure message, the same on every platform.

#include <cstdio>

#include "serial/ser_io.h"

namespace vfd {

namespace {
constexpr std::string_view kCaption = "Error";
}

void SerialPort::Report(std::string_view text) const {
  if (hook_) {
    hook_(text, kCaption);
  } else {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(kCaption.size()), kCaption.data(),
                 static_cast<int>(text.size()), text.data());
  }
}

}  // namespace vfd
