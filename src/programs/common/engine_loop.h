#pragma once
// The engine ticked by a core event loop: a QTimer at the interval the wants hold, and the
// way out that stops what this run started before the loop ends. No widget, no platform
// plugin: the unattended programs run on it.
//
//   QCoreApplication application(argc, argv);
//   EngineLoop loop(engine);
//   OnTerminationRequest(application, [&] { loop.StopAndQuit(); });
//   loop.Start();
//   QCoreApplication::exec();

#include <QObject>
#include <QTimer>

#include "engine/panel/panel_engine.h"
#include "services/core_loop/qt_timer.h"

namespace vfd {

class EngineLoop {
 public:
  explicit EngineLoop(PanelEngine& engine);
  ~EngineLoop();
  EngineLoop(const EngineLoop&) = delete;
  EngineLoop& operator=(const EngineLoop&) = delete;

  // The drive type in force and the timer running: the first tick comes an interval on.
  void Start();
  // Stops the drives this run started and ends the loop once the stop frames are out (at
  // most kExitStopLimit later; at once where nothing was started or the port never opened).
  // A second request while the stop goes out changes nothing.
  void StopAndQuit();

 private:
  void Leave();

  PanelEngine& engine_;
  QObject owner_;  // the single-shot limit's, gone with the loop
  QTimer timer_;
  QtTimer tick_{timer_};
  int listening_;
  bool stopping_ = false;
  bool leaving_ = false;
};

}  // namespace vfd
