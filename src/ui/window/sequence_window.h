#pragma once
// The test window ("Teszt"): a sequence file's steps, the running one marked, each with its
// result, time and measured values as the run goes; Start and Abort; the report saved to a
// folder once the run has ended.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "services/sequence/sequence_runner.h"
#include "ui/window/sequence_file.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vfd {

class TForm1;

class SequenceWindow : public QWidget {
 public:
  SequenceWindow(TForm1& form, std::string decimalSeparator);
  ~SequenceWindow() override;

  void Open();
  // Reads the file and lists its steps; false (and the reason shown) when it cannot.
  bool Load(const QString& path);
  void SetOperator(const QString& name);
  void SetSerial(const QString& serial);
  // Writes the report of the run that ended into the folder; false (and why) when it cannot.
  bool SaveReport(const QString& folder);

  SequenceRunner& Runner() { return *runner_; }
  QTableWidget* Table() const { return table_; }
  QPushButton* StartButton() const { return start_; }
  QPushButton* AbortButton() const { return abort_; }
  QPushButton* ReportButton() const { return report_; }
  QLabel* MessageLabel() const { return message_; }
  QLabel* StatusLabel() const { return status_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Every row, and the columns fitted to them.
  void ShowRows();
  void ShowRow(std::size_t row);
  void ShowStatus();
  void ShowMessage(const QString& text, bool fault);
  void StartRun();

  TForm1& form_;
  std::string separator_;
  std::unique_ptr<SequenceRunner> runner_;
  std::optional<SequenceFile> file_;
  std::optional<ReportHeader> header_;

  QLabel* fileLabel_ = nullptr;
  QLineEdit* operator_ = nullptr;
  QLineEdit* serial_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* abort_ = nullptr;
  QPushButton* report_ = nullptr;
  QTimer* elapsed_ = nullptr;
};

// Gives the main window its test window: "Teszt…" on the reply label (its right-click menu)
// and on its key. The stop action aborts a run. Owned by the form; hidden until opened.
SequenceWindow* AttachSequence(TForm1& form, std::string decimalSeparator);

}  // namespace vfd
