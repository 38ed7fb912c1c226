// The serial link's platform-independent part: the receive buffer, the argument checks and
// the open-failure message. The device calls are in the platform's back end.

#include "core/serial/ser_io.h"

#include <algorithm>
#include <utility>

#include "core/serial/net_address.h"
#include "core/serial/open_error_text.h"
#include "core/serial/pending_open.h"
#include "core/serial/port_device.h"
#include "core/serial/write_limit.h"

namespace vfd {

SerialPort::SerialPort(PortMessageHook hook)
    : hook_(hook ? std::move(hook) : PortMessageHook(ShowSystemPortMessage)) {}

SerialPort::~SerialPort() = default;

bool SerialPort::IsOpen() const {
  return device_ != nullptr;
}

std::chrono::microseconds SerialPort::Latency() const {
  return IsOpen() ? device_->Latency() : std::chrono::microseconds{0};
}

int SerialPort::OpenPort(const char* name, int baud) {
  return OpenNow(name, baud, true);
}

int SerialPort::OpenQuietly(const char* name, int baud) {
  return OpenNow(name, baud, false);
}

int SerialPort::OpenNow(const char* name, int baud, bool tell) {
  BeginOpen(name, baud, tell);
  EndOpen(device::OpenDevice(name, baud));
  return IsOpen() ? 1 : 0;
}

void SerialPort::StartOpen(const char* name, int baud, bool tell) {
  BeginOpen(name, baud, tell);
  opening_ = std::make_unique<device::PendingOpen>(name, baud);
  Opening();
}

void SerialPort::BeginOpen(const char* name, int baud, bool tell) {
  device_.reset();
  unsent_.clear();
  held_ = 0;
  lost_ = false;
  lostCause_ = OpenCause::kOther;
  openingName_ = name != nullptr ? name : "";
  tellFailure_ = tell;
  baud_ = baud;
  // An open still under way is left to end by itself.
  opening_.reset();
}

bool SerialPort::Opening() {
  if (!opening_) return false;
  std::optional<device::OpenedDevice> opened = opening_->Take();
  if (!opened) return true;
  EndOpen(std::move(*opened));
  return false;
}

void SerialPort::EndOpen(device::OpenedDevice opened) {
  opening_.reset();
  if (!opened.device) {
    lastFailure_ =
        OpenFailure{opened.failure, OpenFailureCaption(), PortDevice(openingName_), opened.cause};
    if (tellFailure_) hook_(*lastFailure_);
    return;
  }
  device_ = std::move(opened.device);
  lastFailure_.reset();
  // Bytes that arrived while the port was being opened and configured are dropped.
  PurgePort();
}

void SerialPort::NoteFailure() {
  if (!IsOpen() || !device_->Gone()) return;
  lostCause_ = device_->GoneCause();
  device_.reset();
  unsent_.clear();
  held_ = 0;
  lost_ = true;
}

int SerialPort::ReadPort() {
  if (!IsOpen()) return 0;
  // What a wait took from the driver comes first.
  const int held = std::exchange(held_, 0);
  const int waiting = device_->Waiting();
  if (waiting < 0) NoteFailure();
  if (waiting <= 0) return held;
  // Bytes beyond the buffer stay in the driver's queue for the next read.
  return held + device_->Read(buffer_.data() + held, std::min(waiting, kReceiveBufferSize - held));
}

std::span<const std::uint8_t> SerialPort::Read() {
  const int count = ReadPort();
  return std::span(buffer_).first(
      static_cast<std::size_t>(std::clamp(count, 0, kReceiveBufferSize)));
}

bool SerialPort::WaitReadable(int milliseconds) {
  if (!IsOpen()) return false;
  if (held_ == 0) held_ = device_->WaitAndRead(buffer_.data(), kReceiveBufferSize, milliseconds);
  // A hung-up port wakes every wait at once with nothing to read.
  if (held_ == 0) NoteFailure();
  return held_ > 0;
}

int SerialPort::WritePort(const std::uint8_t* data, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && data == nullptr)) return 0;
  const std::int64_t bytes =
      std::int64_t{device_->Unsent()} + static_cast<std::int64_t>(unsent_.size()) + count;
  const device::Deadline deadline = std::chrono::steady_clock::now() + WriteLimit(bytes, baud_);
  if (!unsent_.empty()) {
    const int taken = device_->Write(unsent_.data(), static_cast<int>(unsent_.size()), deadline);
    unsent_.erase(unsent_.begin(), unsent_.begin() + taken);
    // Nothing new behind a cut frame: the far end would read the two as one.
    if (!unsent_.empty()) {
      NoteFailure();
      return 0;
    }
  }
  const int taken = device_->Write(data, count, deadline);
  if (taken > 0 && taken < count) unsent_.assign(data + taken, data + count);
  if (taken != count) NoteFailure();
  return taken == count ? 1 : 0;
}

int SerialPort::PurgePort() {
  if (!IsOpen()) return 0;
  unsent_.clear();
  held_ = 0;
  return device_->Purge();
}

std::string PortDevice(const std::string& name) {
  if (IsNetworkName(name)) {
    const std::optional<NetAddress> address = ParseNetAddress(name);
    return address ? NetDeviceText(*address) : name;
  }
  std::string path = device::DevicePath(name.c_str());
  return path.empty() ? name : path;
}

std::string OpenFailureLine(const OpenFailure& failure) {
  const std::string_view cause = CauseText(failure.cause);
  return failure.device + ": " + std::string(cause.empty() ? failure.text : cause);
}

void ShowSystemPortMessage(const OpenFailure& failure) {
  device::ShowMessage(failure.text, failure.caption);
}

}  // namespace vfd
