// The network port's connect on the platform's sockets: a port that listens gives a socket
// that sends, a port nobody listens at is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "core/serial/net_socket.h"
#include "util/listening_port.h"

namespace vfd {
namespace {

TEST(NetConnect, ASocketOrTheCause) {
  testing::ListeningPort listening;
  ASSERT_NE(listening.Port(), 0);
  std::uint16_t closed = 0;
  {
    testing::ListeningPort gone;
    closed = gone.Port();
  }
  ASSERT_NE(closed, 0);
  struct Case {
    std::uint16_t port;
    bool connects;
    OpenCause cause;
  };
  const Case cases[] = {
      {listening.Port(), true, OpenCause::kOther},
      {closed, false, OpenCause::kRefused},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.port);
    const net::Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const net::Connected connected = net::Connect("127.0.0.1", each.port, deadline);
    EXPECT_EQ(connected.socket != net::kNoSocket, each.connects);
    EXPECT_EQ(connected.cause, each.cause);
    if (connected.socket == net::kNoSocket) continue;
    const std::uint8_t byte = 0x55;
    EXPECT_EQ(net::Send(connected.socket, &byte, 1, deadline), 1);
    net::Close(connected.socket);
  }
}

}  // namespace
}  // namespace vfd
