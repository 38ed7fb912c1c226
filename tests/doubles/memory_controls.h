#pragma once
// Test doubles: plain in-memory controls with the toolkit's event semantics. They let the
// panel logic run headless; the User* operations play the part of the operator, and the
// reading operations the logic never calls let a test see what it did.

#include <deque>
#include <string>
#include <vector>

#include "ui/widgets/controls.h"

namespace vfd {

class MemoryLines final : public Lines {
 public:
  explicit MemoryLines(int maxLines) : maxLines_(maxLines) {}
  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Strings(int index) const override;
  void Add(const std::string& line) override;
  // The operator typing over a line of the memo.
  void UserEdit(int index, const std::string& text);
  std::vector<std::string> All() const { return {lines_.begin(), lines_.end()}; }

 private:
  int maxLines_;
  std::deque<std::string> lines_;
};

class MemoryCheckBox final : public CheckBox {
 public:
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetOnClick(Event handler) override { onClick_ = std::move(handler); }
  void UserClick() { SetChecked(!checked_); }

 private:
  bool checked_ = false;
  bool visible_ = true;
  Event onClick_;
};

class MemoryComboBox final : public ComboBox {
 public:
  explicit MemoryComboBox(std::string text = {}) : text_(std::move(text)) {}
  void ClearItems() override;
  void AddItem(const std::string& text) override { items_.push_back(text); }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  std::string Item(int index) const;
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  std::string Text() const { return text_; }
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }
  void SetOnIndexChange(Event handler) override { onIndexChange_ = std::move(handler); }
  // The operator picking an item from the list: selects it and fires the change event.
  void UserSelect(int index);
  // The operator typing into the edit field: the index follows the first item equal to
  // the text, -1 when none matches; fires the change event.
  void UserType(const std::string& text);

 private:
  std::vector<std::string> items_;
  int index_ = -1;
  std::string text_;
  Event onChange_;
  Event onIndexChange_;
  // Fires the index change when the index is not what it was.
  void Moved(int from);
};

class MemoryEdit final : public Edit {
 public:
  explicit MemoryEdit(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override;
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }
  void UserType(const std::string& text) { SetText(text); }

 private:
  std::string text_;
  Event onChange_;
  Event onIndexChange_;
  // Fires the index change when the index is not what it was.
  void Moved(int from);
};

class MemoryLabel final : public Label {
 public:
  explicit MemoryLabel(std::string caption = {}) : caption_(std::move(caption)) {}
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  bool Greyed() const { return greyed_; }
  void SetGreyed(bool greyed) override { greyed_ = greyed; }

 private:
  std::string caption_;
  bool greyed_ = false;
};

class MemoryStatusBar final : public StatusBar {
 public:
  explicit MemoryStatusBar(std::vector<std::string> panels) : panels_(std::move(panels)) {}
  // A panel that does not exist reads as empty and ignores writes.
  std::string PanelText(int panel) const;
  void SetPanelText(int panel, const std::string& text) override;
  std::string PanelToolTip(int panel) const;
  void SetPanelToolTip(int panel, const std::string& text) override;

 private:
  std::vector<std::string> panels_;
  std::vector<std::string> toolTips_ = std::vector<std::string>(panels_.size());
};

class MemoryTrackBar final : public TrackBar {
 public:
  MemoryTrackBar(int min, int max) : min_(min), max_(max) {}
  int Position() const override { return position_; }
  void SetPosition(int position) override;
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }

 private:
  int min_;
  int max_;
  int position_ = 0;
  Event onChange_;
};

class MemoryTimer final : public Timer {
 public:
  explicit MemoryTimer(int interval) : interval_(interval) {}
  int Interval() const override { return interval_; }
  void SetInterval(int milliseconds) override;
  void SetOnTimer(Event handler) override { onTimer_ = std::move(handler); }
  void SetOnIntervalChange(Event handler) override { onIntervalChange_ = std::move(handler); }
  // One expiry of the timer.
  void Fire();

 private:
  int interval_;
  Event onTimer_;
  Event onIntervalChange_;
};

}  // namespace vfd
