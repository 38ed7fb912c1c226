/*
 * Checks the tables that turn a failed open into words. A Win32 code or an errno maps to a fixed
 * message text, with SERIAL_PORT_ERROR for any value the table lacks. The same value maps
 * separately to an OpenCause that says what the user can do. Later failed steps have texts of
 * their own, and CauseText gives one line of advice per cause, empty for kOther. Text and cause
 * are kept apart because one text, such as access denied, covers several causes.
 */
#include "core/serial/open_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

namespace vfd {
namespace {

// A code and its expected text; the unsigned long field takes 0xFFFFFFFF, the widest code in the
// table.
struct CodeCase {
  unsigned long code;
  std::string_view text;
};

// Each Win32 code with a text of its own, and codes without one.
constexpr CodeCase kWin32Cases[] = {
    {2, "ERROR_FILE_NOT_FOUND"}, {5, "ERROR_ACCESS_DENIED"},  {21, "ERROR_NOT_READY"},
    {50, "ERROR_NOT_SUPPORTED"}, {55, "ERROR_DEV_NOT_EXIST"}, {110, "ERROR_OPEN_FAILED"},
    {170, "ERROR_BUSY"},         {1117, "ERROR_IO_DEVICE"},   {1118, "ERROR_SERIAL_NO_DEVICE"},
    {1200, "ERROR_BAD_DEVICE"},  {0, "SERIAL_PORT_ERROR"},    {3, "SERIAL_PORT_ERROR"},
    {32, "SERIAL_PORT_ERROR"},   {87, "SERIAL_PORT_ERROR"},   {0xFFFFFFFF, "SERIAL_PORT_ERROR"},
};

// Unknown codes, including 0 and 0xFFFFFFFF, must fall to SERIAL_PORT_ERROR rather than to a
// neighbouring entry.
TEST(OpenErrorText, MapsEachWin32CodeToItsText) {
  for (const CodeCase& c : kWin32Cases) {
    EXPECT_EQ(TextOfWin32Error(c.code), c.text) << "code " << c.code;
  }
}

struct ErrnoCase {
  int error;
  std::string_view text;
};

// Each errno a failed open, lock or ioctl can give, and the text the user sees.
constexpr ErrnoCase kErrnoCases[] = {
    {ENOENT, "ERROR_FILE_NOT_FOUND"}, {ENODEV, "ERROR_FILE_NOT_FOUND"},
    {ENXIO, "ERROR_FILE_NOT_FOUND"},  {ENOTDIR, "ERROR_FILE_NOT_FOUND"},
    {EACCES, "ERROR_ACCESS_DENIED"},  {EPERM, "ERROR_ACCESS_DENIED"},
    {EBUSY, "ERROR_ACCESS_DENIED"},   {EWOULDBLOCK, "ERROR_ACCESS_DENIED"},
    {EISDIR, "ERROR_ACCESS_DENIED"},  {EIO, "ERROR_IO_DEVICE"},
    {EINVAL, "SERIAL_PORT_ERROR"},    {ENOMEM, "SERIAL_PORT_ERROR"},
    {ENOTTY, "SERIAL_PORT_ERROR"},    {0, "SERIAL_PORT_ERROR"},
    {-1, "SERIAL_PORT_ERROR"},        {100000, "SERIAL_PORT_ERROR"},
};

// Several errnos share a text. ENOENT, ENODEV, ENXIO and ENOTDIR all read as file not found.
// EACCES, EPERM, EBUSY, EWOULDBLOCK and EISDIR all read as access denied.
TEST(OpenErrorText, MapsEachErrnoToItsText) {
  for (const ErrnoCase& c : kErrnoCases) {
    EXPECT_EQ(TextOfErrno(c.error), c.text) << "errno " << c.error;
  }
}

// Reading and applying the settings fail with the same text.
TEST(OpenErrorText, LaterStepsHaveTheirTexts) {
  EXPECT_EQ(TextOfFailedStep(PortStep::kSettings), "GetCommState_ERROR");
  // The timeouts step has a text of its own, apart from the settings text.
  EXPECT_EQ(TextOfFailedStep(PortStep::kTimeouts), "GetCommTimeouts_ERROR");
  // The caption shown with every message text; the message-log checks in the POSIX tests expect it
  // paired with each text.
  EXPECT_EQ(OpenFailureCaption(), "Error");
}

// What the user can do: told apart where the message's text is the same ("access denied").
TEST(OpenErrorText, CausesInWords) {
  struct ErrnoCause {
    int error;
    OpenCause cause;
  };
  // EISDIR reads as access denied yet has cause kOther, so a directory gets no advice line, and
  // EIO likewise.
  const ErrnoCause errnoCases[] = {
      {ENOENT, OpenCause::kNoSuchDevice}, {ENODEV, OpenCause::kNoSuchDevice},
      {ENXIO, OpenCause::kNoSuchDevice},  {ENOTDIR, OpenCause::kNoSuchDevice},
      {EACCES, OpenCause::kNoPermission}, {EPERM, OpenCause::kNoPermission},
      {EBUSY, OpenCause::kInUse},         {EWOULDBLOCK, OpenCause::kInUse},
      {EISDIR, OpenCause::kOther},        {EIO, OpenCause::kOther},
      {EINVAL, OpenCause::kOther},        {0, OpenCause::kOther},
  };
  for (const ErrnoCause& c : errnoCases) {
    EXPECT_EQ(CauseOfErrno(c.error), c.cause) << "errno " << c.error;
  }
  struct Win32Cause {
    unsigned long code;
    OpenCause cause;
  };
  // Win32 code 5, access denied, counts as kInUse here, while EACCES on POSIX counts as
  // kNoPermission.
  const Win32Cause win32Cases[] = {
      {2, OpenCause::kNoSuchDevice},    {55, OpenCause::kNoSuchDevice},
      {1118, OpenCause::kNoSuchDevice}, {5, OpenCause::kInUse},
      {170, OpenCause::kInUse},         {21, OpenCause::kOther},
      {87, OpenCause::kOther},
  };
  for (const Win32Cause& c : win32Cases) {
    EXPECT_EQ(CauseOfWin32Error(c.code), c.cause) << "code " << c.code;
  }
  // kOther gives an empty text. The other causes are checked only for one key word each, so the
  // rest of their wording may change.
  EXPECT_EQ(CauseText(OpenCause::kOther), "");
  EXPECT_NE(CauseText(OpenCause::kNoSuchDevice).find("--list-ports"), std::string_view::npos);
  EXPECT_NE(CauseText(OpenCause::kNoPermission).find("dialout"), std::string_view::npos);
  EXPECT_NE(CauseText(OpenCause::kInUse).find("másik program"), std::string_view::npos);
}

}  // namespace
}  // namespace vfd
