// The listening port on POSIX sockets: the daemons' loopback listener.

#include "util/listening_port.h"

#include "util/local_port.h"

namespace vfd::testing {

struct ListeningPort::Held {
  LoopbackListener listener{4};
};

ListeningPort::ListeningPort() : held_(std::make_unique<Held>()) {}

ListeningPort::~ListeningPort() = default;

std::uint16_t ListeningPort::Port() const {
  return held_->listener.Port();
}

}  // namespace vfd::testing
