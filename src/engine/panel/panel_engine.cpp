#include "engine/panel/panel_engine.h"

#include "engine/panel/conversions.h"

namespace vfd {

PanelEngine::PanelEngine(SerialPort& port, FormOptions options)
    : cycle_(wants_, port, std::move(options)) {
  listening_ = wants_.Listen([this](const WantsChange& change) {
    if (change.field == WantsChange::Field::kTypedInterval) IntervalTextChanged();
    if (change.field == WantsChange::Field::kCommand && change.box == kIntervalApplyBox) {
      IntervalApplyChanged();
    }
  });
}

PanelEngine::~PanelEngine() {
  wants_.Unlisten(listening_);
}

void PanelEngine::Tick() {
  // A tick that only waited did nothing the stop follows.
  if (cycle_.Tick()) stop_.AfterTick();
}

void PanelEngine::ApplyDriveType() {
  // A type that is none of the list (index -1) leaves NBE/NBK/NBT in force: its parameter
  // table, and so its numbering too.
  cycle_.State().rzaNumbering = wants_.Type() == DriveType::kRza ? 1 : 0;
  wants_.SetParameterIndex(kFrequencyItem);
}

void PanelEngine::SelectDriveType(DriveType type) {
  // The selector's items are in DriveType's order.
  wants_.SetDriveTypeIndex(static_cast<int>(type));
  ApplyDriveType();
}

void PanelEngine::IntervalTextChanged() {
  wants_.SetCommand(kIntervalApplyBox, false);
  const std::string text = wants_.IntervalText();
  std::int32_t n = StrToIntDef(text, 50);
  if (n == 0) n = 1;
  // A different reading with another default means the text is invalid or reads as 0.
  if (StrToIntDef(text, 70) != n) wants_.SetIntervalText(IntToStr(n));
}

void PanelEngine::IntervalApplyChanged() {
  if (!wants_.Command(kIntervalApplyBox)) return;
  const std::int32_t interval = StrToIntDef(wants_.IntervalText(), wants_.Interval());
  if (interval < 1) {
    // No timer can tick at that rate: refuse it visibly and keep the interval in force.
    wants_.SetCommand(kIntervalApplyBox, false);
    return;
  }
  wants_.SetInterval(interval);
}

}  // namespace vfd
