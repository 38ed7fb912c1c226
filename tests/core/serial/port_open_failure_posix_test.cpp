// Ports the POSIX back end cannot open or configure: one message, then a port that does
// nothing. The cases every back end shares are in port_contract_test.cpp.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/serial/port_device.h"
#include "core/serial/port_test_support.h"
#include "core/serial/ser_io.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::ExpectOneMessageThenNothing;
using testing::Message;
using testing::MessageLog;
using testing::PtyPair;

// A regular file: it opens, but it is no terminal.
class RegularFile {
 public:
  // mkstemp fills in the X's and creates the file. The descriptor is closed at once because only
  // the path is used. path_ stays empty if creation failed.
  RegularFile() {
    char name[] = "/tmp/serial_test_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
      close(fd);
      path_ = name;
    }
  }
  // Removes the file only if one was made.
  ~RegularFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool Exists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0;
}

// Which name a case opens: its own name, or the path of a pseudo-terminal or regular file made
// fresh for each test.
enum class Target { kName, kPty, kRegularFile };

// baud is passed through as given, so the pty cases open the device and fail at the settings step
// on 12345, zero and negative speeds.
struct FailureCase {
  const char* label;
  Target target;
  const char* name;  // for Target::kName
  int baud;
  const char* text;
};

// Names that lead to no existing node read as file not found, and a directory is refused as access
// denied. Anything that opens but is no terminal, or rejects the speed, fails at the settings
// step.
const FailureCase kFailures[] = {
    {"missing device path", Target::kName, "/dev/does-not-exist", 38400, "ERROR_FILE_NOT_FOUND"},
    {"COM with no number", Target::kName, "COM", 38400, "ERROR_FILE_NOT_FOUND"},
    {"COM0", Target::kName, "COM0", 38400, "ERROR_FILE_NOT_FOUND"},
    {"COM with letters", Target::kName, "COM1x", 38400, "ERROR_FILE_NOT_FOUND"},
    {"name that is no port", Target::kName, "LPT1", 38400, "ERROR_FILE_NOT_FOUND"},
    {"relative path", Target::kName, "dev/ttyS0", 38400, "ERROR_FILE_NOT_FOUND"},
    {"empty name", Target::kName, "", 38400, "ERROR_FILE_NOT_FOUND"},
    {"null name", Target::kName, nullptr, 38400, "ERROR_FILE_NOT_FOUND"},
    {"directory", Target::kName, "/dev", 38400, "ERROR_ACCESS_DENIED"},
    {"regular file", Target::kRegularFile, nullptr, 38400, "GetCommState_ERROR"},
    {"unsupported speed", Target::kPty, nullptr, 12345, "GetCommState_ERROR"},
    {"zero speed", Target::kPty, nullptr, 0, "GetCommState_ERROR"},
    {"negative speed", Target::kPty, nullptr, -38400, "GetCommState_ERROR"},
};

class OpenFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OpenFailureTest, ShowsOneMessageThenDoesNothing) {
  const FailureCase& c = GetParam();
  PtyPair pty;
  RegularFile file;
  // name may point into pty or file, both alive to the end of the test, so the pointer stays valid
  // for the open.
  const char* name = c.name;
  if (c.target == Target::kPty) name = pty.path().c_str();
  if (c.target == Target::kRegularFile) name = file.path().c_str();
  // Stops a regular-file case from running with a null name when mkstemp failed, which would
  // report the wrong text.
  ASSERT_TRUE(c.target != Target::kRegularFile || !file.path().empty());

  MessageLog log;
  SerialPort port(log.Hook());
  EXPECT_EQ(port.OpenPort(name, c.baud), 0);
  // Later ticks: bytes waiting on the cable are not read, nothing is sent, no message.
  if (c.target == Target::kPty) pty.Send({0x02, 0x03});
  ExpectOneMessageThenNothing(port, log, c.text);
  // Nothing the helper tried to write may reach the pty's far end.
  if (c.target == Target::kPty) {
    EXPECT_TRUE(pty.ReceiveAvailable().empty());
  }
}

// Test names may hold no spaces, so each label's spaces become underscores; "missing device path"
// runs as missing_device_path.
INSTANTIATE_TEST_SUITE_P(Ports, OpenFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& param) {
                           std::string label = param.param.label;
                           for (char& ch : label) {
                             if (ch == ' ') ch = '_';
                           }
                           return label;
                         });

// COM99 maps to /dev/ttyS98, one lower, as COM1 gives /dev/ttyS0 below. The test skips where that
// node exists, because the open would then meet a real device.
TEST(PosixPortOpen, ComNameOfAbsentDeviceIsNotFound) {
  if (Exists("/dev/ttyS98")) GTEST_SKIP() << "this machine has /dev/ttyS98";
  MessageLog log;
  SerialPort port(log.Hook());
  EXPECT_EQ(port.OpenPort("COM99", 38400), 0);
  EXPECT_EQ(log.messages(), (std::vector<Message>{{"ERROR_FILE_NOT_FOUND", "Error"}}));
}

// The second open of a pty already held is refused as access denied. The refusal leaves the
// owner's descriptor working: the byte sent reaches the owner's read, and the refused port reads
// nothing.
TEST(PosixPortOpen, PortInUseIsRefusedAndKeepsWorkingForItsOwner) {
  PtyPair pty;
  ASSERT_GE(pty.master(), 0);
  MessageLog log;
  SerialPort owner(log.Hook());
  ASSERT_EQ(owner.OpenPort(pty.path().c_str(), 38400), 1);

  SerialPort second(log.Hook());
  EXPECT_EQ(second.OpenPort(pty.path().c_str(), 38400), 0);
  EXPECT_EQ(log.messages(), (std::vector<Message>{{"ERROR_ACCESS_DENIED", "Error"}}));
  EXPECT_FALSE(second.IsOpen());

  pty.Send({0x41});
  ASSERT_TRUE(pty.WaitQueuedOnSlave(1));
  EXPECT_EQ(second.ReadPort(), 0);
  EXPECT_EQ(owner.ReadPort(), 1);
}

// With no hook, the caption and the text go to standard error joined by ": ".
TEST(PosixPortOpen, WithoutHookMessageGoesToStandardError) {
  SerialPort port;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(port.OpenPort("/dev/does-not-exist", 38400), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: ERROR_FILE_NOT_FOUND\n");
}

// Which device a port name opens; no name here is ever opened.
TEST(PosixPortNames, EachNameAndItsDevice) {
  struct Name {
    const char* name;
    const char* device;  // "" when the name names none
  };
  // A COM name with a number from 1 up maps to ttyS one lower, in any letter case. Any other bare
  // name is placed under /dev, so COM0 and LPT1 become /dev/COM0 and /dev/LPT1. An absolute path
  // is kept as it is. A relative path with a slash, a dot name, an empty name or null names no
  // device.
  const Name names[] = {
      {"COM1", "/dev/ttyS0"},
      {"com12", "/dev/ttyS11"},
      {"ttyUSB0", "/dev/ttyUSB0"},
      {"ttyACM1", "/dev/ttyACM1"},
      {"/dev/pts/3", "/dev/pts/3"},
      {"/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"},
      {"COM0", "/dev/COM0"},
      {"LPT1", "/dev/LPT1"},
      {"dev/ttyS0", ""},
      {"serial/by-id/usb-x", ""},
      {".", ""},
      {"..", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Name& n : names) {
    EXPECT_EQ(device::DevicePath(n.name), n.device) << (n.name != nullptr ? n.name : "(null)");
  }
}

// The message keeps its text; the line for standard error tells the three causes apart.
TEST(PosixPortOpen, TheCauseNamesTheDeviceInWords) {
  PtyPair pty;
  MessageLog log;
  SerialPort owner(log.Hook());
  ASSERT_EQ(owner.OpenPort(pty.path().c_str(), 38400), 1);
  SerialPort second(log.Hook());
  EXPECT_EQ(second.OpenPort(pty.path().c_str(), 38400), 0);
  EXPECT_EQ(second.OpenPort("/dev/does-not-exist", 38400), 0);
  // A bare name is placed under /dev even when nothing is there, so this failure names
  // /dev/does-not-exist-tty as its device.
  EXPECT_EQ(second.OpenPort("does-not-exist-tty", 38400), 0);
  EXPECT_EQ(second.OpenPort(nullptr, 38400), 0);
  // One failure per failed open, in call order, all from the same port object.
  const auto& failures = log.failures();
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0].text, "ERROR_ACCESS_DENIED");
  EXPECT_EQ(failures[0].cause, OpenCause::kInUse);
  // Only the in-use line is compared word for word; the others are built from the device, ": " and
  // CauseText.
  EXPECT_EQ(OpenFailureLine(failures[0]), pty.path() + ": egy másik program használja");
  EXPECT_EQ(failures[1].text, "ERROR_FILE_NOT_FOUND");
  EXPECT_EQ(OpenFailureLine(failures[1]),
            "/dev/does-not-exist: " + std::string(CauseText(OpenCause::kNoSuchDevice)));
  EXPECT_EQ(failures[2].device, "/dev/does-not-exist-tty");
  EXPECT_EQ(failures[2].cause, OpenCause::kNoSuchDevice);
  EXPECT_EQ(failures[3].cause, OpenCause::kNoSuchDevice);
}

// A port the user may not open: as root (whom permissions do not stop) the open runs in a
// child that has become "nobody".
TEST(PosixPortOpen, NoPermissionIsToldApartFromInUse) {
  PtyPair pty;
  // As root, mode 0600 shuts out the child that becomes nobody. As any other user, mode 0000 shuts
  // out everyone but root.
  ASSERT_EQ(chmod(pty.path().c_str(), geteuid() == 0 ? 0600 : 0000), 0);
  const auto openCause = [&] {
    MessageLog log;
    SerialPort port(log.Hook());
    port.OpenPort(pty.path().c_str(), 38400);
    // -1 stands for anything other than exactly one failure, so an open that succeeded, or told
    // twice, fails the comparison.
    return log.failures().size() == 1 ? static_cast<int>(log.failures()[0].cause) : -1;
  };
  int cause = -1;
  if (geteuid() != 0) {
    cause = openCause();
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      // Exit code 100 marks a failed drop of privileges, and the parent checks for it before
      // reading a cause.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
      // The cause returns through the exit status, which keeps only 0 to 255, so -1 arrives as 255
      // and still fails the comparison.
      _exit(openCause());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "cannot become nobody";
    cause = WEXITSTATUS(status);
  }
  EXPECT_EQ(cause, static_cast<int>(OpenCause::kNoPermission));
  EXPECT_NE(CauseText(OpenCause::kNoPermission).find("dialout"), std::string_view::npos);
}

}  // namespace
}  // namespace vfd
