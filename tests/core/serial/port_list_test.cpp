// The port listing as --list-ports prints it.

#include "core/serial/port_list.h"

#include <gtest/gtest.h>

namespace vfd {
namespace {

// Each port gets one line, with its by-id name two spaces after the device when it has one. A
// second, indented line lists only the non-empty fields the adapter reports. An empty list gets
// one fixed line.
TEST(PortList, ALineEachAndOneForWhatAnAdapterTellsOfItself) {
  const PortInfo adapter{"/dev/ttyUSB0",
                         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K2Q4P-if00-port0", "FTDI",
                         "FT232R USB UART", "A10K2Q4P"};
  const PortInfo builtIn{"/dev/ttyS0", "", "", "", ""};
  const PortInfo quiet{"/dev/ttyACM0", "", "", "CDC", ""};
  struct Case {
    std::vector<PortInfo> ports;
    std::string text;
  };
  const Case cases[] = {
      {{}, "Nem található soros port.\n"},
      {{builtIn}, "/dev/ttyS0\n"},
      {{adapter, builtIn},
       "/dev/ttyUSB0  /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K2Q4P-if00-port0\n"
       "    gyártó: FTDI, termék: FT232R USB UART, sorozatszám: A10K2Q4P\n"
       "/dev/ttyS0\n"},
      {{quiet}, "/dev/ttyACM0\n    termék: CDC\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(PortListText(c.ports), c.text);
}

}  // namespace
}  // namespace vfd
