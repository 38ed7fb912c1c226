#pragma once
// The serial link: the one port the panel talks to the drive through.
// One platform back end per source file (ser_io_posix.cpp, ser_io_win32.cpp); CMake picks it.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vfd {

// Shows an open failure to the user and returns when the user has dismissed it.
using PortMessageHook = std::function<void(std::string_view text, std::string_view caption)>;

class SerialPort {
 public:
  static constexpr int kReceiveBufferSize = 1023;
  using ReceiveBuffer = std::array<std::uint8_t, kReceiveBufferSize>;

  // Without a hook, open failures are written to standard error.
  explicit SerialPort(PortMessageHook hook = {});
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens, configures (baud, 8N1, raw) and purges the named port for sole use.
  // 1 on success; 0 after a failure, reported once through the hook.
  // "COMn" names /dev/ttyS(n-1) on Linux; a name starting with '/' is a device path.
  int OpenPort(const char* name, int baud);
  // Reads the bytes already waiting (at most 1023) into the start of the receive buffer
  // without blocking. Returns the count stored; 0 when nothing waits, on failure, or
  // when the port is not open. Bytes behind the count keep what earlier reads left.
  int ReadPort();
  // Hands all count bytes to the driver. Nonzero on success, 0 on failure.
  int WritePort(const std::uint8_t* data, int count);
  // Drops everything unsent and unread. Nonzero on success; does nothing when not open.
  int PurgePort();

  const ReceiveBuffer& Buffer() const { return buffer_; }
  bool IsOpen() const;

 private:
  void Report(std::string_view text) const;

  PortMessageHook hook_;
  std::intptr_t handle_;  // file descriptor or platform handle; invalid when not open
  ReceiveBuffer buffer_{};
};

// Text of the open-failure message for an error of the platform's open call.
std::string_view OpenErrorText(int platformError);

}  // namespace vfd
