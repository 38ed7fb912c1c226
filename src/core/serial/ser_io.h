#pragma once
// The serial link: the one port the panel talks to the drive through.
// The shared part is ser_io.cpp; the device calls are in one back end per platform
// (ser_io_posix.cpp, ser_io_win32.cpp), which CMake picks, or in the network back end for a
// device server on the network (net_device.cpp).

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/serial/open_error_text.h"

namespace vfd {

namespace device {
class Device;
class PendingOpen;
struct OpenedDevice;
}  // namespace device

// An open that failed, as the user is told of it.
struct OpenFailure {
  std::string_view text;     // the message's text: the name of the Win32 error
  std::string_view caption;  // the message's caption
  std::string device;        // the device the port name stands for (the name, if none)
  OpenCause cause = OpenCause::kOther;
};

// The device a port name stands for ("COM1" is /dev/ttyS0 on Linux; a network name the device
// server's address, in words); the name when it names none.
std::string PortDevice(const std::string& name);

// One line for standard error: the device, and the cause in words with what to try (the
// message's text where no cause is known).
std::string OpenFailureLine(const OpenFailure& failure);

// Shows an open failure to the user and returns when the user has dismissed it.
using PortMessageHook = std::function<void(const OpenFailure& failure)>;

class SerialPort {
 public:
  static constexpr int kReceiveBufferSize = 1023;
  using ReceiveBuffer = std::array<std::uint8_t, kReceiveBufferSize>;

  // Without a hook, open failures go to ShowSystemPortMessage.
  explicit SerialPort(PortMessageHook hook = {});
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens, configures (baud, 8N1) and purges the named port for sole use.
  // 1 on success; 0 after a failure, reported once through the hook.
  // On Win32 the name goes to CreateFileA as given. On Linux "COMn" names /dev/ttyS(n-1), a
  // name starting with '/' is a device path, and a name without '/' a device in /dev
  // ("ttyUSB0" is /dev/ttyUSB0).
  // "tcp://HOST:PORT" and "rfc2217://HOST:PORT" connect to a serial device server (at most
  // kConnectLimit, net_device.h); over RFC 2217 the port sets the server's line itself.
  // A step that fails after the device was opened closes it again: the port is then not open.
  // Waits for the end of the open: for a caller without a window (StartOpen is the window's).
  int OpenPort(const char* name, int baud);
  // OpenPort without the message: a failure is only kept (LastFailure), as a port tried
  // again and again must not put up a message each time.
  int OpenQuietly(const char* name, int baud);
  // The open of OpenPort (`tell`) or OpenQuietly, without waiting for its end: a network
  // port connects and negotiates on a worker thread, any other opens at once. The port open
  // before is closed at once. Opening() sees the end.
  void StartOpen(const char* name, int baud, bool tell);
  // Whether the open started is still under way; never waits. The call that finds it ended
  // takes the device (purged, as OpenPort leaves it), or keeps the failure and tells it
  // through the hook when the open was started so.
  bool Opening();
  // Reads the bytes already waiting (at most 1023) into the start of the receive buffer
  // without blocking. Returns the count stored; 0 when nothing waits, on failure, or
  // when the port is not open. Bytes behind the count keep what earlier reads left.
  int ReadPort();
  // ReadPort, handing back the bytes it stored: valid until the next read.
  std::span<const std::uint8_t> Read();
  // Waits at most `milliseconds` for bytes to read: true once some wait, false when none
  // came in that time or the port is not open. The bytes are the next ReadPort's (the wait
  // may have taken them from the driver already; a purge drops them too).
  bool WaitReadable(int milliseconds);
  // Hands all count bytes to the driver. Nonzero on success, 0 on failure. Waits at most as
  // long as the line needs for the bytes already queued and these at the port's speed, plus
  // a margin (write_limit.h); bytes it could not hand over by then are not sent, and it
  // returns 0. When the driver took only the head of them, the rest goes out first at the
  // next write, so that the far end never sees a frame cut in half.
  int WritePort(const std::uint8_t* data, int count);
  // Drops everything unsent and unread (the rest of a cut write too). Nonzero on success;
  // does nothing when not open.
  int PurgePort();

  const ReceiveBuffer& Buffer() const { return buffer_; }
  bool IsOpen() const;
  // The device went away under the open port (hung up, its adapter pulled out, the network
  // connection closed or reset): the port
  // closed itself, so that the device can come back, and stays lost until the next open.
  bool Lost() const { return lost_; }
  // Why, while Lost(), where the device could tell (the network port's own reasons for giving
  // a connection up); kOther otherwise.
  OpenCause LostCause() const { return lostCause_; }
  // What the way to the line adds to a reply's time: the network's for a device server, 0 for
  // the machine's own port or when not open.
  std::chrono::microseconds Latency() const;
  // Why the last open failed; empty once an open succeeded.
  const std::optional<OpenFailure>& LastFailure() const { return lastFailure_; }

 private:
  // After a call that failed or found nothing: closes a port whose device is gone.
  void NoteFailure();
  // The end of the open started: the device taken, or the failure kept (and told).
  // The open that holds its caller: OpenPort and OpenQuietly.
  int OpenNow(const char* name, int baud, bool tell);
  // Whatever was open, or opening, is let go, and the open of `name` is to be told so.
  void BeginOpen(const char* name, int baud, bool tell);
  void EndOpen(device::OpenedDevice opened);

  PortMessageHook hook_;
  std::unique_ptr<device::Device> device_;        // none when not open
  std::unique_ptr<device::PendingOpen> opening_;  // the open under way, if one is
  std::string openingName_;
  bool tellFailure_ = false;  // of the open under way
  int baud_ = 0;
  std::vector<std::uint8_t> unsent_;  // the rest of a write that the driver took only in part
  ReceiveBuffer buffer_{};
  int held_ = 0;  // bytes a wait took, at the start of the buffer, for the next read
  bool lost_ = false;
  OpenCause lostCause_ = OpenCause::kOther;
  std::optional<OpenFailure> lastFailure_;
};

// The platform's own open-failure message: a message box with a warning icon and one OK button
// on Windows (returns when the user closed it), a line on standard error elsewhere.
void ShowSystemPortMessage(const OpenFailure& failure);

}  // namespace vfd
