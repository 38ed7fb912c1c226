/*
 * Keeps what the operator wants and tells each listener of every real change. Each setter writes
 * its field through Assign and, only when the value differed, calls Tell with the field (and the
 * box, for a command). Listeners are kept as id/listener pairs in the order they listened.
 */
#include "engine/panel/operator_wants.h"

#include <algorithm>

namespace vfd {

namespace {
// Sets the field and tells of it, only where it changes.
template <typename T>
bool Assign(T& field, T value) {
  // An equal value neither writes nor tells, so a listener that sets the same value again ends the
  // telling there.
  if (field == value) return false;
  field = std::move(value);
  return true;
}
}  // namespace

void OperatorWants::SetCommand(int box, bool on) {
  // Slot maps box 1..kCheckBoxCount to index 0..kCheckBoxCount-1.
  if (Assign(boxes_[Slot(box)], on)) Tell({WantsChange::Field::kCommand, box});
}

void OperatorWants::SetParameterIndex(int index) {
  if (Assign(parameterIndex_, index)) Tell({WantsChange::Field::kParameter});
}

void OperatorWants::SetSetpointKind(int kind) {
  if (Assign(setpointKind_, kind)) Tell({WantsChange::Field::kSetpointKind});
}

void OperatorWants::SetSetpointPosition(int position) {
  // A position past either end is stored as that end; if that end is already stored, nothing is
  // told.
  if (Assign(setpointPosition_, std::clamp(position, 0, kTrackBarMax))) {
    Tell({WantsChange::Field::kSetpointPosition});
  }
}

void OperatorWants::SetAddressIndex(int index) {
  if (Assign(addressIndex_, index)) Tell({WantsChange::Field::kAddress});
}

void OperatorWants::SetDriveTypeIndex(int index) {
  if (Assign(driveTypeIndex_, index)) Tell({WantsChange::Field::kDriveType});
}

void OperatorWants::SetIntervalText(std::string text) {
  if (Assign(intervalText_, std::move(text))) Tell({WantsChange::Field::kTypedInterval});
}

void OperatorWants::SetInterval(int milliseconds) {
  // Zero or negative leaves the interval in force, untold.
  if (milliseconds < 1) return;
  if (Assign(interval_, milliseconds)) Tell({WantsChange::Field::kInterval});
}

int OperatorWants::Listen(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up from 0, one per call.
  return nextId_++;
}

void OperatorWants::Unlisten(int id) {
  // An unknown id removes nothing.
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void OperatorWants::Tell(WantsChange change) const {
  // A copy: a listener may listen or leave while it is told.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(change);
}

}  // namespace vfd
