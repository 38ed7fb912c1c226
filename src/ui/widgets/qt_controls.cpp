/*
 * Binds the toolkit-free control interfaces to Qt widgets by forwarding each call to the
 * referenced widget and turning its Qt signals into the interface's events through
 * ScopedConnection members. QtLines treats the memo's text blocks as lines and leaves out the
 * trailing empty block. QtComboBox routes all four of the box's signals through TellIndex, which
 * compares ItemIndex with the last told index and stays silent while the program clears, fills or
 * sets the box, so each change is told once, after it is done. QtLabel shrinks a remembered face
 * until the caption fits, and QtStatusBar elides panel text in the middle and rebuilds the tool
 * tip from help, note and whole text.
 */
#include "ui/widgets/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

// QString::toStdString yields UTF-8, the encoding the control interfaces use.
std::string FromQt(const QString& text) {
  return text.toStdString();
}

}  // namespace

// With maxLines 100 the document keeps 101 blocks: 100 lines plus the empty block after the last
// break, so Count stays at 100.
QtLines::QtLines(QPlainTextEdit& memo, int maxLines) : memo_(memo) {
  // One block more: the empty one the last line break leaves.
  memo_.setMaximumBlockCount(maxLines + 1);
}

int QtLines::Count() const {
  const QTextDocument& document = *memo_.document();
  const int blocks = document.blockCount();
  // An empty memo has one empty block, so 1 - 1 = 0. The text "a\nb\n" has blocks "a", "b" and "",
  // so the count is 2.
  return document.lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

std::string QtLines::Strings(int index) const {
  // Out-of-range indexes, including the trailing empty block's, give an empty string.
  if (index < 0 || index >= Count()) return {};
  return FromQt(memo_.document()->findBlockByNumber(index).text());
}

void QtLines::Add(const std::string& line) {
  QTextCursor cursor(memo_.document());
  cursor.movePosition(QTextCursor::End);
  // The last block is empty when the text is empty or ends with a line break: fill it.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock();
  cursor.insertText(QtText(line));
  // The closing break leaves a new empty last block, which Count discounts and the next Add fills.
  cursor.insertBlock();
  // Putting the caret at the end and asking for it to be visible scrolls the new line into view.
  memo_.setTextCursor(cursor);
  memo_.ensureCursorVisible();
}

QtCheckBox::QtCheckBox(QCheckBox& box) : box_(box) {
  // toggled fires on every change of the checked state, from the mouse or from setChecked, and
  // only on a change.
  toggled_ = QObject::connect(&box_, &QCheckBox::toggled, [this] { Raise(onClick_); });
}

bool QtCheckBox::Checked() const {
  return box_.isChecked();
}

void QtCheckBox::SetChecked(bool checked) {
  box_.setChecked(checked);
}

void QtCheckBox::SetVisible(bool visible) {
  box_.setVisible(visible);
}

QtComboBox::QtComboBox(QComboBox& box) : box_(box) {
  // Typed text may match no item, and NoInsert together with no completer keep it that way, so
  // typing can bring ItemIndex to -1.
  box_.setEditable(true);
  box_.setInsertPolicy(QComboBox::NoInsert);
  box_.setCompleter(nullptr);
  // The index change is told before the user's change: what follows the box has followed it
  // by the time the user's handler runs, whichever of the box's signals comes first.
  const auto userChange = [this] {
    TellIndex();
    Raise(onChange_);
  };
  // activated fires only for user picks and textEdited only for typing, never for setCurrentIndex
  // or setEditText, so onChange_ stays user-only.
  activated_ = QObject::connect(&box_, &QComboBox::activated, userChange);
  edited_ = QObject::connect(box_.lineEdit(), &QLineEdit::textEdited, userChange);
  // These two also fire for program changes, and one change can raise both; TellIndex checks them
  // against toldIndex_, so the change is told at most once.
  indexChanged_ = QObject::connect(&box_, &QComboBox::currentIndexChanged, [this] { TellIndex(); });
  textChanged_ = QObject::connect(&box_, &QComboBox::editTextChanged, [this] { TellIndex(); });
}

void QtComboBox::SetOnIndexChange(Event handler) {
  onIndexChange_ = std::move(handler);
  // Seeding toldIndex_ with the current index keeps the new handler from being told the state the
  // box already had.
  toldIndex_ = ItemIndex();
}

void QtComboBox::TellIndex() {
  // While quiet_ is set the box is in the middle of a change, so its signals are dropped; the
  // caller calls TellIndex itself once the change is done.
  if (quiet_) return;
  const int index = ItemIndex();
  if (index == toldIndex_) return;
  toldIndex_ = index;
  Raise(onIndexChange_);
}

void QtComboBox::ClearItems() {
  quiet_ = true;
  // Signals emitted while clearing are swallowed; the TellIndex after it reports -1 once, if an
  // item had been selected.
  box_.clear();
  quiet_ = false;
  TellIndex();
}

void QtComboBox::AddItem(const std::string& text) {
  // QComboBox selects the first item added to an empty list by itself; a drop-down here
  // selects only what the user or the program selects.
  const bool wasEmpty = box_.count() == 0;
  const QString shown = box_.currentText();
  quiet_ = true;
  box_.addItem(QtText(text));
  // Example: with "3" typed into an empty box, adding "1" would select "1" and show it; resetting
  // to -1 and restoring "3" keeps the typed text with index -1, or 0 if the added item was "3"
  // itself.
  if (wasEmpty) {
    box_.setCurrentIndex(-1);
    box_.setEditText(shown);
  }
  quiet_ = false;
  TellIndex();
}

int QtComboBox::ItemIndex() const {
  const QString text = box_.currentText();
  const int current = box_.currentIndex();
  // Example: with items "1" and "2", "1" selected and "2" typed, currentIndex stays 0 but its text
  // differs, so findText gives 1.
  if (current >= 0 && box_.itemText(current) == text) return current;
  return box_.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void QtComboBox::SetItemIndex(int index) {
  // An out-of-range index becomes -1 and clears the selection.
  if (index < 0 || index >= box_.count()) index = -1;
  // Also replaces typed text when the index stays the same.
  quiet_ = true;
  box_.setCurrentIndex(index);
  quiet_ = false;
  TellIndex();
}

QtEdit::QtEdit(QLineEdit& edit) : edit_(edit) {
  // textChanged fires for user edits and for setText alike.
  changed_ = QObject::connect(&edit_, &QLineEdit::textChanged, [this] { Raise(onChange_); });
}

std::string QtEdit::Text() const {
  return FromQt(edit_.text());
}

void QtEdit::SetText(const std::string& text) {
  edit_.setText(QtText(text));
}

// The font and palette the label has when bound are the base that SetCaption and SetGreyed start
// from each time, so shrinking and greying never build on each other.
QtLabel::QtLabel(QLabel& label) : label_(label), face_(label.font()), palette_(label.palette()) {}

void QtLabel::SetCaption(const std::string& caption) {
  const QString text = QtText(caption);
  // The width to fit excludes the margin on both sides; a negative margin counts as 0.
  const int room = label_.contentsRect().width() - 2 * std::max(label_.margin(), 0);
  QFont font = face_;
  // Steps down one pixel at a time and stops at 1 px even if the caption still does not fit; a
  // face sized in points has pixelSize -1, so it is used unchanged.
  while (font.pixelSize() > 1 && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  if (font != label_.font()) label_.setFont(font);
  label_.setText(text);
}

void QtLabel::SetGreyed(bool greyed) {
  // Starting from the remembered palette means ungreying restores the original colour; greying
  // copies the disabled WindowText colour into every colour group.
  QPalette palette = palette_;
  if (greyed) {
    palette.setColor(QPalette::WindowText,
                     palette_.color(QPalette::Disabled, QPalette::WindowText));
  }
  label_.setPalette(palette);
}

void QtStatusBar::SetPanelText(int panel, const std::string& text) {
  // A panel that does not exist is ignored, as it is by SetPanelToolTip and SetPanelHelp.
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  QLabel& label = *panels_[static_cast<std::size_t>(panel)];
  const QString whole = QtText(text);
  const int room = label.contentsRect().width() - 2 * std::max(label.indent(), 0);
  // ElideMiddle keeps both the start and the end of the text within the contents width less the
  // indent on both sides.
  const QString shown = label.fontMetrics().elidedText(whole, Qt::ElideMiddle, room);
  label.setText(shown);
  // The whole text is stored on the label only when elision cut it; an empty value tells
  // ShowToolTip there is nothing to add.
  label.setProperty("wholeText", shown == whole ? QString() : whole);
  ShowToolTip(static_cast<std::size_t>(panel));
}

void QtStatusBar::SetPanelToolTip(int panel, const std::string& text) {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  notes_[static_cast<std::size_t>(panel)] = QtText(text);
  ShowToolTip(static_cast<std::size_t>(panel));
}

void QtStatusBar::SetPanelHelp(int panel, const std::string& text) {
  if (panel < 0 || panel >= static_cast<int>(panels_.size())) return;
  help_[static_cast<std::size_t>(panel)] = QtText(text);
  ShowToolTip(static_cast<std::size_t>(panel));
}

// Each of the three setters calls this, so the tip is rebuilt from current state: help, note and
// whole text, empty parts skipped, one per line; with all empty the tool tip is cleared.
void QtStatusBar::ShowToolTip(std::size_t panel) {
  QLabel& label = *panels_[panel];
  QStringList parts;
  if (!help_[panel].isEmpty()) parts << help_[panel];
  if (!notes_[panel].isEmpty()) parts << notes_[panel];
  const QString whole = label.property("wholeText").toString();
  if (!whole.isEmpty()) parts << whole;
  label.setToolTip(parts.join(QStringLiteral("\n")));
}

QtTrackBar::QtTrackBar(QSlider& slider) : slider_(slider) {
  // valueChanged fires for user drags and setValue alike, and only on a real change.
  changed_ = QObject::connect(&slider_, &QSlider::valueChanged, [this] { Raise(onChange_); });
}

int QtTrackBar::Position() const {
  return slider_.value();
}

void QtTrackBar::SetPosition(int position) {
  // QSlider clamps to its range, so a value outside it moves the handle to the nearer end.
  slider_.setValue(position);
}

}  // namespace vfd
