#pragma once
// The frame constants both sides of the line agree on.

#include <cstddef>
#include <cstdint>

namespace vfd {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;

// Function codes: the panel's request, the drive's reply.
inline constexpr std::uint8_t kRequestFunction = 0x54;
inline constexpr std::uint8_t kReplyFunction = 0x74;

// A request is 14 bytes (digital command or idle poll), 18 (analog setpoint with a 16-bit
// value) or 22 (with a 32-bit value).
inline constexpr std::size_t kMaxRequestLength = 22;

// A reply: STX, length 5, function code, address, parameter, four value characters, two
// checksum characters, ETX.
inline constexpr std::size_t kReplyLength = 16;
inline constexpr std::uint8_t kReplyDataLength = 5;
// The received line covers STX through the first checksum character.
inline constexpr std::size_t kReplyLoggedLength = 14;

// The addresses a drive on the line may have.
inline constexpr std::uint8_t kFirstDriveAddress = 1;
inline constexpr std::uint8_t kLastDriveAddress = 16;

}  // namespace vfd
