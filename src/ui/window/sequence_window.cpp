/*
 * Shows a test sequence as a table and drives its run through a SequenceRunner bound to the form's
 * panel engine. Loading a file fills the table. Start builds the report header from the operator,
 * the serial and the selected drive, then starts the runner. The runner reports each step through
 * OnStep and the end through OnEnd, and every poll tick of the form is passed to it. A timer
 * refreshes the elapsed time and the running row between steps. Buttons follow the runner's state:
 * load and start are off while it runs, and abort is on only then.
 */
#include "ui/window/sequence_window.h"

#include <QAction>
#include <QBrush>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "services/core_loop/qt_text.h"
#include "services/report/report_files.h"
#include "services/report/report_html.h"
#include "services/report/report_texts.h"
#include "ui/window/report_header.h"
#include "ui/window/row_table.h"
#include "ui/window/sequence_texts.h"
#include "ui/window/tform1.h"

namespace vfd {
namespace {

// Elapsed-time refresh period, four times a second.
constexpr int kElapsedMs = 250;
// Cell indices within a row, in the order of kSequenceColumns. Only kStep is named below; the
// other cells follow from the order of the list.
enum Column { kLine, kStep, kResult, kTook, kMeasured, kRemark };

QPushButton* Button(std::string_view text, QWidget* parent) {
  return new QPushButton(QtText(text), parent);
}

}  // namespace

// separator_ is declared before runner_, so it is already set when the runner is built. The runner
// therefore gets the stored separator, not the moved-from argument.
SequenceWindow::SequenceWindow(TForm1& form, std::string decimalSeparator)
    : QWidget(&form, Qt::Window),
      form_(form),
      separator_(std::move(decimalSeparator)),
      runner_(std::make_unique<SequenceRunner>(form.Logic().Engine(), separator_)) {
  setObjectName("SequenceWindow");
  setWindowTitle(QtText(kSequenceTitle));
  BuildControls();
  resize(720, 480);
  // The timer stays stopped until StartRun starts a run, and the end handler stops it.
  elapsed_ = new QTimer(this);
  elapsed_->setInterval(kElapsedMs);
  connect(elapsed_, &QTimer::timeout, this, &SequenceWindow::ShowStatus);
  runner_->OnStep([this](std::size_t row) { ShowRow(row); });
  // On the end of a run the controls return to idle: start is on again for a new run of the same
  // file, and the report can be saved.
  runner_->OnEnd([this] {
    elapsed_->stop();
    ShowStatus();
    start_->setEnabled(true);
    abort_->setEnabled(false);
    report_->setEnabled(true);
    load_->setEnabled(true);
  });
  // The runner sees every tick of the form's logic, whether or not this window is shown.
  form.Logic().AddTickObserver([this](const TickReport& report) { runner_->AfterTick(report); });
  // Clears the status line, since no file is loaded yet.
  ShowStatus();
}

SequenceWindow::~SequenceWindow() = default;

void SequenceWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  fileLabel_ = new QLabel(QtText(kNoSequenceText), this);
  top->addWidget(fileLabel_, 1);
  load_ = Button(kLoadSequenceText, this);
  top->addWidget(load_);
  layout->addLayout(top);

  auto* who = new QHBoxLayout;
  who->addWidget(new QLabel(QtText(kOperatorCaption), this));
  operator_ = new QLineEdit(this);
  who->addWidget(operator_, 1);
  who->addWidget(new QLabel(QtText(kSerialCaption), this));
  serial_ = new QLineEdit(this);
  who->addWidget(serial_, 1);
  layout->addLayout(who);

  table_ = MakeRowTable(kSequenceColumns, this);
  // The running step's row is shown anew at every tick: only what changed is measured.
  SizeColumnsByCaller(*table_);
  layout->addWidget(table_, 1);

  status_ = new QLabel(this);
  QFont large = status_->font();
  large.setBold(true);
  status_->setFont(large);
  layout->addWidget(status_);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  layout->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  start_ = Button(kStartSequenceText, this);
  abort_ = Button(kAbortSequenceText, this);
  report_ = Button(kSaveReportText, this);
  // All three buttons stay off until Load accepts a file.
  start_->setEnabled(false);
  abort_->setEnabled(false);
  report_->setEnabled(false);
  buttons->addWidget(start_);
  buttons->addWidget(abort_);
  buttons->addStretch(1);
  buttons->addWidget(report_);
  layout->addLayout(buttons);

  connect(load_, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QtText(kLoadSequenceText), QString(),
                                                      QtText(kSequenceFilter));
    // A cancelled dialog gives an empty path and loads nothing.
    if (!path.isEmpty()) Load(path);
  });
  connect(start_, &QPushButton::clicked, this, &SequenceWindow::StartRun);
  connect(abort_, &QPushButton::clicked, this,
          [this] { runner_->Abort(std::string(kAbortedByOperator)); });
  connect(report_, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, QtText(kSaveReportText));
    if (!folder.isEmpty()) SaveReport(folder);
  });
}

void SequenceWindow::Open() {
  show();
  raise();
  activateWindow();
}

bool SequenceWindow::Load(const QString& path) {
  // A file cannot be replaced during a run. The load button is also off then, but Load is public.
  if (runner_->Running()) return false;
  auto file = ReadSequenceFile(path);
  if (!file) {
    ShowMessage(QtText(file.Reason()), true);
    return false;
  }
  // The runner may refuse a file that parsed. Its reason gets the file name in front, like the
  // parser's messages.
  if (std::string fault = runner_->Load(file->sequence, file->text); !fault.empty()) {
    ShowMessage(QtText(file->name + ": " + fault), true);
    return false;
  }
  // Only a file the runner accepted replaces the previous one. The old header is dropped because
  // it named the old file.
  file_ = std::move(*file);
  header_.reset();
  fileLabel_->setText(QtText(file_->name));
  fileLabel_->setToolTip(file_->path);
  // One table row per runner step. ShowRows then creates the items of the new rows.
  table_->setRowCount(static_cast<int>(runner_->Steps().size()));
  ShowRows();
  start_->setEnabled(true);
  // A report of an earlier run is no longer offered once a new file is loaded.
  report_->setEnabled(false);
  ShowMessage({}, false);
  ShowStatus();
  return true;
}

void SequenceWindow::SetOperator(const QString& name) {
  operator_->setText(name);
}

void SequenceWindow::SetSerial(const QString& serial) {
  serial_->setText(serial);
}

void SequenceWindow::StartRun() {
  if (!file_ || runner_->Running()) return;
  // A run from the start: a file loaded again lists its rows afresh.
  header_ = MakeReportHeader(form_.Logic().Engine(), *file_, operator_->text().toStdString(),
                             serial_->text().toStdString());
  // A refused start drops the header again, so SaveReport has nothing to write for a run that
  // never began.
  if (std::string fault = runner_->Start(); !fault.empty()) {
    ShowMessage(QtText(file_->name + ": " + fault), true);
    header_.reset();
    return;
  }
  ShowMessage({}, false);
  ShowRows();
  // The runner may already have ended when Start returns, so buttons and timer are set from its
  // state rather than assuming a run.
  start_->setEnabled(runner_->Ended());
  abort_->setEnabled(runner_->Running());
  load_->setEnabled(!runner_->Running());
  report_->setEnabled(false);
  if (runner_->Running()) elapsed_->start();
  ShowStatus();
}

bool SequenceWindow::SaveReport(const QString& folder) {
  // A report needs both an ended run and the header made when that run started.
  if (!header_ || !runner_->Ended()) return false;
  // The folder is converted to the local file-name encoding before it becomes the std::string
  // path.
  const auto written =
      WriteReport(QFile::encodeName(folder).toStdString(), runner_->Report(*header_));
  if (!written) {
    ShowMessage(QtText(written.Reason()), true);
    return false;
  }
  // The message gives the path of the HTML file among what WriteReport wrote.
  ShowMessage(QtText(kReportSavedText) + ' ' + QString::fromStdString(written->html.string()),
              false);
  return true;
}

void SequenceWindow::ShowRows() {
  for (std::size_t row = 0; row < runner_->Steps().size(); ++row) ShowRow(row);
  // Fitted whole, narrower columns too, when every row is shown anew.
  FitColumns(*table_);
}

void SequenceWindow::changeEvent(QEvent* event) {
  // The base class handles the event first, so the new font or style is in place before the
  // columns are measured.
  QWidget::changeEvent(event);
  // Another font or style measures the texts anew.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitColumns(*table_);
  }
}

void SequenceWindow::ShowRow(std::size_t row) {
  const ReportStep& step = runner_->Steps()[row];
  QString text = QtText(step.text);
  // A nonzero pass is appended to the step's text. For example, pass 2 shows as " (2" followed by
  // kPassSuffix and ")".
  if (step.pass > 0) text += QStringLiteral(" (%1%2)").arg(step.pass).arg(QtText(kPassSuffix));
  // The running row is the current one that has no result yet. Once the runner sets its result,
  // the row shows that result in place of kRunningText.
  const bool running = runner_->Current() == row && step.result == StepResult::kNotRun;
  const QStringList cells{
      QString::number(step.line),
      text,
      running ? QtText(kRunningText) : QtText(StepResultText(step.result)),
      step.result == StepResult::kNotRun && !running ? QString() : SecondsText(step.tookSeconds),
      QtText(step.measured),
      QtText(step.remark)};
  const int r = static_cast<int>(row);
  // Failed and aborted steps are red. The default brush leaves the other rows in the table's own
  // colour.
  const QBrush foreground =
      step.result == StepResult::kFailed || step.result == StepResult::kAborted ? QBrush(Qt::red)
                                                                                : QBrush();
  for (int column = 0; column < cells.size(); ++column) {
    // Rows added by setRowCount have no items, so the items are created here on first show.
    // ShowBold and ShowCell expect an item to exist.
    if (table_->item(r, column) == nullptr) table_->setItem(r, column, new QTableWidgetItem);
    // Both calls write only what differs, so the running row can be redrawn four times a second at
    // little cost.
    ShowBold(*table_, r, column, running);
    ShowCell(*table_, r, column, cells[column], foreground);
  }
  // Keeps the running step in view as the run moves down the table.
  if (running) table_->scrollToItem(table_->item(r, kStep));
}

void SequenceWindow::ShowStatus() {
  // With no file loaded the status line stays empty.
  if (!file_) {
    status_->clear();
    return;
  }
  const QString elapsed = QtText(kElapsedText) + ' ' + SecondsText(runner_->ElapsedSeconds());
  if (runner_->Running()) {
    status_->setText(QtText(kRunningText) + QStringLiteral(", ") + elapsed);
    // While running, the status refresh also redraws the current row, so its cells move between
    // the runner's step callbacks.
    if (const auto row = runner_->Current()) ShowRow(*row);
  } else if (runner_->Ended()) {
    // Verdict, then the elapsed time in parentheses, then the runner's end reason after a dash.
    status_->setText(QtText(VerdictText(runner_->Verdict())) + QStringLiteral(" (") + elapsed +
                     QStringLiteral(") – ") + QtText(runner_->EndReason()));
  } else {
    // Loaded but not yet run: the step count followed by the word for steps.
    status_->setText(QString::number(runner_->Steps().size()) + QStringLiteral(" lépés"));
  }
}

void SequenceWindow::ShowMessage(const QString& text, bool fault) {
  message_->setText(text);
  // An empty style sheet returns the label to the window's own colours.
  message_->setStyleSheet(fault ? QStringLiteral("color: red") : QString());
}

SequenceWindow* AttachSequence(TForm1& form, std::string decimalSeparator) {
  // The window's parent is the form, so the form deletes it.
  auto* window = new SequenceWindow(form, std::move(decimalSeparator));
  // The action's parent is Label2, so it lives as long as the label.
  auto* open = new QAction(QtText(kOpenSequenceText), form.Label2);
  open->setObjectName("OpenSequenceAction");
  open->setShortcut(QKeySequence(QtText(kSequenceKey)));
  // WindowShortcut lets the key work anywhere in Label2's window, not only when the label has
  // focus.
  open->setShortcutContext(Qt::WindowShortcut);
  open->setShortcutVisibleInContextMenu(true);
  form.Label2->addAction(open);
  QObject::connect(open, &QAction::triggered, window, &SequenceWindow::Open);
  // The operator's stop ends the run as well as the motor.
  QObject::connect(form.StopAction, &QAction::triggered, window,
                   [window] { window->Runner().Abort(std::string(kAbortedByStop)); });
  return window;
}

}  // namespace vfd
