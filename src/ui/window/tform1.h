#pragma once
// The main window: the controls at their places with their starting values, bound to the
// panel logic (MainForm), which handles their events.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/serial/ser_io.h"
#include "ui/form/form_controls.h"
#include "ui/form/main_form.h"
#include "ui/widgets/qt_controls.h"
#include "ui/window/port_menu.h"

class QAction;
class QGroupBox;  // the other widgets are declared with their bindings

namespace vfd {

// Where a window of this size goes: centred on the screen, but never with its top or left
// edge off it.
QPoint PlaceOnScreen(QSize window, QRect screen);

class TForm1 : public QWidget {
 public:
  // Builds the window, binds the logic to it (port name into status bar panel 0), then
  // runs the creation event FormCreate. The timer runs from here on. The port shows its
  // open-failure message through portMessage.
  TForm1(FormOptions options, PortMessageHook portMessage);
  // Runs the destruction event FormDestroy, which purges the port.
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  MainForm& Logic() { return *logic_; }
  // Stops the drives this run started and ends the program once the stop frames are out (at
  // most kExitStopLimit later; at once where nothing was started or the port never opened),
  // asking nothing: for a signal or the end of the session.
  void StopAndQuit();
  QCheckBox* CheckBoxN(int n) const { return checkBoxes_[static_cast<std::size_t>(n - 1)]; }

  // The controls, in the form's declaration order; owned by the window.
  QTimer* Timer1;
  QWidget* StatusBar1;
  QGroupBox* GroupBox1;
  QSlider* TrackBar1;
  QComboBox* ComboBox2;
  QLabel* Label1;
  QGroupBox* GroupBox2;
  QComboBox* ComboBox1;
  QLabel* Label2;
  QGroupBox* GroupBox3;
  QGroupBox* GroupBox4;
  QComboBox* ComboBox3;
  QComboBox* ComboBox4;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit1;
  QLabel* Label5;
  std::vector<QLabel*> statusPanels;
  QAction* StopAction;    // in GroupBox3's menu, on its key everywhere in the window
  PortMenu* PortChooser;  // on the port panel and its key; the choice is remembered
  QLabel* StateStrip;     // the selected drive's state, while its state word is watched

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void SetTabOrder();
  FormControls Bind();
  // Ends the message loop; the window then closes without a question.
  void Leave();
  // Ends the program once the frames that `frames` starts are out, at most kExitStopLimit on.
  void LeaveAfter(void (DriveStop::*frames)(std::function<void()>));

  enum class Closing { kOpen, kStopping, kLeaving };
  Closing closing_ = Closing::kOpen;

  std::array<QCheckBox*, kCheckBoxCount> checkBoxes_{};  // CheckBox35 is "Érvényes"
  SerialPort port_;
  // The bindings outlive the logic, which unbinds its events when it goes.
  std::unique_ptr<QtTimer> timer_;
  std::unique_ptr<QtStatusBar> statusBar_;
  std::unique_ptr<QtTrackBar> trackBar_;
  std::array<std::unique_ptr<QtComboBox>, 4> comboBoxes_;
  std::unique_ptr<QtLabel> label1_;
  std::unique_ptr<QtLabel> label2_;
  std::unique_ptr<QtLines> memo1_;
  std::unique_ptr<QtLines> memo2_;
  std::unique_ptr<QtEdit> edit1_;
  std::array<std::unique_ptr<QtCheckBox>, kCheckBoxCount> boxes_;
  std::unique_ptr<MainForm> logic_;
};

}  // namespace vfd
