#pragma once
// What the status bar's port panel and the received log say about the port: its full name,
// why it did not open, that it was lost, and that it is back.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/serial/ser_io.h"

namespace vfd {

// The port panel's key; a click on the panel does the same.
inline constexpr std::string_view kPortKey = "F6";
// The panel's text while the device is away.
inline constexpr std::string_view kPortLostPanelText = "elveszett";

// The port panel's tool tip: the name as given and the device it stands for (where a link
// leads), the cause of the last failure or the loss, and how to choose another port.
std::string PortToolTip(const std::string& name, const std::optional<OpenFailure>& failure,
                        bool lost, OpenCause lostCause = OpenCause::kOther);

// The received log's line when the port is back: the drive may have stopped by itself
// meanwhile (its own time-out), and nothing was switched on by the reconnect.
std::string PortBackLogLine(std::chrono::milliseconds gap, std::string_view separator);

}  // namespace vfd
