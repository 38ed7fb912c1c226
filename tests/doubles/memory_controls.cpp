/*
 * Implements the in-memory controls. Reads by index return an empty string when the index is out
 * of range, and writes out of range are ignored. Setters raise the control's event only when the
 * stored value really changes. The combo box's ClearItems, SetItemIndex and UserType note the old
 * index before changing it and pass it to Moved, so the index-change event fires only on a real
 * move; UserSelect and UserType then also raise the change event.
 */
#include "doubles/memory_controls.h"

#include <algorithm>

namespace vfd {

std::string MemoryLines::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  return lines_[static_cast<std::size_t>(index)];
}

void MemoryLines::Add(const std::string& line) {
  lines_.push_back(line);
  if (Count() > maxLines_) lines_.pop_front();
}

void MemoryLines::UserEdit(int index, const std::string& text) {
  if (index >= 0 && index < Count()) lines_[static_cast<std::size_t>(index)] = text;
}

void MemoryCheckBox::SetChecked(bool checked) {
  // Setting the current value raises no click event, so UserClick, which always toggles, always
  // raises one.
  if (checked == checked_) return;
  checked_ = checked;
  Raise(onClick_);
}

void MemoryComboBox::Moved(int from) {
  if (index_ != from) Raise(onIndexChange_);
}

void MemoryComboBox::ClearItems() {
  const int from = index_;
  items_.clear();
  index_ = -1;
  Moved(from);
}

std::string MemoryComboBox::Item(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  return items_[static_cast<std::size_t>(index)];
}

void MemoryComboBox::SetItemIndex(int index) {
  const int from = index_;
  if (index < 0 || index >= ItemCount()) {
    // An index out of range deselects but leaves text_ as it was: after selecting "B",
    // SetItemIndex(-1) still reads "B".
    index_ = -1;
  } else {
    index_ = index;
    text_ = items_[static_cast<std::size_t>(index)];
  }
  Moved(from);
}

void MemoryComboBox::UserSelect(int index) {
  SetItemIndex(index);
  // The change event is raised even when the index did not move, and after any index-change event.
  Raise(onChange_);
}

void MemoryComboBox::UserType(const std::string& text) {
  const int from = index_;
  text_ = text;
  auto it = std::find(items_.begin(), items_.end(), text);
  // Only an exact match counts, and with duplicate items the first one wins.
  index_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  Moved(from);
  Raise(onChange_);
}

void MemoryEdit::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Raise(onChange_);
}

std::string MemoryStatusBar::PanelText(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return {};
  return panels_[static_cast<std::size_t>(panel)];
}

void MemoryStatusBar::SetPanelText(int panel, const std::string& text) {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  panels_[static_cast<std::size_t>(panel)] = text;
}

std::string MemoryStatusBar::PanelToolTip(int panel) const {
  if (panel < 0 || panel >= static_cast<int>(toolTips_.size())) return {};
  return toolTips_[static_cast<std::size_t>(panel)];
}

void MemoryStatusBar::SetPanelToolTip(int panel, const std::string& text) {
  if (panel < 0 || panel >= static_cast<int>(toolTips_.size())) return;
  toolTips_[static_cast<std::size_t>(panel)] = text;
}

void MemoryTrackBar::SetPosition(int position) {
  const int from = position_;
  // Out-of-range positions are stored at the nearest bound: on 0..10, SetPosition(15) stores 10
  // and raises nothing if it was already 10.
  position_ = std::clamp(position, min_, max_);
  if (position_ != from) Raise(onChange_);
}

void MemoryTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Raise(onIntervalChange_);
}

void MemoryTimer::Fire() {
  Raise(onTimer_);
}

}  // namespace vfd
