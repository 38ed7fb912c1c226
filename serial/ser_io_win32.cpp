// The serial link over the Win32 communications calls.
//
// The port name goes to CreateFileA as given ("COM1"). A step that fails after the port was
// opened leaves it open and in use, on whatever settings it had reached; only the destructor
// closes it. The open-failure texts come from OpenErrorText, which takes the GetLastError code
// on this platform.
//
// ReadPort and WritePort allocate nothing; the receive buffer is part of the object.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <utility>

#include "serial/ser_io.h"

namespace vfd {
namespace {

// Reading or applying the settings failed; the same text for both steps.
constexpr std::string_view kSettingsError = "GetCommState_ERROR";
constexpr std::string_view kTimeoutsError = "GetCommTimeouts_ERROR";

constexpr DWORD kQueueSize = 1024;
constexpr BYTE kFrameEnd = 3;  // event character; nothing waits for port events
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// A read asks only for bytes already waiting, so these limits are never reached; writes have
// no limit at all.
constexpr DWORD kReadIntervalTimeout = 0;
constexpr DWORD kReadTotalTimeoutMultiplier = 1;
constexpr DWORD kReadTotalTimeoutConstant = 100;
constexpr DWORD kWriteTotalTimeoutMultiplier = 0;
constexpr DWORD kWriteTotalTimeoutConstant = 0;

std::intptr_t NoPort() {
  return reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
}

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

SerialPort::SerialPort(PortMessageHook hook) : hook_(std::move(hook)), handle_(NoPort()) {}

SerialPort::~SerialPort() {
  if (IsOpen()) CloseHandle(AsHandle(handle_));
}

bool SerialPort::IsOpen() const {
  return handle_ != NoPort();
}

int SerialPort::OpenPort(const char* name, int baud) {
  if (IsOpen()) {
    CloseHandle(AsHandle(handle_));
    handle_ = NoPort();
  }
  if (name == nullptr) {
    Report(OpenErrorText(ERROR_FILE_NOT_FOUND));
    return 0;
  }
  // Sole use (no sharing), synchronous transfers (no overlapped mode).
  const HANDLE port = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_ = reinterpret_cast<std::intptr_t>(port);
  if (port == INVALID_HANDLE_VALUE) {
    Report(OpenErrorText(static_cast<int>(GetLastError())));
    return 0;
  }
  SetupComm(port, kQueueSize, kQueueSize);  // a request the driver may turn down

  DCB settings{};
  settings.DCBlength = sizeof settings;
  if (!GetCommState(port, &settings)) {
    Report(kSettingsError);
    return 0;
  }
  // Handshake, flow control and special characters stay as the driver has them.
  settings.BaudRate = static_cast<DWORD>(baud);
  settings.ByteSize = 8;
  settings.Parity = NOPARITY;
  settings.StopBits = ONESTOPBIT;
  settings.EvtChar = static_cast<char>(kFrameEnd);
  if (!SetCommState(port, &settings)) {
    Report(kSettingsError);
    return 0;
  }

  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = kReadIntervalTimeout;
  timeouts.ReadTotalTimeoutMultiplier = kReadTotalTimeoutMultiplier;
  timeouts.ReadTotalTimeoutConstant = kReadTotalTimeoutConstant;
  timeouts.WriteTotalTimeoutMultiplier = kWriteTotalTimeoutMultiplier;
  timeouts.WriteTotalTimeoutConstant = kWriteTotalTimeoutConstant;
  if (!SetCommTimeouts(port, &timeouts)) {
    Report(kTimeoutsError);
    return 0;
  }
  // Bytes that arrived while the port was being opened and configured are dropped.
  PurgePort();
  return 1;
}

int SerialPort::ReadPort() {
  if (!IsOpen()) return 0;
  const HANDLE port = AsHandle(handle_);
  DWORD errors = 0;
  COMSTAT status{};
  // Line errors (framing, parity, overrun) are cleared here and otherwise ignored.
  if (!ClearCommError(port, &errors, &status)) return 0;
  // Bytes beyond the buffer stay in the driver's queue for the next read.
  DWORD wanted = status.cbInQue;
  if (wanted > static_cast<DWORD>(kReceiveBufferSize)) wanted = kReceiveBufferSize;
  DWORD stored = 0;
  if (ReadFile(port, buffer_.data(), wanted, &stored, nullptr)) return static_cast<int>(stored);
  ClearCommError(port, &errors, nullptr);
  return 0;
}

int SerialPort::WritePort(const std::uint8_t* data, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && data == nullptr)) return 0;
  if (count == 0) return 1;
  DWORD written = 0;
  return WriteFile(AsHandle(handle_), data, static_cast<DWORD>(count), &written, nullptr) ? 1 : 0;
}

int SerialPort::PurgePort() {
  if (!IsOpen()) return 0;
  return PurgeComm(AsHandle(handle_), kPurgeAll) ? 1 : 0;
}

}  // namespace vfd
