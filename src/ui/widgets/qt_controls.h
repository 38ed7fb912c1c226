#pragma once
// The control interfaces bound to Qt widgets. Each binding keeps the event semantics
// documented in controls.h on the real widget; it does not own the widget.

#include <QFont>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <vector>

#include "services/core_loop/qt_timer.h"
#include "services/core_loop/scoped_connection.h"
#include "ui/widgets/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace vfd {

// A memo's lines are its text blocks. A trailing empty block is no line of its own (it
// is what the last line break leaves), so an empty memo has none.
class QtLines final : public Lines {
 public:
  // Limits the memo to its newest maxLines lines.
  QtLines(QPlainTextEdit& memo, int maxLines);
  int Count() const override;
  std::string Strings(int index) const override;
  // Appends the line and moves the caret behind it, which scrolls it into view.
  void Add(const std::string& line) override;

 private:
  QPlainTextEdit& memo_;
};

class QtCheckBox final : public CheckBox {
 public:
  explicit QtCheckBox(QCheckBox& box);

  bool Checked() const override;
  void SetChecked(bool checked) override;
  void SetVisible(bool visible) override;
  // Fires on every change of the checked state (QCheckBox::toggled), by user or program.
  void SetOnClick(Event handler) override { onClick_ = std::move(handler); }

 private:
  QCheckBox& box_;
  Event onClick_;
  ScopedConnection toggled_;
};

// An editable drop-down. Prepares the box: typed text is never inserted as an item and
// never completed to one.
class QtComboBox final : public ComboBox {
 public:
  explicit QtComboBox(QComboBox& box);

  void ClearItems() override;
  void AddItem(const std::string& text) override;
  // Follows the text shown: the selected item while the text is still its text, else the
  // first item equal to the text, else -1 (QComboBox keeps its index while one types).
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  // Fires when the user picks an item (list, arrow keys, wheel) or types; never for the
  // program's SetItemIndex or ClearItems.
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }
  // Told once a change of ItemIndex is done: the box's own signals while it is cleared, filled
  // or set pass unheard.
  void SetOnIndexChange(Event handler) override;

 private:
  // Fires the index change when ItemIndex is not what was last told.
  void TellIndex();

  QComboBox& box_;
  Event onChange_;
  Event onIndexChange_;
  int toldIndex_ = -1;
  bool quiet_ = false;
  ScopedConnection activated_;
  ScopedConnection edited_;
  ScopedConnection indexChanged_;
  ScopedConnection textChanged_;
};

class QtEdit final : public Edit {
 public:
  explicit QtEdit(QLineEdit& edit);

  std::string Text() const override;
  void SetText(const std::string& text) override;
  // Fires on every change of the text (QLineEdit::textChanged), by user or program.
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }

 private:
  QLineEdit& edit_;
  Event onChange_;
  ScopedConnection changed_;
};

// A caption wider than the label is drawn whole in its face made just small enough to
// fit, never clipped at its ends (a clipped fault text can read as another message); a
// caption that fits keeps the label's own face.
class QtLabel final : public Label {
 public:
  explicit QtLabel(QLabel& label);
  void SetCaption(const std::string& caption) override;
  // Its text takes the palette's disabled text colour, the label staying enabled (it keeps
  // taking the mouse).
  void SetGreyed(bool greyed) override;

 private:
  QLabel& label_;
  QFont face_;
  QPalette palette_;
};

// A status bar whose panels are labels, left to right, each keeping its width. A text too
// long for its panel (a device path) is shortened in the middle and shown whole as the
// panel's tool tip.
class QtStatusBar final : public StatusBar {
 public:
  explicit QtStatusBar(std::vector<QLabel*> panels)
      : panels_(std::move(panels)), help_(panels_.size()), notes_(panels_.size()) {}
  // A panel that does not exist ignores writes. A text too long for its panel is cut in the
  // middle, and shown whole in the tool tip, after the panel's note.
  void SetPanelText(int panel, const std::string& text) override;
  void SetPanelToolTip(int panel, const std::string& text) override;
  // What the panel counts, always first in its tool tip, before the note and the whole text.
  void SetPanelHelp(int panel, const std::string& text);

 private:
  void ShowToolTip(std::size_t panel);

  std::vector<QLabel*> panels_;
  std::vector<QString> help_;
  std::vector<QString> notes_;
};

class QtTrackBar final : public TrackBar {
 public:
  explicit QtTrackBar(QSlider& slider);
  int Position() const override;
  void SetPosition(int position) override;
  // Fires on every change of the value (QSlider::valueChanged), by user or program.
  void SetOnChange(Event handler) override { onChange_ = std::move(handler); }

 private:
  QSlider& slider_;
  Event onChange_;
  ScopedConnection changed_;
};

}  // namespace vfd
