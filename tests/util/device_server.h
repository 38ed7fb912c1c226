#pragma once
// A serial device server on this machine: Debian's ser2net, started by the test on a free
// TCP port of the loopback with a pseudo-terminal as its serial side, and stopped again.
// It can be stopped and started once more on the same port (a connection cut and restored).

#include <sys/types.h>
#include <cstdint>
#include <string>

namespace vfd::testing {

class DeviceServer {
 public:
  // `device`: the serial side; `settings`: its line as ser2net opens it ("38400n81");
  // `rfc2217`: telnet with the COM-PORT-OPTION instead of raw TCP. Starts it; fails the
  // running test when ser2net is missing or does not listen.
  DeviceServer(std::string device, std::string settings, bool rfc2217);
  ~DeviceServer();
  DeviceServer(const DeviceServer&) = delete;
  DeviceServer& operator=(const DeviceServer&) = delete;

  // The port name the panel opens: tcp://127.0.0.1:PORT or rfc2217://127.0.0.1:PORT.
  std::string PortName() const;
  // Ends the server: its connections close with it.
  void Stop();
  // Starts it again on the same TCP port; true once it listens.
  bool Start();

 private:
  std::string folder_;
  std::string config_;
  bool rfc2217_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace vfd::testing
