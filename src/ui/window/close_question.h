#pragma once
// The question when the window is closed while the drive is commanded to run.

#include <QWidget>

namespace vfd {

enum class CloseChoice { kStopAndExit, kExitWithoutStop, kCancel };

// Asks in a modal message box; Escape and the box's own close mean "Mégse".
CloseChoice AskOnClose(QWidget* parent);

}  // namespace vfd
