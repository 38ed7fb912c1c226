// The open-failure texts. The Win32 codes are the ones the port's open can fail with; errno
// values map to the Win32 code of the same cause (a port in use, for example, is "access
// denied" there).

#include "core/serial/open_error_text.h"

#include <cerrno>
#include <iterator>

namespace vfd {
namespace {

constexpr auto kNoSuchDevice = OpenCause::kNoSuchDevice;
constexpr auto kNoPermission = OpenCause::kNoPermission;
constexpr auto kInUse = OpenCause::kInUse;
constexpr auto kOther = OpenCause::kOther;

struct CodeText {
  unsigned long code;
  std::string_view text;
  OpenCause cause;
};

// A Win32 port in use by another program is "access denied": Windows gives its ports no
// permissions of their own.
constexpr CodeText kWin32Texts[] = {
    {2, "ERROR_FILE_NOT_FOUND", kNoSuchDevice},
    {5, "ERROR_ACCESS_DENIED", kInUse},
    {21, "ERROR_NOT_READY", kOther},
    {50, "ERROR_NOT_SUPPORTED", kOther},
    {55, "ERROR_DEV_NOT_EXIST", kNoSuchDevice},
    {110, "ERROR_OPEN_FAILED", kOther},
    {170, "ERROR_BUSY", kInUse},
    {1117, "ERROR_IO_DEVICE", kOther},
    {1118, "ERROR_SERIAL_NO_DEVICE", kNoSuchDevice},
    {1200, "ERROR_BAD_DEVICE", kOther},
};

// By OpenCause.
constexpr std::string_view kCauseTexts[] = {
    "",
    "nincs ilyen eszköz; a gép soros portjait a --list-ports sorolja fel",
    "nincs jogosultság a megnyitásához; a dialout csoport tagjai nyithatják meg "
    "(sudo usermod -aG dialout $USER, utána új bejelentkezés)",
    "egy másik program használja",
    "nem hálózati port címe; a helyes alak tcp://GÉP:PORT vagy rfc2217://GÉP:PORT",
    "a gép neve nem oldható fel (elírás, vagy nem elérhető a névkiszolgáló)",
    "a kapcsolatot elutasították: azon a porton nem fogad a soros eszközszerver",
    "nem válaszolt időben: a gép ki van kapcsolva, vagy a hálózat nem engedi át",
    "a gép nem érhető el a hálózaton",
    "a soros eszközszerver bontotta a kapcsolatot (csak egy kapcsolatot fogad?)",
    "a túloldal nem fogadta az RFC 2217 portbeállítást; ha nyers TCP port, és a soros oldala "
    "már 38400 8N1, tcp://GÉP:PORT alakban nyitható meg",
    "a soros eszközszerver hosszan csak telnet-parancsokat küldött, adatot nem, ezért a panel "
    "bontotta a kapcsolatot",
};
static_assert(std::size(kCauseTexts) == static_cast<std::size_t>(OpenCause::kCommandsOnly) + 1);

struct NetText {
  OpenCause cause;
  std::string_view text;
};
constexpr NetText kNetTexts[] = {
    {OpenCause::kHostNotFound, "WSAHOST_NOT_FOUND"}, {OpenCause::kRefused, "WSAECONNREFUSED"},
    {OpenCause::kTimedOut, "WSAETIMEDOUT"},          {OpenCause::kUnreachable, "WSAEHOSTUNREACH"},
    {OpenCause::kConnectionLost, "WSAECONNRESET"},   {OpenCause::kNoComPort, "RFC2217_REFUSED"},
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
  OpenCause cause;
};

// A port held by another process: open fails with EBUSY (TIOCEXCL) or flock with
// EWOULDBLOCK; the Win32 open of a port in use fails with "access denied".
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, kFileNotFound, kNoSuchDevice},
    {ENODEV, kFileNotFound, kNoSuchDevice},
    {ENXIO, kFileNotFound, kNoSuchDevice},
    {ENOTDIR, kFileNotFound, kNoSuchDevice},
    {EACCES, kAccessDenied, kNoPermission},
    {EPERM, kAccessDenied, kNoPermission},
    {EBUSY, kAccessDenied, kInUse},
    {EWOULDBLOCK, kAccessDenied, kInUse},
    {EAGAIN, kAccessDenied, kInUse},
    {EISDIR, kAccessDenied, kOther},
    {EIO, kIoDevice, kOther},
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

OpenCause CauseOfWin32Error(unsigned long code) {
  for (const CodeText& entry : kWin32Texts) {
    if (entry.code == code) return entry.cause;
  }
  return kOther;
}

OpenCause CauseOfErrno(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.cause;
  }
  return kOther;
}

std::string_view TextOfNetCause(OpenCause cause) {
  for (const NetText& entry : kNetTexts) {
    if (entry.cause == cause) return entry.text;
  }
  return kOtherText;
}

std::string_view CauseText(OpenCause cause) {
  return kCauseTexts[static_cast<int>(cause)];
}

}  // namespace vfd
