#include "engine/panel/request_text.h"

#include "engine/panel/command_catalogue.h"
#include "engine/panel/form_description.h"
#include "engine/panel/setpoint_entry.h"

namespace vfd {

namespace {

// The box whose command goes out under `number`: the one shown for the numbering first, else
// a hidden one, else none.
const CommandEntry* CommandOfNumber(int number, std::uint8_t rzaNumbering) {
  const CommandEntry* hidden = nullptr;
  for (const CommandEntry& entry : kCommandCatalogue) {
    if (CommandNumber(entry.box, rzaNumbering) != number) continue;
    if (rzaNumbering == 0 || !entry.nbeOnly) return &entry;
    if (hidden == nullptr) hidden = &entry;
  }
  return hidden;
}

}  // namespace

std::string RequestText(const RequestFields& request, std::uint8_t rzaNumbering,
                        std::string_view separator) {
  if (request.IsIdlePoll()) return std::string(kIdlePollText);
  const int number = request.Number();
  if (request.IsAnalog()) {
    const int kind = number - 1;  // analog number 0 goes out with no kind selected
    const bool known = kind >= 0 && kind < static_cast<int>(kAnalogKindItems.size());
    const std::string_view name =
        known ? kAnalogKindItems[static_cast<std::size_t>(kind)] : kNoKindText;
    // The position setpoint is a signed 32-bit number, the others 16-bit ones.
    const std::int64_t value = kind == 2 ? std::int64_t{static_cast<std::int32_t>(request.value)}
                                         : std::int64_t{request.value};
    return std::string(kSetpointText) + " " + std::string(name) + ": " +
           SetpointValueText(kind, value, separator);
  }
  const CommandEntry* entry = CommandOfNumber(number, rzaNumbering);
  const std::string name =
      entry ? std::string(entry->caption) : "parancs " + std::to_string(number);
  return name + " " + std::string(request.IsOn() ? kCommandOnText : kCommandOffText);
}

}  // namespace vfd
