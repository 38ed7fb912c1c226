/*
 * Builds the port panel's tool tip and the received log's reconnect line. In the tool tip a loss
 * takes precedence over an open failure. When CauseText gives nothing, the loss falls back to a
 * fixed text and the failure to its own text.
 */
#include "engine/panel/port_texts.h"

#include <filesystem>
#include <system_error>

#include "core/protocol/fixed_text.h"

namespace vfd {

std::string PortToolTip(const std::string& name, const std::optional<OpenFailure>& failure,
                        bool lost, OpenCause lostCause) {
  std::string text = "Port: " + name;
  const std::string device = PortDevice(name);
  if (device != name) text += "\nEszköz: " + device;
  std::error_code error;
  // The error_code overload reports a path it cannot resolve through error instead of throwing, so
  // the arrow is simply left out.
  const std::filesystem::path target = std::filesystem::canonical(device, error);
  if (!error && target.string() != device) text += " → " + target.string();
  if (lost) {
    const std::string_view cause = CauseText(lostCause);
    text += "\nA port elveszett " +
            (cause.empty() ? std::string("(az eszköz eltűnt)") : "(" + std::string(cause) + ")") +
            "; a panel másodpercenként újra megnyitja, amint visszatér.";
  } else if (failure) {
    const std::string_view cause = CauseText(failure->cause);
    text += "\nNem nyílt meg: " + std::string(cause.empty() ? failure->text : cause);
  }
  text += "\nMásik port: kattintás ide vagy " + std::string(kPortKey);
  return text;
}

std::string PortBackLogLine(std::chrono::milliseconds gap, std::string_view separator) {
  // Rounded to the nearest tenth of a second: 1249 ms gives 12, 1250 ms gives 13.
  const auto tenths = static_cast<std::int32_t>((gap.count() + 50) / 100);
  return "-- A port újra nyitva " + FixedText(tenths, 1, 15, 1, separator) +
         " s kiesés után. A hajtás közben magától is leállhatott; a panel semmit nem kapcsolt "
         "be újra.";
}

}  // namespace vfd
