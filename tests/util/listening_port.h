#pragma once
// A port of the loopback that listens, for the tests that connect on either platform; one back
// end per platform (listening_port_posix.cpp, listening_port_win32.cpp).

#include <cstdint>
#include <memory>

namespace vfd::testing {

// Listens on 127.0.0.1 at a port of the system's choice and never accepts: the system
// completes the connects its backlog holds. Once it is gone, nobody listens at its port.
class ListeningPort {
 public:
  ListeningPort();
  ~ListeningPort();
  ListeningPort(const ListeningPort&) = delete;
  ListeningPort& operator=(const ListeningPort&) = delete;

  // 0 when it could not listen.
  std::uint16_t Port() const;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace vfd::testing
