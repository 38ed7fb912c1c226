/*
 * Turns a decoded request into one log line, in one of four forms: idle poll, analog setpoint, or
 * digital command on or off, each through the program's translated format texts.
 */
#include "programs/sim/request.h"

#include "programs/sim/sim_text.h"

namespace vfd::sim {

std::string DescribeRequest(const Request& request) {
  const unsigned address = request.address;
  const unsigned parameter = request.parameter;
  if (request.IsIdlePoll()) return SimFormat(SimText("adr %u par %u idle"), address, parameter);
  if (request.IsAnalog()) {
    // A 32-bit value is the position setpoint and is shown signed, so 0xFFFFFFFF prints as -1; a
    // 16-bit value prints unsigned.
    const std::string value = request.valueBits == 32 ? std::to_string(request.SignedValue())
                                                      : std::to_string(request.value);
    return SimFormat(SimText("adr %u par %u analog %u = %s"), address, parameter, request.Number(),
                     value.c_str());
  }
  // On and off each have a format text of their own rather than a word put into one text.
  return request.IsOn() ? SimFormat(SimText("adr %u par %u digital %u on"), address, parameter,
                                    request.Number())
                        : SimFormat(SimText("adr %u par %u digital %u off"), address, parameter,
                                    request.Number());
}

}  // namespace vfd::sim
