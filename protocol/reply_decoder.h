#pragma once
// Decodes the drive's reply at the start of the receive buffer and shows it.

#include <string>

#include "protocol/poll_state.h"
#include "serial/ser_io.h"
#include "widgets/controls.h"

namespace vfd {

struct ReplyControls {
  StatusBar& statusBar;  // panel 4 shows "J: n"
  Lines& memo2;          // received-frames log
  Label& label2;         // decoded value
  ComboBox& driveType;   // ComboBox4: index 0 is RZA
};

class ReplyDecoder {
 public:
  ReplyDecoder(PollState& state, SerialPort& port, ReplyControls controls,
               std::string decimalSeparator);
  // Reads what is waiting; accepts, logs, shows and counts a valid reply from the
  // drive address in use.
  void ReceiveReply();
  const std::string& ReceivedLine() const { return receivedLine_; }

 private:
  PollState& state_;
  SerialPort& port_;
  ReplyControls controls_;
  std::string separator_;
  std::string receivedLine_;
};

}  // namespace vfd
