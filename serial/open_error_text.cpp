// The open-failure texts. The Win32 codes are the ones the port's open can fail with; errno
// values map to the Win32 code of the same cause (a port in use, for example, is "access
// denied" there).

#include "serial/open_error_text.h"

#include <cerrno>

namespace vfd {
namespace {

struct CodeText {
  unsigned long code;
  std::string_view text;
};

constexpr CodeText kWin32Texts[] = {
    {2, "ERROR_FILE_NOT_FOUND"}, {5, "ERROR_ACCESS_DENIED"},  {21, "ERROR_NOT_READY"},
    {50, "ERROR_NOT_SUPPORTED"}, {55, "ERROR_DEV_NOT_EXIST"}, {110, "ERROR_OPEN_FAILED"},
    {170, "ERROR_BUSY"},         {1117, "ERROR_IO_DEVICE"},   {1118, "ERROR_SERIAL_NO_DEVICE"},
    {1200, "ERROR_BAD_DEVICE"},
};
constexpr std::string_view kOtherText = "SERIAL_PORT_ERROR";

// Reading and applying the settings fail with the same text.
constexpr std::string_view kStepTexts[] = {
    "GetCommState_ERROR",     // PortStep::kSettings
    "GetCommTimeouts_ERROR",  // PortStep::kTimeouts
};

constexpr std::string_view kCaption = "Error";

constexpr unsigned long kFileNotFound = 2;
constexpr unsigned long kAccessDenied = 5;
constexpr unsigned long kIoDevice = 1117;
constexpr unsigned long kNoText = 0;  // not an error code: gives the text for any other

struct ErrnoCode {
  int error;
  unsigned long code;
};

// A port held by another process: open fails with EBUSY (TIOCEXCL) or flock with
// EWOULDBLOCK; the Win32 open of a port in use fails with "access denied".
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, kFileNotFound}, {ENODEV, kFileNotFound},
    {ENXIO, kFileNotFound},  {ENOTDIR, kFileNotFound},
    {EACCES, kAccessDenied}, {EPERM, kAccessDenied},
    {EBUSY, kAccessDenied},  {EWOULDBLOCK, kAccessDenied},
    {EAGAIN, kAccessDenied}, {EISDIR, kAccessDenied},
    {EIO, kIoDevice},
};

}  // namespace

std::string_view TextOfWin32Error(unsigned long code) {
  for (const CodeText& entry : kWin32Texts) {
    if (entry.code == code) return entry.text;
  }
  return kOtherText;
}

std::string_view TextOfErrno(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return TextOfWin32Error(entry.code);
  }
  return TextOfWin32Error(kNoText);
}

std::string_view TextOfFailedStep(PortStep step) {
  return kStepTexts[static_cast<int>(step)];
}

std::string_view OpenFailureCaption() {
  return kCaption;
}

}  // namespace vfd
