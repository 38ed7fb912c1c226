// Texts of the open-failure message. The texts are the names of the Win32 error codes the
// port's open can fail with; they are kept once, keyed by that code. On Win32 the back end
// passes the code itself; on POSIX it passes errno, which is first turned into the code the
// Win32 open reports for the same cause (a port in use, for example, is "access denied" there).

#include <cerrno>
#include <string_view>

#include "serial/ser_io.h"

namespace vfd {
namespace {

struct CodeText {
  int code;
  std::string_view text;
};

constexpr CodeText kWin32Texts[] = {
    {2, "ERROR_FILE_NOT_FOUND"}, {5, "ERROR_ACCESS_DENIED"},  {21, "ERROR_NOT_READY"},
    {50, "ERROR_NOT_SUPPORTED"}, {55, "ERROR_DEV_NOT_EXIST"}, {110, "ERROR_OPEN_FAILED"},
    {170, "ERROR_BUSY"},         {1117, "ERROR_IO_DEVICE"},   {1118, "ERROR_SERIAL_NO_DEVICE"},
    {1200, "ERROR_BAD_DEVICE"},
};
constexpr std::string_view kOtherText = "SERIAL_PORT_ERROR";

constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kIoDevice = 1117;

struct ErrnoCode {
  int error;
  int code;
};

// errno of open/flock/ioctl -> the Win32 code of the same cause.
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

#ifdef _WIN32
constexpr bool kErrorIsWin32Code = true;
#else
constexpr bool kErrorIsWin32Code = false;
#endif

constexpr std::string_view TextOfWin32Code(int code) {
  for (const CodeText& entry : kWin32Texts) {
    if (entry.code == code) return entry.text;
  }
  return kOtherText;
}

constexpr int Win32CodeOfErrno(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return -1;  // no text of its own
}

}  // namespace

std::string_view OpenErrorText(int platformError) {
  return TextOfWin32Code(kErrorIsWin32Code ? platformError : Win32CodeOfErrno(platformError));
}

}  // namespace vfd
