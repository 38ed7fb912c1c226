/*
 * Builds the one-line text of a received request for the exchange log, such as "adr 1 par 2
 * digital 7 on"; a 32-bit analog value is shown signed, any other width as its raw value.
 */
#include "sim/request.h"

namespace vfd::sim {

std::string DescribeRequest(const Request& request) {
  std::string text =
      "adr " + std::to_string(request.address) + " par " + std::to_string(request.parameter);
  if (request.IsIdlePoll()) return text + " idle";
  if (request.IsAnalog()) {
    const std::string value = request.valueBits == 32 ? std::to_string(request.SignedValue())
                                                      : std::to_string(request.value);
    return text + " analog " + std::to_string(request.Number()) + " = " + value;
  }
  return text + " digital " + std::to_string(request.Number()) + (request.IsOn() ? " on" : " off");
}

}  // namespace vfd::sim
