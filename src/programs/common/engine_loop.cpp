/*
 * Drives the engine from a QTimer whose interval follows the wants. Start starts the engine and
 * then the timer. StopAndQuit sends the exit stop and quits either when the stop reports done or
 * when kExitStopLimit passes, whichever comes first.
 */
#include "programs/common/engine_loop.h"

#include <QCoreApplication>

#include "engine/panel/run_commands.h"

namespace vfd {

EngineLoop::EngineLoop(PanelEngine& engine) : engine_(engine) {
  OperatorWants& wants = engine_.Wants();
  timer_.setInterval(wants.Interval());
  tick_.SetOnTimer([this] { engine_.Tick(); });
  // The stop's shorter interval, or one applied, is the timer's at once.
  listening_ = wants.Listen([this](const WantsChange& change) {
    if (change.field == WantsChange::Field::kInterval) {
      tick_.SetInterval(engine_.Wants().Interval());
    }
  });
}

EngineLoop::~EngineLoop() {
  engine_.Wants().Unlisten(listening_);
  // The listener and tick callback are dropped before Finish, so no tick reaches the engine while
  // it finishes.
  tick_.SetOnTimer({});
  engine_.Finish();
}

void EngineLoop::Start() {
  engine_.Start();
  timer_.start();
}

void EngineLoop::StopAndQuit() {
  if (stopping_) return;
  stopping_ = true;
  engine_.Stop().StopForExit([this] { Leave(); });
  QTimer::singleShot(kExitStopLimit, &owner_, [this] { Leave(); });
}

void EngineLoop::Leave() {
  // Both the stop's callback and the limit timer call Leave; the flag makes only the first one
  // quit.
  if (leaving_) return;
  leaving_ = true;
  QCoreApplication::quit();
}

}  // namespace vfd
