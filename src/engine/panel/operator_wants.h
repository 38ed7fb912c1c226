#pragma once
// What the operator wants of the drive: the terminal-block inputs, the setpoint, the drive's
// address and type, the value to report, the poll interval. The tick reads it; the stop, a
// sequence and a reconnect write it; a window binds its controls to it both ways. It is the
// only state of these: a control shows it.
//
// Each field holds what its control on the form holds, with the same meaning where nothing is
// selected: an index of -1 asks address 0, parameter 255 and analog number 0.
//
//   OperatorWants wants;
//   wants.Listen([](const WantsChange& change) { ... });
//   wants.SetCommand(kStopBox, true);  // listeners are told at once, before this returns

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/protocol/drive_type.h"
#include "engine/panel/form_description.h"

namespace vfd {

struct WantsChange {
  enum class Field {
    kCommand,           // a box (`box`): a command, "Imp." or "Érvényes"
    kParameter,         // the value the drive reports
    kSetpointKind,      // the analog setpoint's kind
    kSetpointPosition,  // the slider
    kAddress,
    kDriveType,
    kTypedInterval,  // the interval as typed
    kInterval,       // the interval in force
  };
  Field field;
  int box = 0;
};

class OperatorWants {
 public:
  using Listener = std::function<void(const WantsChange&)>;

  // As the form starts.
  OperatorWants() { boxes_[Slot(kIntervalApplyBox)] = kIntervalAppliedAtStart; }

  // Box n (1..kCheckBoxCount) ticked.
  bool Command(int box) const { return boxes_[Slot(box)]; }
  void SetCommand(int box, bool on);
  int ParameterIndex() const { return parameterIndex_; }
  void SetParameterIndex(int index);
  int SetpointKind() const { return setpointKind_; }
  void SetSetpointKind(int kind);
  // Clamped to the slider's range.
  int SetpointPosition() const { return setpointPosition_; }
  void SetSetpointPosition(int position);
  int AddressIndex() const { return addressIndex_; }
  void SetAddressIndex(int index);
  int DriveTypeIndex() const { return driveTypeIndex_; }
  void SetDriveTypeIndex(int index);
  const std::string& IntervalText() const { return intervalText_; }
  void SetIntervalText(std::string text);
  // Below 1 ms no timer can keep it: such a value leaves the interval in force.
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

  // What goes on the wire: the selected drive's address and the parameter asked for.
  std::uint8_t Address() const { return static_cast<std::uint8_t>(addressIndex_ + 1); }
  std::uint8_t Parameter() const { return static_cast<std::uint8_t>(parameterIndex_); }
  DriveType Type() const { return DriveTypeOfIndex(driveTypeIndex_); }

  // Told of every change, by whoever made it, in the order listened; a listener may change
  // the wants again (it is told of that at once, within the first telling).
  int Listen(Listener listener);
  void Unlisten(int id);

 private:
  static std::size_t Slot(int box) { return static_cast<std::size_t>(box - 1); }
  void Tell(WantsChange change) const;

  std::array<bool, kCheckBoxCount> boxes_{};
  int parameterIndex_ = -1;
  int setpointKind_ = -1;
  int setpointPosition_ = 0;
  int addressIndex_ = -1;
  int driveTypeIndex_ = kDefaultDriveType;
  std::string intervalText_{kIntervalText};
  int interval_ = kDefaultInterval;

  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace vfd
