/*
 * Implements the windowless modes: listing the serial ports, and scanning one port for drives that
 * answer. Each prints to standard output and returns its exit code.
 */
#include "programs/panel/port_finding.h"

#include "core/serial/line.h"
#include "core/serial/port_list.h"
#include "core/serial/ser_io.h"
#include "engine/scan/drive_scan.h"
#include "programs/common/program_output.h"

namespace vfd {

int ListPortsCommand() {
  WriteOutput(PortListText(ListPorts()));
  return 0;
}

std::string ScanHeading(const std::string& portName) {
  std::string text = "Hajtások keresése a(z) " + portName + " porton";
  const std::string device = PortDevice(portName);
  // The device appears in parentheses only when PortDevice gives something other than the name
  // itself.
  if (device != portName) text += " (" + device + ")";
  return text + ", címek " + std::to_string(kFirstScanAddress) + "–" +
         std::to_string(kLastScanAddress) + ":\n";
}

int ScanCommand(const std::string& portName) {
  SerialPort port([](const OpenFailure& failure) { WriteErrorLine(OpenFailureLine(failure)); });
  // OpenPort returns zero on failure, after the lambda above has already printed the cause.
  if (port.OpenPort(portName.c_str(), kLineBaud) == 0) return 1;
  WriteOutput(ScanHeading(portName));
  const std::vector<ScanHit> hits = ScanDrives(port, ScanReplyTimeout(kLineBaud));
  WriteOutput(ScanTableText(hits));
  return hits.empty() ? 1 : 0;
}

}  // namespace vfd
