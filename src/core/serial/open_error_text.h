#pragma once
// Texts of the open-failure message, kept in one table. Each text is the name of the Win32
// error the port's open fails with; the POSIX back end passes errno, which is first turned
// into the Win32 code of the same cause. Beside each code stands what the user can do about
// it, for a line on standard error.

#include <string_view>

namespace vfd {

// The open failed: the reason as GetLastError gives it.
std::string_view TextOfWin32Error(unsigned long code);
// The open failed: the reason as errno gives it (open, flock or ioctl).
std::string_view TextOfErrno(int error);

// The port opened, but a later step of setting it up failed.
enum class PortStep { kSettings, kTimeouts };
std::string_view TextOfFailedStep(PortStep step);

// Caption of every open-failure message.
std::string_view OpenFailureCaption();

// Why an open failed, or an open port was lost, as far as the user can do something about it.
enum class OpenCause {
  kOther,
  kNoSuchDevice,
  kNoPermission,
  kInUse,
  // A port on the network (tcp://, rfc2217://).
  kBadAddress,
  kHostNotFound,
  kRefused,
  kTimedOut,
  kUnreachable,
  kConnectionLost,
  kNoComPort,
  // Not an open's failure but a loss: the port gave up a server that sent only commands.
  kCommandsOnly,
};
OpenCause CauseOfWin32Error(unsigned long code);
OpenCause CauseOfErrno(int error);
// The open of a network port failed: the message's text, the name of the Winsock error of
// that cause (a far end that refuses the COM-PORT-OPTION has none, and gets a name of its own).
std::string_view TextOfNetCause(OpenCause cause);
// The cause in words, with what to try; empty for kOther.
std::string_view CauseText(OpenCause cause);

}  // namespace vfd
