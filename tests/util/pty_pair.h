#pragma once
// A pseudo-terminal standing in for the cable: the test holds the master side (the
// drive), the code under test opens the slave device by its path.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vfd::testing {

class PtyPair {
 public:
  PtyPair();  // fails the running test (and leaves master() < 0) if no pty can be had
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& path() const { return path_; }
  int master() const { return master_; }

  // Bytes as the drive sends them.
  void Send(const std::vector<std::uint8_t>& bytes);
  // Collects what the port wrote until `count` bytes arrived or `timeout` passed.
  std::vector<std::uint8_t> Receive(std::size_t count,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(2));
  // Everything waiting now, without waiting for more.
  std::vector<std::uint8_t> ReceiveAvailable();
  // Writes filler on the port's side until the line towards the drive takes no more, as a
  // port leaves it whose drive has stopped reading. Returns the count of filler bytes.
  std::size_t FillTowardsDrive();
  // Waits until the port's side has `count` bytes queued for reading (or timeout).
  bool WaitQueuedOnSlave(int count, std::chrono::milliseconds timeout = std::chrono::seconds(2));

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace vfd::testing
