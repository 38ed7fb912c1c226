#pragma once
// The trend window: every accepted reply's value against time, one line per parameter, as
// the model keeps them. Follows the newest span of time unless paused; drag and wheel move
// and zoom the time axis; the cursor reads time and values; CSV and PNG export.

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/link/tick_report.h"
#include "services/trend/trend_model.h"

class QCheckBox;
class QComboBox;
class QCPAxis;
class QCPGraph;
class QCPItemStraightLine;
class QCustomPlot;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace vfd {

class TrendWindow : public QWidget {
 public:
  explicit TrendWindow(std::string decimalSeparator, QWidget* parent = nullptr);
  ~TrendWindow() override;

  // One tick's report, stamped with the time since the window was made; drawn at the next
  // refresh while the window is shown.
  void Add(const TickReport& report);
  // Where the stamps come from instead of the steady clock: ms since the window was made.
  void SetClock(std::function<std::uint32_t()> clock) { clock_ = std::move(clock); }
  // The port the panel talks through, for the title of an export.
  void SetPortName(std::function<std::string()> portName) { portName_ = std::move(portName); }
  // Shows the window in front, drawn at once.
  void Open();
  // Draws what the model holds now, over the span followed or the one the user chose.
  void Refresh();

  // The series ticked in the list, all the model's samples of them; false when the file
  // cannot be written.
  bool ExportCsv(const QString& path) const;
  bool ExportPng(const QString& path);

  const TrendModel& Model() const { return model_; }
  QCustomPlot* Plot() const { return plot_; }
  QCPGraph* Graph(std::size_t series) const { return graphs_[series]; }
  QListWidget* SeriesList() const { return seriesList_; }
  QComboBox* SpanBox() const { return spanBox_; }
  QPushButton* PauseButton() const { return pause_; }
  QCheckBox* HideOldBox() const { return hideOld_; }
  QLabel* Readout() const { return readout_; }
  QLabel* SilenceLabel() const { return silence_; }
  bool Following() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void AddNewSeries();
  void AddNewMarks();
  QCPAxis* ValueAxisFor(const SeriesInfo& info);
  void FollowNewest();
  void DrawSeries(int columns);
  void ShowAxesInUse();
  void ShowSilence();
  void ShowCursor(double seconds);
  bool SeriesShown(std::size_t series) const;
  // What an export is of, with the time span of the model.
  std::string Title() const;
  void SaveCsvAs();
  void SavePngAs();

  std::string separator_;
  TrendModel model_;
  std::function<std::uint32_t()> clock_;
  std::function<std::string()> portName_ = [] { return std::string(); };
  QDateTime started_;

  QCustomPlot* plot_ = nullptr;
  QListWidget* seriesList_ = nullptr;
  QComboBox* spanBox_ = nullptr;
  QPushButton* pause_ = nullptr;
  QCheckBox* hideOld_ = nullptr;
  QLabel* readout_ = nullptr;
  QLabel* silence_ = nullptr;
  QTimer* refresh_ = nullptr;
  QCPItemStraightLine* cursor_ = nullptr;

  std::vector<QCPGraph*> graphs_;
  std::map<std::string, QCPAxis*> unitAxes_;
  std::vector<QCPAxis*> seriesAxes_;  // per series: the axis it is drawn on
  std::size_t marksShown_ = 0;
  std::optional<double> cursorSeconds_;
};

// Gives the main window a trend: observeTicks (the logic's AddTickObserver) tells it every tick
// from now on, and "Trend megjelenítése…" in the reply label's context menu opens it. Its
// values are written with the decimal separator given. Owned by the label's window, which
// outlives its tick observers; hidden until opened.
TrendWindow* AttachTrend(QLabel& replyLabel, std::string decimalSeparator,
                         const std::function<void(TickObserver)>& observeTicks);

}  // namespace vfd
