/*
 * Builds the main window by hand: each control is created at a fixed place taken from the form
 * description, the tab order is chained, and the window is centred on the primary screen. Bind
 * then wraps the widgets in binding objects and hands them, with the port, to MainForm, which
 * handles their events. The constructor's order matters: the controls exist before Bind, and
 * logic_ exists before the stop action, port menu, setpoint input, tips and tick observer, which
 * all call into it. Closing runs through closing_, from open to stopping to leaving, so that stop
 * or off frames can go out before the event loop ends.
 */
#include "ui/window/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <string>

#include "engine/panel/command_catalogue.h"
#include "engine/panel/form_description.h"
#include "engine/panel/run_commands.h"
#include "engine/panel/status_help.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/address_mark.h"
#include "ui/window/close_question.h"
#include "ui/window/command_box_tips.h"
#include "ui/window/form_fonts.h"
#include "ui/window/memo_menu.h"
#include "ui/window/remembered_port.h"
#include "ui/window/scrolled_form.h"
#include "ui/window/setpoint_input.h"
#include "ui/window/silence_tip.h"
#include "ui/window/state_strip.h"
#include "ui/window/stop_action.h"
#include "ui/window/track_bar.h"
#include "ui/window/window_icon.h"

namespace vfd {

namespace {

// A control of the form: named as the form names it, at its place in its parent.
template <typename W>
W* PlaceControl(QWidget* parent, std::string_view name, const Place& rect) {
  // The parent owns the widget through Qt's parent-child tree, so nothing here deletes it; there
  // is no layout, and the Place is in the parent's own coordinates.
  auto* widget = new W(parent);
  widget->setObjectName(QtText(name));
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
  return widget;
}

QGroupBox* PlaceGroup(QWidget* parent, std::string_view name, const Place& rect,
                      std::string_view title) {
  auto* box = PlaceControl<QGroupBox>(parent, name, rect);
  box->setTitle(QtText(title));
  return box;
}

// Editable, so that Bind can show a caption as edit text while no item is selected.
QComboBox* PlaceComboBox(QWidget* parent, std::string_view name, const Place& rect, int rows) {
  auto* box = PlaceControl<QComboBox>(parent, name, rect);
  box->setEditable(true);
  box->setMaxVisibleItems(rows);
  return box;
}

QLabel* PlaceLabel(QWidget* parent, std::string_view name, const Place& rect,
                   std::string_view text) {
  auto* label = PlaceControl<QLabel>(parent, name, rect);
  label->setText(QtText(text));
  return label;
}

// Wraps at the widget's width, so only the vertical bar is ever needed; Tab moves focus instead of
// inserting a tab, so the chain built in SetTabOrder passes through both memos.
QPlainTextEdit* PlaceMemo(QWidget* parent, std::string_view name, const Place& rect) {
  auto* memo = PlaceControl<QPlainTextEdit>(parent, name, rect);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setTabChangesFocus(true);
  return memo;
}

// What a value label must show whole: digits and the decimal separators with their tails.
constexpr const char* kValueInk = "0123456789,.";

// The value face, made smaller only where a label is too low for its digits: a comma
// that lost its tail would read as a point.
QFont FittingValueFont(int height) {
  // Shrinks one pixel at a time until the tight ink of the digits and separators fits the label's
  // height; for example, a label 15 high whose ink measures 17 at size 16 tries 15, 14 and so on
  // until the ink is at most 15. The loop stops at size 1, and a font sized in points reports a
  // pixel size of -1, so it is left unchanged.
  QFont font = ValueFont();
  while (font.pixelSize() > 1 &&
         QFontMetrics(font).tightBoundingRect(kValueInk).height() > height) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

QLabel* PlaceValueLabel(QWidget* parent, std::string_view name, const Place& rect) {
  auto* label = PlaceControl<QLabel>(parent, name, rect);
  // Starts with kValueLabelCaption, centred, until the logic writes a value.
  label->setText(QtText(kValueLabelCaption));
  label->setFont(FittingValueFont(rect.height));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// Integer halves of the spare room, floored at zero. For example, an 800×600 window on a 1920×1040
// screen at (0,0) goes to (560,220); on a 1024×500 screen whose top is 30, y is max(-50,0)+30 =
// 30, so the title bar sits on the screen's top edge.
QPoint PlaceOnScreen(QSize window, QRect screen) {
  // On a screen smaller than the window the title bar stays on it, above all else.
  return {screen.left() + std::max((screen.width() - window.width()) / 2, 0),
          screen.top() + std::max((screen.height() - window.height()) / 2, 0)};
}

// port_ is built from the message hook first; MainForm receives it below, together with the
// bindings.
TForm1::TForm1(FormOptions options, PortMessageHook portMessage) : port_(std::move(portMessage)) {
  setObjectName("Form1");
  setWindowTitle(QtText(kFormCaption));
  setWindowIcon(WindowIcon());
  // Without a maximise button; the size is fixed just below.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(FormFont());
  BuildControls();
  // Runs after BuildControls, once every control and the status bar exist.
  ScrollWhereTooSmall(*this, *StatusBar1, QSize(kClientWidth, kClientHeight));
  SetTabOrder();
  // primaryScreen can return null when there is no screen; the window then stays wherever the
  // system puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(PlaceOnScreen(size(), screen->availableGeometry()));
  }
  // Every step below uses logic_, so it must be created here and not later.
  logic_ = std::make_unique<MainForm>(Bind(), port_, std::move(options));
  // The action belongs to GroupBox3, so its lambda, which captures this, cannot outlive the
  // window.
  StopAction = AddStopAction(*GroupBox3, [this] { logic_->Stop().Stop(); });
  // Panel 0 is the port panel; the name is remembered before the logic switches to it.
  PortChooser = new PortMenu(*statusPanels.front(), [this](std::string name) {
    RememberPort(name);
    logic_->ChoosePort(std::move(name));
  });
  // comboBoxes_[1] is the binding of ComboBox2, because Bind fills comboBoxes_ in the order
  // ComboBox1 to ComboBox4.
  AddSetpointInput(*this, *Label1, *TrackBar1, *comboBoxes_[1],
                   logic_->Cycle().Options().decimalSeparator);
  KeepCommandToolTips(
      *Timer1, [this](int box) { return CheckBoxN(box); },
      logic_->Cycle().Options().decimalSeparator);
  // Gives one help text to each status panel, by index.
  for (std::size_t i = 0; i < kStatusPanelHelp.size(); ++i) {
    statusBar_->SetPanelHelp(static_cast<int>(i), std::string(kStatusPanelHelp[i]));
  }
  ExplainSilence(*Label2, *logic_);
  MarkUnlistedAddress(*ComboBox3);
  // After each poll tick, the state strip is redrawn from the watched values of the drive address
  // currently chosen, aged against the present moment.
  logic_->AddTickObserver([this](const TickReport&) {
    ShowGlance(*StateStrip, GlanceAt(logic_->Watched(), logic_->State().driveAddress,
                                     std::chrono::steady_clock::now()));
  });
  // Started before FormCreate, with the interval already set in BuildControls.
  Timer1->start(kDefaultInterval);
  logic_->FormCreate();
}

TForm1::~TForm1() {
  // Runs while logic_ and the bindings are still alive. Members are then destroyed in reverse
  // order, logic_ first and then the bindings and port_, and the child widgets last, in QWidget's
  // destructor.
  logic_->FormDestroy();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The program ends once the stop frames are out, not before.
  if (closing_ == Closing::kStopping) {
    // While stop frames are going out, every close attempt is refused; Leave ends the program
    // instead.
    event->ignore();
    return;
  }
  // The question is asked only when this run commanded a drive to run.
  if (closing_ == Closing::kOpen && logic_->Stop().RunCommanded()) {
    const CloseChoice choice = AskOnClose(this);
    // A signal that came meanwhile has decided already.
    if (closing_ != Closing::kOpen || choice == CloseChoice::kCancel) {
      event->ignore();
      return;
    }
    // The close is refused for now, and StopAndQuit ends the program once the stop frames are out;
    // any other choice falls through and closes without stopping.
    if (choice == CloseChoice::kStopAndExit) {
      event->ignore();
      StopAndQuit();
      return;
    }
  } else if (closing_ == Closing::kOpen && logic_->Stop().OffPending()) {
    // A box unticked just before the close: its off goes out first.
    event->ignore();
    // LeaveAfter sets kStopping, so further close attempts are refused until Leave runs.
    LeaveAfter(&DriveStop::SendOffsForExit);
    return;
  }
  // Reached when nothing runs and no off is pending, when the user chose to exit without stopping,
  // or when already leaving; Leave returns at once if it has run before.
  QWidget::closeEvent(event);
  Leave();
}

void TForm1::StopAndQuit() {
  // A second request while stopping or leaving changes nothing.
  if (closing_ != Closing::kOpen) return;
  LeaveAfter(&DriveStop::StopForExit);
}

void TForm1::LeaveAfter(void (DriveStop::*frames)(std::function<void()>)) {
  // Set before the frames start, so a close attempt in the meantime is refused.
  closing_ = Closing::kStopping;
  (logic_->Stop().*frames)([this] { Leave(); });
  // The timer has the window as its context, so its functor is dropped if the window goes first.
  QTimer::singleShot(kExitStopLimit, this, [this] { Leave(); });
}

void TForm1::Leave() {
  // Makes Leave idempotent, as both the frame callback and the time limit may call it.
  if (closing_ == Closing::kLeaving) return;
  closing_ = Closing::kLeaving;
  // The program ends even while the open-failure message waits for OK: every event loop,
  // the message's own included, is told to finish.
  QCoreApplication::quit();
}

void TForm1::BuildControls() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // A precise timer keeps the poll interval close to its set value.
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(kDefaultInterval);

  GroupBox3 = PlaceGroup(this, "GroupBox3", kGroupBox3, kGroupBox3Title);
  // Box numbers start at 1: box n is named "CheckBox" followed by n and stored at
  // checkBoxes_[n-1], so CheckBoxN(35) reads checkBoxes_[34].
  const auto placeBox = [this](QWidget* parent, int n, const Place& place,
                               std::string_view caption) {
    auto* box = PlaceControl<QCheckBox>(parent, "CheckBox" + std::to_string(n), place);
    box->setText(QtText(caption));
    checkBoxes_[static_cast<std::size_t>(n - 1)] = box;
    return box;
  };
  // The command boxes come first, then the impulse box, both inside GroupBox3; the interval box is
  // placed on the window itself below.
  for (const CommandEntry& entry : kCommandCatalogue) {
    placeBox(GroupBox3, entry.box, CheckBoxPlace(entry.box), entry.caption);
  }
  placeBox(GroupBox3, kImpulseBox, CheckBoxPlace(kImpulseBox), kImpulseCaption);

  GroupBox4 = PlaceGroup(this, "GroupBox4", kGroupBox4, kGroupBox4Title);
  ComboBox3 = PlaceComboBox(GroupBox4, "ComboBox3", kComboBox3, kComboBox3Rows);
  // Item i-1 shows the address i, from 1 to kDriveAddressCount.
  for (int i = 1; i <= kDriveAddressCount; ++i) ComboBox3->addItem(QString::number(i));
  ComboBox4 = PlaceComboBox(GroupBox4, "ComboBox4", kComboBox4, kComboBox4Rows);
  for (auto item : kDriveTypeItems) ComboBox4->addItem(QtText(item));

  GroupBox1 = PlaceGroup(this, "GroupBox1", kGroupBox1, kGroupBox1Title);
  ComboBox2 = PlaceComboBox(GroupBox1, "ComboBox2", kComboBox2, kComboBox2Rows);
  for (auto item : kAnalogKindItems) ComboBox2->addItem(QtText(item));
  TrackBar1 = PlaceControl<TrackBarSlider>(GroupBox1, "TrackBar1", kTrackBar1);
  TrackBar1->setOrientation(Qt::Horizontal);
  TrackBar1->setRange(0, kTrackBarMax);
  TrackBar1->setValue(0);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(kTrackBarTick);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(kTrackBarPage);
  Label1 = PlaceValueLabel(GroupBox1, "Label1", kLabel1);

  GroupBox2 = PlaceGroup(this, "GroupBox2", kGroupBox2, kGroupBox2Title);
  ComboBox1 = PlaceComboBox(GroupBox2, "ComboBox1", kComboBox1, kComboBox1Rows);
  Label2 = PlaceValueLabel(GroupBox2, "Label2", kLabel2);

  Label5 = PlaceLabel(this, "Label5", kLabel5, kLabel5Caption);
  Edit1 = PlaceControl<QLineEdit>(this, "Edit1", kEdit1);
  Edit1->setText(QtText(kIntervalText));
  // Its starting tick is kIntervalAppliedAtStart.
  placeBox(this, kIntervalApplyBox, kCheckBox35, kIntervalApplyCaption)
      ->setChecked(kIntervalAppliedAtStart);
  Label3 = PlaceLabel(this, "Label3", kLabel3, kLabel3Caption);
  Label4 = PlaceLabel(this, "Label4", kLabel4, kLabel4Caption);
  Memo1 = PlaceMemo(this, "Memo1", kMemo1);
  Memo2 = PlaceMemo(this, "Memo2", kMemo2);
  AddMemoMenu(*Memo1);
  AddMemoMenu(*Memo2);

  StateStrip = PlaceStateStrip(this);

  StatusBar1 = PlaceControl<QWidget>(this, "StatusBar1", kStatusBar1);
  // Panels go from left to right; each takes its width from kStatusPanelWidths except the last,
  // which takes what remains, and kGap trims 2 pixels on the right and at the top. For example, a
  // bar 600 wide with widths 150 and 200 and three panels puts them at 0, 150 and 350, with widths
  // 148, 198 and 248.
  int left = 0;
  for (std::size_t i = 0; i < kStatusPanels.size(); ++i) {
    auto* panel = new QLabel(QtText(kStatusPanels[i]), StatusBar1);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    int width = kStatusPanelWidths[i];
    if (i + 1 == kStatusPanels.size()) width = kStatusBar1.width - left;
    constexpr int kGap = 2;
    panel->setGeometry(left, kGap, width - kGap, kStatusBar1.height - kGap);
    left += width;
    statusPanels.push_back(panel);
  }
}

void TForm1::SetTabOrder() {
  // Within each parent by the form's tab order; the parents in theirs: GroupBox1,
  // GroupBox2, GroupBox3, GroupBox4, Memo1, Memo2, CheckBox35, Edit1.
  std::vector<QWidget*> chain{TrackBar1, ComboBox2, ComboBox1};
  // Command boxes 1 to kCommandCount, then the impulse box, as in GroupBox3.
  for (int n = 1; n <= kCommandCount; ++n) chain.push_back(CheckBoxN(n));
  chain.push_back(CheckBoxN(kImpulseBox));
  for (QWidget* widget :
       {static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(ComboBox4),
        static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2),
        static_cast<QWidget*>(CheckBoxN(kIntervalApplyBox)), static_cast<QWidget*>(Edit1)}) {
    chain.push_back(widget);
  }
  // Each setTabOrder call puts the second widget right after the first, so consecutive pairs build
  // one chain.
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

FormControls TForm1::Bind() {
  // The bindings are owned here, while FormControls holds only references to them, so they must
  // stay alive as long as logic_.
  timer_ = std::make_unique<QtTimer>(*Timer1);
  statusBar_ = std::make_unique<QtStatusBar>(statusPanels);
  trackBar_ = std::make_unique<QtTrackBar>(*TrackBar1);
  QComboBox* const combos[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
  for (std::size_t i = 0; i < comboBoxes_.size(); ++i) {
    // comboBoxes_[i] wraps ComboBox(i+1).
    comboBoxes_[i] = std::make_unique<QtComboBox>(*combos[i]);
  }
  // Starting selections: none but the drive type, whose item shows its text.
  comboBoxes_[0]->SetItemIndex(-1);
  ComboBox1->setEditText(QtText(kComboBox1Text));
  comboBoxes_[1]->SetItemIndex(-1);
  ComboBox2->setEditText(QtText(kComboBox2Text));
  comboBoxes_[2]->SetItemIndex(-1);
  ComboBox3->setEditText(QtText(kComboBox3Text));
  comboBoxes_[3]->SetItemIndex(kDefaultDriveType);
  label1_ = std::make_unique<QtLabel>(*Label1);
  label2_ = std::make_unique<QtLabel>(*Label2);
  // Each memo binding keeps at most kMemoMaxLines lines.
  memo1_ = std::make_unique<QtLines>(*Memo1, kMemoMaxLines);
  memo2_ = std::make_unique<QtLines>(*Memo2, kMemoMaxLines);
  edit1_ = std::make_unique<QtEdit>(*Edit1);
  // Raw pointers to the bindings, with box n at index n-1, for FormControls to hold.
  std::array<CheckBox*, kCheckBoxCount> boxes{};
  for (int n = 1; n <= kCheckBoxCount; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    boxes_[i] = std::make_unique<QtCheckBox>(*checkBoxes_[i]);
    boxes[i] = boxes_[i].get();
  }
  // FormControls is built by position, so this order must match its declaration.
  return FormControls{
      *timer_,         *statusBar_,     *trackBar_, *comboBoxes_[0], *comboBoxes_[1],
      *comboBoxes_[2], *comboBoxes_[3], *label1_,   *label2_,        *memo1_,
      *memo2_,         *edit1_,         boxes};
}

}  // namespace vfd
