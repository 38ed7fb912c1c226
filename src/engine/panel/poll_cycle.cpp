#include "engine/panel/poll_cycle.h"

#include <algorithm>
#include <span>

#include "core/protocol/drive_type.h"
#include "core/protocol/fixed_text.h"
#include "core/protocol/hex_line.h"
#include "core/protocol/reply_frame.h"
#include "core/protocol/reply_text.h"
#include "engine/panel/conversions.h"
#include "engine/panel/port_texts.h"
#include "engine/panel/run_commands.h"
#include "engine/panel/setpoint_kinds.h"

namespace vfd {

namespace {
using std::chrono::microseconds;

// Shows nothing: the cycle's display until one is set.
CycleDisplay nowhere;

// Holds off a nested tick while this one runs (the open-failure message is modal and
// the platform goes on delivering timer events meanwhile).
class TickGuard {
 public:
  explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TickGuard() { flag_ = false; }
  TickGuard(const TickGuard&) = delete;
  TickGuard& operator=(const TickGuard&) = delete;

 private:
  bool& flag_;
};
}  // namespace

std::string LateAnswersNote(std::uint32_t count) {
  return "Késői válasz: " + std::to_string(count) +
         ". A hajtás a következő kérés után válaszolt; az ilyen választ a panel nem mutatja. "
         "Ha gyakori, növelje a küldések közötti időt.";
}

Setpoint MakeSetpoint(int kind, int position, std::string_view separator) {
  switch (kind) {
    case 0: {
      // The product divided as an unsigned number: 0..1000 tenths of a hertz.
      const auto value =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(position) * 1000u / 10000u);
      return {1, value, FixedText(value, 1, 3, 1, separator) + std::string(SetpointUnitOf(0).unit)};
    }
    case 1:
      return {2, position,
              FixedText(position, 2, 5, 2, separator) + std::string(SetpointUnitOf(1).unit)};
    case 2: {
      // A position around the slider's middle, scaled by 4096 / 1000, truncated toward zero.
      const std::int32_t value = (position - 5000) * 4096 / 1000;
      return {3, value, IntToStr(value)};
    }
    default:
      // "RS485 timeout" and no kind selected alike; the latter goes out as analog number 0.
      return {kind + 1, position,
              FixedText(position, 1, 3, 1, separator) + std::string(SetpointUnitOf(kind).unit)};
  }
}

PollCycle::PollCycle(OperatorWants& wants, SerialPort& port, FormOptions options)
    : wants_(wants),
      display_(&nowhere),
      options_(std::move(options)),
      link_(port, options_.replyMargin, options_.latency) {}

void PollCycle::SetClock(SteadyClock clock) {
  clock_ = clock;
  link_.SetClock(std::move(clock));
}

std::int32_t PollCycle::SentState(int box) const {
  // The catalogue is in box order.
  return commands_[static_cast<std::size_t>(box - 1)].previous;
}

bool PollCycle::Tick() {
  if (inTick_) return false;
  TickGuard guard(inTick_);
  if (resume_ == Resume::kNothing) {
    report_ = TickReport{};
    report_.tick = state_.tickCounter;
  }
  if (!(firstTickDone_ ? FullTick() : FirstTick())) return false;
  for (const TickObserver& observer : observers_) observer(report_);
  return true;
}

bool PollCycle::FirstTick() {
  if (resume_ == Resume::kNothing) keeper_.Open();
  resume_ = keeper_.Opening() ? Resume::kOpen : Resume::kNothing;
  if (resume_ != Resume::kNothing) return false;
  ShowPortToolTip();
  wants_.SetParameterIndex(kFrequencyItem);
  wants_.SetSetpointKind(kFirstAnalogKind);
  display_->ShowSetpoint(MakeSetpoint(kFirstAnalogKind, 0, options_.decimalSeparator).label);
  wants_.SetAddressIndex(kFirstAddressItem);
  state_.driveAddress = 1;
  for (CommandState& command : commands_) command.current = command.previous = 0;
  lastSentPosition_ = position_;
  ++state_.tickCounter;
  // A flag, not the counter, marks the first tick: the counter may wrap to 0 one day.
  firstTickDone_ = true;
  return true;
}

bool PollCycle::FullTick() {
  if (resume_ != Resume::kAwait) {
    ShowPortEvent(keeper_.BeforeTick(clock_));
    // As BeforeTick found it: an open that ends after its look is told at the next timer
    // event, with the tick that goes on then.
    resume_ = keeper_.OpenUnderWay() ? Resume::kOpen : Resume::kNothing;
    if (resume_ != Resume::kNothing) return false;
    ShowCounters();
  }
  const Exchange* exchange = AwaitReply(kAwaitSlice);
  resume_ = exchange == nullptr ? Resume::kAwait : Resume::kNothing;
  if (exchange == nullptr) return false;
  ReadWants();
  SendOne();
  // Shown once the request is on its way: the memo's text layout alone takes longer than
  // the drive's turnaround, and at a short interval the next reply waits for the request.
  ShowReply(*exchange);
  ReleasePulses();
  // Last, so that its look at the clock comes after the request is on its way.
  WatchLink();
  ShowPortEvent(keeper_.AfterTick(clock_));
  ++state_.tickCounter;
  return true;
}

bool PollCycle::SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value) {
  return SendTo(state_.driveAddress, state_.parameterNumber, kind, number, value);
}

bool PollCycle::SendTo(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                       std::int32_t number, std::uint32_t value) {
  sent_ = BuildRequest(address, parameter, kind, number, value);
  report_.sent = sent_.Bytes();
  report_.rzaNumbering = state_.rzaNumbering;
  report_.separator = options_.decimalSeparator;
  // A port that never opened takes everything, as it always did; a lost one keeps the
  // changes for when it is back.
  const bool handedOver =
      link_.Send(sent_) || (!link_.IsOpen() && !link_.Lost() && !keeper_.Lost());
  report_.notSent = !handedOver;
  const bool selected = address == state_.driveAddress && parameter == state_.parameterNumber;
  asked_ = Asked{address, parameter, selected, wants_.Type()};
  // Logged whether or not the write succeeded; after it, so that the frame goes out first.
  display_->LogSent(sent_.Bytes());
  return handedOver;
}

bool PollCycle::PortNeverOpened() const {
  return !link_.IsOpen() && !keeper_.Lost() && link_.LastFailure().has_value();
}

void PollCycle::StopStartedDrives() {
  started_.QueueStops(SelectedAddress());
}

bool PollCycle::SendQueuedStop() {
  const std::optional<StopFrame> frame = started_.NextStop();
  if (!frame) return false;
  // Under the selected parameter; its answer goes to the watch list like any other drive's.
  if (SendTo(frame->address, state_.parameterNumber, kDigitalCommand,
             CommandNumber(frame->box, state_.rzaNumbering), frame->on ? 1u : 0u)) {
    started_.StopSent();
  }
  return true;
}

void PollCycle::SendWatched(const WatchEntry& entry) {
  SendTo(entry.address, entry.parameter, kDigitalCommand, 0, 0);
  // Its reply is read under the entry's type, unless it is the selected value too.
  asked_->type = entry.type;
}

void PollCycle::ReceiveReply() {
  ShowReply(*AwaitReply(microseconds::max()));
}

const Exchange* PollCycle::AwaitReply(microseconds slice) {
  // Judged by the address the request it answers went to: the selected drive's or, in a
  // watched value's turn, that drive's.
  answering_ = asked_;
  report_.driveAddress = answering_ ? answering_->address : state_.driveAddress;
  report_.parameter = answering_ ? answering_->parameter : state_.parameterNumber;
  report_.selected = !answering_ || answering_->selected;
  return link_.AwaitFor(report_.driveAddress, slice);
}

void PollCycle::ShowReply(const Exchange& exchange) {
  // What the tick read, and what became of it; a late answer the request cut off included.
  if (!exchange.read.empty() || exchange.late > 0) {
    report_.read = exchange.read;
    report_.check = exchange.check;
  }
  report_.late = exchange.late;
  display_->ShowReadCount(exchange.read.size());
  if (link_.LateAnswers() != lateShown_) {
    lateShown_ = link_.LateAnswers();
    display_->ShowLateNote(LateAnswersNote(lateShown_));
  }
  if (!exchange.accepted) {
    // Unanswered, or never out on a lost or stalled line: either way the row has no news.
    if (answering_) {
      watchList_.Heard(answering_->address, answering_->parameter, std::nullopt, clock_());
    }
    return;
  }

  // Only bytes that followed one another on the line, never what an earlier reply left.
  const std::span<const std::uint8_t, kReplyLength> frame = exchange.frame;
  report_.frame = frame;
  display_->LogReceived(frame.first<kReplyLoggedLength>());
  // The drive type selected now decides the parameter table of the selected value; a watched
  // value is read under its own.
  report_.driveTypeIndex =
      report_.selected ? wants_.DriveTypeIndex() : DriveTypeIndex(answering_->type);
  report_.reply = DecodeReply(frame);
  replyText_ = ReplyText(*report_.reply, DriveTypeOfIndex(report_.driveTypeIndex),
                         options_.decimalSeparator);
  report_.replyText = replyText_;
  if (report_.selected) display_->ShowReply(replyText_);
  ++state_.replyCounter;
  watchList_.Heard(report_.driveAddress, report_.reply->parameter, report_.reply->value, clock_());
}

void PollCycle::WatchLink() {
  // The reply label's drive: the answers of watched drives do not keep it live.
  // Where no drive is selected, any watched drive's answer says the line works.
  const bool counts = report_.selected || options_.watchedOnly;
  report_.link = watch_.Tick(report_.reply.has_value() && counts, clock_());
  // The caption stays: the last value read, but plainly not a live one.
  if (report_.link) display_->GreyReply(watch_.Silent());
}

void PollCycle::ShowPortEvent(const std::optional<PortEvent>& event) {
  if (!event) return;
  report_.portEvents.push_back(*event);
  switch (event->kind) {
    case PortEvent::Kind::kChosen:
      display_->ShowPort(event->port);
      display_->GreyReply(watch_.Silent());
      break;
    case PortEvent::Kind::kLost:
      display_->ShowPort(kPortLostPanelText);
      display_->GreyReply(true);
      break;
    case PortEvent::Kind::kBack:
      display_->ShowPort(event->port);
      display_->GreyReply(watch_.Silent());
      KeepSentStates();
      display_->LogReceivedNote(PortBackLogLine(event->gap, options_.decimalSeparator));
      break;
  }
  ShowPortToolTip();
}

void PollCycle::ShowPortToolTip() {
  display_->ShowPortTip(
      PortToolTip(keeper_.Name(), link_.LastFailure(), keeper_.Lost(), keeper_.LostCause()));
}

void PollCycle::KeepSentStates() {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const int box = kCommandCatalogue[i].box;
    // A stop the operator asked for meanwhile is no start: it still goes out.
    if (wants_.Command(box) && commands_[i].previous == 0 && !StopsTheMotor(box)) {
      wants_.SetCommand(box, false);
    }
  }
}

void PollCycle::ShowCounters() {
  display_->ShowCounters(state_);
}

void PollCycle::ReadWants() {
  state_.driveAddress = SelectedAddress();
  state_.parameterNumber = wants_.Parameter();
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    commands_[i].current = wants_.Command(kCommandCatalogue[i].box) ? 1 : 0;
  }
  impulseMode_ = wants_.Command(kImpulseBox) ? 1 : 0;
  kind_ = wants_.SetpointKind();
  position_ = wants_.SetpointPosition();
}

void PollCycle::SendOne() {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    CommandState& command = commands_[i];
    if (command.current == command.previous) continue;
    const CommandEntry& entry = kCommandCatalogue[i];
    // A change the line did not take stays pending, and goes out with the next tick that can.
    if (!SendRequest(kDigitalCommand, CommandNumber(entry.box, state_.rzaNumbering),
                     static_cast<std::uint32_t>(command.current))) {
      return;
    }
    command.previous = command.current;
    started_.Sent(state_.driveAddress, entry.box, command.current != 0);
    // Armed on every sent change, off as well as on.
    if (entry.pulseLength > 0) command.countdown = entry.pulseLength;
    return;
  }
  if (position_ != lastSentPosition_ || kind_ != lastSentKind_) {
    const Setpoint setpoint = MakeSetpoint(kind_, position_, options_.decimalSeparator);
    display_->ShowSetpoint(setpoint.label);
    // A negative value goes out in two's complement.
    if (!SendRequest(kAnalogSetpoint, setpoint.number,
                     static_cast<std::uint32_t>(setpoint.value))) {
      return;
    }
    lastSentPosition_ = position_;
    lastSentKind_ = kind_;
    return;
  }
  // An idle slot: a drive that is to be stopped first, then the selected value's turn, or a
  // watched value's.
  if (SendQueuedStop()) return;
  if (options_.watchedOnly) {
    // With nothing to watch nothing is sent: nobody asked for any drive.
    if (const std::optional<WatchEntry> watched = watchList_.NextEntry()) SendWatched(*watched);
    return;
  }
  if (const std::optional<WatchEntry> watched = watchList_.NextIdle()) {
    SendWatched(*watched);
    return;
  }
  SendRequest(kDigitalCommand, 0, 0);
}

void PollCycle::ReleasePulses() {
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const CommandEntry& entry = kCommandCatalogue[i];
    CommandState& command = commands_[i];
    if (entry.pulseLength == 0) continue;
    if (entry.impulseGated && impulseMode_ == 0) continue;
    if (command.countdown == 0) continue;
    if (--command.countdown == 0) wants_.SetCommand(entry.box, false);
  }
}

}  // namespace vfd
