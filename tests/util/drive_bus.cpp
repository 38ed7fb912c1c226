/*
 * Builds the bus one drive at a time: each drive gets a pseudo-terminal served by a Server on its
 * own thread, plus a second descriptor opened on the same terminal path that the relay uses as its
 * tap. The relay polls the port's master end and every tap, copying what the port sends to all
 * taps and what any tap yields back to the port. The destructor stops the relay first, then the
 * serving threads, and closes the taps last, so no thread is left reading a closed descriptor.
 */
#include "util/drive_bus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace vfd::testing {
namespace {

// Writes the whole buffer to a non-blocking descriptor: on EAGAIN it waits up to 100 ms for room
// and tries again, it retries after EINTR, and any other error drops the rest of the chunk.
void WriteAll(int fd, const std::uint8_t* data, ssize_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, static_cast<std::size_t>(size));
    if (n > 0) {
      data += n;
      size -= n;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

}  // namespace

DriveBus::DriveBus(const std::vector<sim::DriveConfig>& drives) {
  for (const sim::DriveConfig& drive : drives) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    if (!line) {
      ADD_FAILURE() << line.Reason();
      return;
    }
    // O_NONBLOCK keeps one slow drive line from stalling the relay; O_NOCTTY keeps the terminal
    // from becoming the test's controlling terminal.
    const int tap = open(line->path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (tap < 0) {
      ADD_FAILURE() << "cannot open " << line->path();
      return;
    }
    taps_.push_back(tap);
    servers_.push_back(std::make_unique<sim::Server>(line->fd(), drive));
    lines_.push_back(std::move(*line));
  }
  for (auto& server : servers_) {
    // The raw Server pointer stays valid because servers_ owns it through unique_ptr and these
    // threads are joined before servers_ goes away.
    serving_.emplace_back([s = server.get()](std::stop_token stop) { s->Run(stop); });
  }
  relay_ = std::jthread([this](std::stop_token stop) { Relay(stop); });
}

DriveBus::~DriveBus() {
  relay_ = {};
  serving_.clear();
  for (int tap : taps_) close(tap);
}

std::vector<std::size_t> DriveBus::RequestCounts() const {
  std::vector<std::size_t> counts;
  for (const auto& server : servers_) counts.push_back(server->Requests().size());
  return counts;
}

void DriveBus::Relay(std::stop_token stop) {
  std::vector<pollfd> ends{{port_.master(), POLLIN, 0}};
  for (int tap : taps_) ends.push_back({tap, POLLIN, 0});
  std::uint8_t chunk[512];
  while (!stop.stop_requested()) {
    // The 20 ms timeout bounds how long a stop request waits to be noticed.
    if (poll(ends.data(), ends.size(), 20) <= 0) continue;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if ((ends[i].revents & POLLIN) == 0) continue;
      const ssize_t n = read(ends[i].fd, chunk, sizeof chunk);
      if (n <= 0) continue;
      // Index 0 is the port's master end; every later index is a tap.
      if (i == 0) {
        for (int tap : taps_) WriteAll(tap, chunk, n);  // the port speaks to every drive
      } else {
        WriteAll(port_.master(), chunk, n);  // a drive answers the port
      }
    }
  }
}

}  // namespace vfd::testing
