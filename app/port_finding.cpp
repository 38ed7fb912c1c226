/*
 * Runs the two command-line modes that take the window's place. Listing prints the known serial
 * ports to standard output and returns 0. Scanning opens one port, prints a heading and then the
 * table of drives that answered, and returns 1 when the port does not open or no drive answers.
 */
#include "app/port_finding.h"

#include <cstdio>

#include "app/command_line.h"
#include "scan/drive_scan.h"
#include "serial/line.h"
#include "serial/port_list.h"
#include "serial/ser_io.h"

namespace vfd {

int ListPortsCommand() {
  std::fputs(PortListText(ListPorts()).c_str(), stdout);
  return 0;
}

std::string ScanHeading(const std::string& portName) {
  std::string text = "Hajtások keresése a(z) " + portName + " porton";
  const std::string device = PortDevice(portName);
  if (device != portName) text += " (" + device + ")";
  return text + ", címek " + std::to_string(kFirstScanAddress) + "–" +
         std::to_string(kLastScanAddress) + ":\n";
}

int ScanCommand(const std::string& portName) {
  SerialPort port([](const OpenFailure& failure) {
    std::fprintf(stderr, "%s: %s\n", kProgramName.data(), OpenFailureLine(failure).c_str());
  });
  // A zero from OpenPort means the port is not open: the scan ends with 1 before any heading is
  // printed.
  if (port.OpenPort(portName.c_str(), kLineBaud) == 0) return 1;
  std::fputs(ScanHeading(portName).c_str(), stdout);
  // Flushed so the heading is shown before the scan, which waits on each address in turn.
  std::fflush(stdout);
  const std::vector<ScanHit> hits = ScanDrives(port, ScanReplyTimeout(kLineBaud));
  std::fputs(ScanTableText(hits).c_str(), stdout);
  return hits.empty() ? 1 : 0;
}

}  // namespace vfd
