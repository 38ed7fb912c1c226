#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

#include "serial/ser_io.h"

namespace vfd {
namespace {

struct ErrnoCase {
  int error;
  std::string_view text;
};

// Each errno a failed open, lock or ioctl can give, and the text the user sees.
constexpr ErrnoCase kCases[] = {
    {ENOENT, "ERROR_FILE_NOT_FOUND"}, {ENODEV, "ERROR_FILE_NOT_FOUND"},
    {ENXIO, "ERROR_FILE_NOT_FOUND"},  {ENOTDIR, "ERROR_FILE_NOT_FOUND"},
    {EACCES, "ERROR_ACCESS_DENIED"},  {EPERM, "ERROR_ACCESS_DENIED"},
    {EBUSY, "ERROR_ACCESS_DENIED"},   {EWOULDBLOCK, "ERROR_ACCESS_DENIED"},
    {EISDIR, "ERROR_ACCESS_DENIED"},  {EIO, "ERROR_IO_DEVICE"},
    {EINVAL, "SERIAL_PORT_ERROR"},    {ENOMEM, "SERIAL_PORT_ERROR"},
    {ENOTTY, "SERIAL_PORT_ERROR"},    {0, "SERIAL_PORT_ERROR"},
    {-1, "SERIAL_PORT_ERROR"},        {100000, "SERIAL_PORT_ERROR"},
};

TEST(OpenErrorText, MapsEachErrnoToItsText) {
  for (const ErrnoCase& c : kCases) {
    EXPECT_EQ(OpenErrorText(c.error), c.text) << "errno " << c.error;
  }
}

}  // namespace
}  // namespace vfd
