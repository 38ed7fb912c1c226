#pragma once
// The cable to the port under test, with the test at its far end as the drive. The same
// contract tests run over it against each platform's back end: on Linux it is a
// pseudo-terminal (cable_pty.cpp); a Windows build under Wine reaches a pseudo-terminal that
// the cable host holds on the Linux side and maps as COM1 (cable_remote_win32.cpp,
// cable_host_main.cpp).

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vfd::testing {

// The line as the drive's side of the terminal sees it.
struct LineSettings {
  int baud = 0;
  int dataBits = 0;
  bool parity = false;
  int stopBits = 0;
  bool operator==(const LineSettings&) const = default;
};

class Cable {
 public:
  enum class End {
    kTerminal,     // a terminal, raw on the drive's side
    kRegularFile,  // a name that opens but is no terminal
  };

  explicit Cable(End end = End::kTerminal);  // fails the running test if it cannot be had
  ~Cable();
  Cable(const Cable&) = delete;
  Cable& operator=(const Cable&) = delete;

  // The name the port layer opens.
  const std::string& PortName() const { return portName_; }
  // A name that names no port.
  static std::string MissingPortName();

  void Send(const std::vector<std::uint8_t>& bytes);
  // What the port wrote, until `count` bytes arrived or `timeout` passed.
  std::vector<std::uint8_t> Receive(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(2));
  // Everything the port wrote that is waiting now.
  std::vector<std::uint8_t> ReceiveAvailable();
  // Waits until the port's side has `count` bytes queued for reading.
  bool WaitQueuedOnPort(int count, std::chrono::milliseconds timeout = std::chrono::seconds(2));
  LineSettings Settings();

 private:
  struct Line;
  std::unique_ptr<Line> line_;
  std::string portName_;
};

}  // namespace vfd::testing
