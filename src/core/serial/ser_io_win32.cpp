// The serial link's device calls over the Win32 communications calls.
//
// The port name goes to CreateFileA as given ("COM1"; "\\.\COM10" for ports from COM10 on).
// Only speed, character format and event character are set; handshake, flow control and the
// special characters stay as the driver has them. A step that fails after the port was
// opened closes it again, as the POSIX back end does, so a failed open never holds the port.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>

#include "core/serial/line.h"
#include "core/serial/open_error_text.h"
#include "core/serial/port_device.h"

namespace vfd::device {
namespace {

constexpr DWORD kQueueSize = 1024;
constexpr BYTE kFrameEnd = 3;  // event character; nothing waits for port events
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
static_assert(kPurgeAll == 0x0F);
constexpr UINT kMessageStyle = MB_OK | MB_ICONWARNING;
static_assert(kMessageStyle == 0x30);

// A read asks only for bytes already waiting, so these limits are never reached. The open
// leaves writes without a limit; each write then sets its own (Write), which no fixed
// multiplier and constant could give: it depends on what the driver still holds.
constexpr COMMTIMEOUTS kTimeouts = {
    .ReadIntervalTimeout = 0,
    .ReadTotalTimeoutMultiplier = 1,
    .ReadTotalTimeoutConstant = 100,
    .WriteTotalTimeoutMultiplier = 0,
    .WriteTotalTimeoutConstant = 0,
};

HANDLE AsHandle(Handle port) {
  return reinterpret_cast<HANDLE>(port);
}

Opened Failed(std::string_view text, OpenCause cause = OpenCause::kOther) {
  return {kNoPort, text, cause};
}

Opened CloseAfterFailed(HANDLE port, PortStep step) {
  CloseHandle(port);
  return Failed(TextOfFailedStep(step));
}

}  // namespace

std::string DevicePath(const char* name) {
  return name != nullptr ? name : "";
}

Opened Open(const char* name, int baud) {
  if (name == nullptr) {
    return Failed(TextOfWin32Error(ERROR_FILE_NOT_FOUND), OpenCause::kNoSuchDevice);
  }
  // Sole use (no sharing), synchronous transfers (no overlapped mode).
  const HANDLE port = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return Failed(TextOfWin32Error(error), CauseOfWin32Error(error));
  }
  static_assert(kNoPort == -1 && sizeof(Handle) == sizeof(HANDLE));

  SetupComm(port, kQueueSize, kQueueSize);  // a request the driver may turn down

  DCB settings{};
  settings.DCBlength = sizeof settings;
  if (!GetCommState(port, &settings)) return CloseAfterFailed(port, PortStep::kSettings);
  settings.BaudRate = static_cast<DWORD>(baud);
  settings.ByteSize = 8;
  settings.Parity = NOPARITY;
  settings.StopBits = ONESTOPBIT;
  settings.EvtChar = static_cast<char>(kFrameEnd);
  if (!SetCommState(port, &settings)) return CloseAfterFailed(port, PortStep::kSettings);

  COMMTIMEOUTS timeouts = kTimeouts;  // the call takes a non-const record
  if (!SetCommTimeouts(port, &timeouts)) return CloseAfterFailed(port, PortStep::kTimeouts);
  return {reinterpret_cast<Handle>(port), {}};
}

void Close(Handle port) {
  CloseHandle(AsHandle(port));
}

int Waiting(Handle port) {
  DWORD errors = 0;
  COMSTAT status{};
  // Line errors (framing, parity, overrun) are cleared here and otherwise ignored.
  if (!ClearCommError(AsHandle(port), &errors, &status)) return -1;
  return static_cast<int>(std::min<DWORD>(status.cbInQue, INT_MAX));
}

int Read(Handle port, std::uint8_t* into, int count) {
  DWORD stored = 0;
  if (ReadFile(AsHandle(port), into, static_cast<DWORD>(count), &stored, nullptr)) {
    return static_cast<int>(stored);
  }
  DWORD errors = 0;
  ClearCommError(AsHandle(port), &errors, nullptr);
  return 0;
}

// The driver's own wait: a read of one byte with a total time-out returns as soon as that
// byte is in. Polling the queue instead would wake with the system's timer, 15.6 ms apart
// unless raised.
int WaitAndRead(Handle port, std::uint8_t* into, int count, int milliseconds) {
  if (count <= 0) return 0;
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  for (;;) {
    const int waiting = Waiting(port);
    if (waiting > 0) return Read(port, into, std::min(waiting, count));
    const std::int64_t left = MillisecondsUntil(until);
    if (left <= 0) return 0;
    COMMTIMEOUTS wait = kTimeouts;
    wait.ReadIntervalTimeout = 0;
    wait.ReadTotalTimeoutMultiplier = 0;
    wait.ReadTotalTimeoutConstant = static_cast<DWORD>(std::min<std::int64_t>(left, MAXDWORD - 1));
    if (!SetCommTimeouts(AsHandle(port), &wait)) return 0;
    const int stored = Read(port, into, 1);
    COMMTIMEOUTS usual = kTimeouts;
    SetCommTimeouts(AsHandle(port), &usual);
    if (stored > 0) return stored;
    // A line error (noise, a collision) fails the read at once where the driver aborts on
    // errors; the read has cleared it, and the wait goes on for the time left.
  }
}

int Unsent(Handle port) {
  DWORD errors = 0;
  COMSTAT status{};
  // Clears line errors as a read does; they are ignored there too.
  if (!ClearCommError(AsHandle(port), &errors, &status)) return 0;
  return static_cast<int>(std::min<DWORD>(status.cbOutQue, INT_MAX));
}

int Write(Handle port, const std::uint8_t* data, int count, Deadline deadline) {
  if (count <= 0) return 0;
  // The write's own limit, the read limits as the open set them. Both write fields 0 would
  // mean no limit, so at least 1 ms: the one attempt made when the deadline has passed.
  const std::int64_t left = MillisecondsUntil(deadline);
  COMMTIMEOUTS timeouts = kTimeouts;
  timeouts.WriteTotalTimeoutConstant =
      static_cast<DWORD>(std::clamp<std::int64_t>(left, 1, MAXDWORD - 1));
  if (!SetCommTimeouts(AsHandle(port), &timeouts)) return 0;
  // A write cut off by the limit succeeds or fails depending on the driver; either way the
  // count written is what the driver took.
  DWORD written = 0;
  WriteFile(AsHandle(port), data, static_cast<DWORD>(count), &written, nullptr);
  return static_cast<int>(std::min<DWORD>(written, static_cast<DWORD>(count)));
}

int Purge(Handle port) {
  return PurgeComm(AsHandle(port), kPurgeAll) ? 1 : 0;
}

bool Gone(Handle port) {
  DWORD errors = 0;
  if (ClearCommError(AsHandle(port), &errors, nullptr)) return false;
  // What the handle of a USB adapter that was pulled out answers from then on.
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_INVALID_HANDLE:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_OPERATION_ABORTED:
      return true;
    default:
      return false;
  }
}

void ShowMessage(std::string_view text, std::string_view caption) {
  const std::string textZ(text);
  const std::string captionZ(caption);
  MessageBoxA(nullptr, textZ.c_str(), captionZ.c_str(), kMessageStyle);
}

}  // namespace vfd::device
