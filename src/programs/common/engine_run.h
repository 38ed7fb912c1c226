#pragma once
// The run of the modes without a window, on the engine alone: the unattended gateway and a
// test sequence's run. What they share is here: the engine on the port, the demo's drive type,
// the watched values, the record's and the broker's observers, the core event loop, the exit
// note. What differs is each mode's, given as an EngineMode.

#include <functional>
#include <optional>
#include <string>

#include "core/protocol/drive_type.h"
#include "core/serial/ser_io.h"
#include "engine/panel/panel_engine.h"
#include "programs/common/engine_loop.h"
#include "programs/common/program_options.h"

namespace vfd {

class MqttPublisher;
class RunRecord;

struct EngineMode {
  // The gateway's: only the watched values are polled, no drive is selected; the link's
  // events and the exit's note go on the journal too.
  bool unattendedGateway = false;
  PortMessageHook portMessage;
  // The mode's run, after every observer, on the loop not yet started: its exit code.
  std::function<int(PanelEngine&, EngineLoop&)> run;
};

// Runs the mode on `port`, under the demo's drive type when one is given, and returns its exit
// code: 1 when the watch file cannot be read for the gateway, 2 when its list names nothing.
// The record and the publisher may be null.
int RunEngine(const ProgramOptions& options, const std::string& port,
              std::optional<DriveType> simulatedType, RunRecord* record, MqttPublisher* publisher,
              const EngineMode& mode);

}  // namespace vfd
