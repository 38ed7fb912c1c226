#pragma once
// What each platform's back end gives the serial link (ser_io_posix.cpp, ser_io_win32.cpp),
// and the one open device that ser_io.cpp builds the four port operations on: the machine's
// serial port or a port on the network (net_device.cpp), chosen by the name (port_device.cpp).
// Only the serial link includes this.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/serial/open_error_text.h"

namespace vfd::device {

// A file descriptor or a Win32 HANDLE. -1 is no port on both: INVALID_HANDLE_VALUE is -1.
using Handle = std::intptr_t;
inline constexpr Handle kNoPort = -1;
using Deadline = std::chrono::steady_clock::time_point;

struct Opened {
  Handle handle = kNoPort;
  std::string_view failure;  // the open-failure text when handle is kNoPort
  OpenCause cause = OpenCause::kOther;
};

// The device a port name stands for; empty when it names none.
std::string DevicePath(const char* name);

// Opens the named port for sole use and configures it (speed, 8N1, queues, time-outs).
// A step that fails after the device was opened closes it again.
Opened Open(const char* name, int baud);
void Close(Handle port);
// Bytes waiting in the driver's input queue; -1 when the driver cannot tell.
int Waiting(Handle port);
// Waits at most the time for bytes to come, and takes up to count of what waits then, in
// order of arrival; the count taken, 0 when none came.
int WaitAndRead(Handle port, std::uint8_t* into, int count, int milliseconds);
// Takes up to count waiting bytes in order of arrival; the count taken, 0 on failure.
int Read(Handle port, std::uint8_t* into, int count);
// Bytes the driver holds that have not gone out on the line yet; 0 when it cannot tell.
int Unsent(Handle port);
// Hands the count bytes to the driver, waiting for room no later than the deadline (one
// attempt is made even when it has passed). The count the driver took: all of them, fewer
// when the deadline or a failure came first.
int Write(Handle port, const std::uint8_t* data, int count, Deadline deadline);
// Drops everything unsent and unread; nonzero on success.
int Purge(Handle port);
// Whether the device behind the open port has gone away (hung up, its adapter pulled out),
// asked after a call on the port failed or found nothing; never waits.
bool Gone(Handle port);
// The platform's own form of the open-failure message.
void ShowMessage(std::string_view text, std::string_view caption);

// An open device, as the serial link uses it: each call as the handle calls above describe.
class Device {
 public:
  virtual ~Device() = default;
  virtual int Waiting() = 0;
  virtual int WaitAndRead(std::uint8_t* into, int count, int milliseconds) = 0;
  virtual int Read(std::uint8_t* into, int count) = 0;
  virtual int Unsent() = 0;
  virtual int Write(const std::uint8_t* data, int count, Deadline deadline) = 0;
  virtual int Purge() = 0;
  virtual bool Gone() = 0;
  // Why it is gone, where the device can tell more than that it went away; kOther otherwise.
  virtual OpenCause GoneCause() const { return OpenCause::kOther; }
  // What the way to the line adds to a reply's time, there and back: 0 for the machine's own
  // port, the network's round trip for a device server.
  virtual std::chrono::microseconds Latency() const { return {}; }
};

struct OpenedDevice {
  std::unique_ptr<Device> device;  // none when the open failed
  std::string_view failure;        // the open-failure text then
  OpenCause cause = OpenCause::kOther;
};

// tcp:// and rfc2217:// names reach a device server on the network; any other name is one of
// the machine's serial ports.
OpenedDevice OpenDevice(const char* name, int baud);

}  // namespace vfd::device
