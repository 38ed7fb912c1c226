#pragma once
// The system's request to end the program, delivered on the window's thread. On POSIX these
// are SIGTERM, SIGINT and SIGHUP (termination_request_posix.cpp); on Windows nothing is
// installed (termination_request_win32.cpp): the panel there is ended by closing its window
// or by the end of the session, which the window and the application see themselves.

#include <QObject>
#include <functional>

namespace vfd {

// Calls `act` from the event loop for each request, for as long as `owner` lives. Once only
// per program.
void OnTerminationRequest(QObject& owner, std::function<void()> act);

}  // namespace vfd
