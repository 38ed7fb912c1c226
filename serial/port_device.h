#pragma once
// What each platform's back end gives the serial link (ser_io_posix.cpp, ser_io_win32.cpp);
// ser_io.cpp builds the four port operations on it. Only the serial link includes this.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/open_error_text.h"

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

}  // namespace vfd::device
