/*
 * Builds and drives the trend window. The constructor fixes a wall-clock start and a millisecond
 * clock, and BuildControls lays out the controls and connects their signals. Add only stores each
 * tick in the model with the clock's stamp; drawing happens in Refresh, which a 100 ms timer calls
 * while the window is shown and which the span box, the pause button, the list's ticks and range
 * changes made while paused also call. Refresh first brings graphs, axes, list rows and marks up
 * to the model's counts, then sets the time range if following, redraws the visible span and
 * updates axis visibility, the silence label and the cursor readout. graphs_, seriesAxes_ and the
 * list's rows share their indices with the model's series.
 */
#include "ui/trend/trend_window.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/base/local_time_text.h"
#include "core/protocol/fixed_text.h"
#include "services/core_loop/qt_text.h"
#include "services/trend/trend_csv.h"
#include "services/trend/trend_draw.h"
#include "ui/trend/plot_palette.h"
#include "ui/trend/series_colours.h"
#include "ui/trend/trend_texts.h"
#include "ui/widgets/screen_room.h"

namespace vfd {

namespace {

constexpr QSize kStartSize(900, 520);
constexpr int kRefreshMs = 100;  // ten pictures a second, whatever the poll interval
// Pixels on either side of the cursor within which a sample counts as under it; ShowCursor turns
// this into ms at the current zoom.
constexpr int kCursorTolerancePx = 4;
// Silences shorter than this leave the silence label empty.
constexpr std::uint32_t kSilenceShownMs = 1000;
// The narrowest time range FollowNewest sets, so a trend holding only a moment still has a width.
constexpr double kMinimumSpanSeconds = 1.0;
constexpr double kValueMargin = 0.05;  // of the value range, above and below
// For example, 100 points over 900 columns: 600 < 900, so each point gets a disc.
constexpr int kSparsePxPerPoint = 6;   // fewer points than this: each one marked
constexpr double kPenWidth = 1.6;
constexpr double kDensePenWidth = 1.0;

}  // namespace

TrendWindow::TrendWindow(std::string decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), separator_(std::move(decimalSeparator)) {
  // The wall-clock origin: offsets in ms are added to it for the cursor's clock time and for
  // export titles.
  started_ = QDateTime::currentDateTime();
  auto elapsed = std::make_shared<QElapsedTimer>();
  elapsed->start();
  // The shared_ptr keeps the timer alive in every copy of the lambda; stamps are ms since
  // construction.
  clock_ = [elapsed] { return static_cast<std::uint32_t>(elapsed->elapsed()); };
  setObjectName("TrendWindow");
  setWindowTitle(QtText(kTrendTitle));
  BuildControls();
  resize(SizeOnScreen(*this, kStartSize));
}

TrendWindow::~TrendWindow() = default;

void TrendWindow::BuildControls() {
  spanBox_ = new QComboBox(this);
  for (const TrendSpan& span : kTrendSpans) spanBox_->addItem(QtText(span.text));
  // Set before currentIndexChanged is connected below, so this starts no Refresh.
  spanBox_->setCurrentIndex(kDefaultSpan);
  pause_ = new QPushButton(QtText(kPauseText), this);
  // Checked means paused; Following reads it.
  pause_->setCheckable(true);
  hideOld_ = new QCheckBox(QtText(kHideOldText), this);
  auto* saveCsv = new QPushButton(QtText(kSaveCsvText), this);
  auto* savePng = new QPushButton(QtText(kSavePngText), this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QtText(kSpanCaption), this));
  top->addWidget(spanBox_);
  top->addWidget(pause_);
  top->addWidget(hideOld_);
  top->addStretch();

  plot_ = new QCustomPlot(this);
  plot_->setObjectName("TrendPlot");
  plot_->setLocale(QLocale());
  plot_->xAxis->setLabel(QtText(kTimeAxisLabel));
  plot_->yAxis->setLabel(QtText(kNoUnitAxisLabel));
  // Drag and wheel act only on the time axis; DrawSeries sets the value axes on each refresh.
  plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  plot_->axisRect()->setRangeDrag(Qt::Horizontal);
  plot_->axisRect()->setRangeZoom(Qt::Horizontal);
  plot_->legend->setVisible(true);
  plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
  plot_->setMinimumSize(400, 250);
  ApplyPalette(*plot_, palette());
  // The cursor line stays hidden until the mouse first moves over the plot.
  cursor_ = new QCPItemStraightLine(plot_);
  cursor_->setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashDotLine));
  cursor_->setVisible(false);

  seriesList_ = new QListWidget(this);
  seriesList_->setObjectName("TrendSeries");
  seriesList_->setMaximumWidth(220);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QtText(kSeriesCaption), this));
  side->addWidget(seriesList_);
  // Beside the plot, not in the top row: that row then fits a screen 800 pixels wide.
  side->addWidget(saveCsv);
  side->addWidget(savePng);

  auto* middle = new QHBoxLayout;
  middle->addWidget(plot_, 1);
  middle->addLayout(side);

  readout_ = new QLabel(QtText(kHelpText), this);
  // Selectable, so the values read at the cursor can be copied.
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  silence_ = new QLabel(this);
  silence_->setStyleSheet("color: #b00000; font-weight: bold");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(readout_, 1);
  bottom->addWidget(silence_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);

  refresh_ = new QTimer(this);
  refresh_->setInterval(kRefreshMs);
  // showEvent starts this timer and hideEvent stops it, so a hidden window does no drawing.
  connect(refresh_, &QTimer::timeout, this, &TrendWindow::Refresh);

  // A span picked follows again; dragging or zooming holds the picture still.
  connect(spanBox_, &QComboBox::currentIndexChanged, this, [this] {
    // If pause was checked, unchecking it also fires toggled and refreshes; the explicit Refresh
    // covers the case where it was already unchecked.
    pause_->setChecked(false);
    Refresh();
  });
  connect(pause_, &QPushButton::toggled, this, [this] { Refresh(); });
  connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    // A left press starts a drag, so it pauses first; otherwise following would reset the range on
    // the next refresh.
    if (event->button() == Qt::LeftButton) pause_->setChecked(true);
  });
  // Zooming pauses as well, so that following does not undo the zoom.
  connect(plot_, &QCustomPlot::mouseWheel, this, [this] { pause_->setChecked(true); });
  connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { pause_->setChecked(false); });
  connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
    // The position is kept, so each Refresh reads the values again under the same spot as new
    // samples arrive.
    cursorSeconds_ = plot_->xAxis->pixelToCoord(event->position().x());
    ShowCursor(*cursorSeconds_);
    plot_->replot(QCustomPlot::rpQueuedReplot);
  });
  connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
    // While following, FollowNewest sets the range with this axis's signals blocked, so only
    // ranges the user changes while paused redraw from here.
    if (!Following()) Refresh();
  });
  // AddNewSeries blocks the list's signals, so its own row changes do not come back here in the
  // middle of a refresh.
  connect(seriesList_, &QListWidget::itemChanged, this, [this] { Refresh(); });
  connect(saveCsv, &QPushButton::clicked, this, &TrendWindow::SaveCsvAs);
  connect(savePng, &QPushButton::clicked, this, &TrendWindow::SavePngAs);
}

void TrendWindow::Add(const TickReport& report) {
  // The stamp is the window's clock at arrival; the model keeps every tick, whether the window is
  // shown or not.
  model_.Add(report, clock_());
}

void TrendWindow::Open() {
  show();
  raise();
  activateWindow();
  // Draws at once rather than waiting up to 100 ms for the timer.
  Refresh();
}

bool TrendWindow::Following() const {
  return !pause_->isChecked();
}

void TrendWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Recolours the plot when the desktop theme changes while the window is open.
  if (event->type() == QEvent::PaletteChange) ApplyPalette(*plot_, palette());
}

void TrendWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh_->start();
}

void TrendWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  refresh_->stop();  // the model goes on taking every tick
}

void TrendWindow::Refresh() {
  // Series and marks come first, so graphs_ matches the model before drawing; FollowNewest must
  // run before DrawSeries, which reads the time range.
  AddNewSeries();
  AddNewMarks();
  if (Following()) FollowNewest();
  // The axis rect's width in pixels is the column count, and is at least 1 while the plot has no
  // size yet.
  DrawSeries(std::max(1, plot_->axisRect()->width()));
  ShowAxesInUse();
  ShowSilence();
  // Reads again at the kept cursor position, since the values under it may have changed.
  if (cursorSeconds_) ShowCursor(*cursorSeconds_);
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Step series each get a new left axis with a text ticker. Other series share one axis per unit,
// and the first unit takes the plot's own yAxis: units "Hz", "A", "Hz" give yAxis, a new axis,
// then yAxis again. An empty unit has its own axis, labelled with kNoUnitAxisLabel.
QCPAxis* TrendWindow::ValueAxisFor(const SeriesInfo& info) {
  if (info.steps) {
    // A word's texts are its ticks: one axis of its own.
    QCPAxis* axis = plot_->axisRect()->addAxis(QCPAxis::atLeft);
    axis->setLabel(QtText(info.name));
    axis->setTicker(QSharedPointer<QCPAxisTickerText>::create());
    return axis;
  }
  if (const auto known = unitAxes_.find(info.unit); known != unitAxes_.end()) {
    return known->second;
  }
  QCPAxis* axis = unitAxes_.empty() ? plot_->yAxis : plot_->axisRect()->addAxis(QCPAxis::atLeft);
  axis->setLabel(info.unit.empty() ? QtText(kNoUnitAxisLabel) : QtText(info.unit));
  unitAxes_.emplace(info.unit, axis);
  return axis;
}

void TrendWindow::AddNewSeries() {
  // Nothing new: the titles are also left as they are.
  if (graphs_.size() == model_.SeriesCount()) return;
  // Keeps setCheckState and new rows from emitting itemChanged into Refresh.
  const QSignalBlocker quiet(seriesList_);
  for (std::size_t i = graphs_.size(); i < model_.SeriesCount(); ++i) {
    const SeriesInfo& info = model_.Series(i).Info();
    QCPAxis* axis = ValueAxisFor(info);
    QCPGraph* graph = plot_->addGraph(plot_->xAxis, axis);
    ApplyPalette(*plot_, palette());  // a new axis takes the palette's colours too
    // Step-left keeps each value until the next sample.
    if (info.steps) graph->setLineStyle(QCPGraph::lsStepLeft);
    graphs_.push_back(graph);
    seriesAxes_.push_back(axis);
    // Each new series unchecks every earlier row, including rows added earlier in this same loop,
    // so only the newest series stays ticked.
    if (hideOld_->isChecked()) {
      for (int row = 0; row < seriesList_->count(); ++row) {
        seriesList_->item(row)->setCheckState(Qt::Unchecked);
      }
    }
    auto* item = new QListWidgetItem(seriesList_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    // The row's text takes the colour DrawSeries gives the graph's pen.
    item->setForeground(SeriesColour(i));
  }
  // A name shared by two drive types takes the type, in the list and the legend alike.
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    // All titles are rebuilt, because a new series can make an older name shared.
    const QString label = QtText(SeriesTitle(model_, i));
    graphs_[i]->setName(label);
    seriesList_->item(static_cast<int>(i))->setText(label);
  }
}

void TrendWindow::AddNewMarks() {
  const auto& marks = model_.Marks();
  // marksShown_ counts the marks already drawn, so each mark gets exactly one line and label.
  for (; marksShown_ < marks.size(); ++marksShown_) {
    const TrendMark& mark = marks[marksShown_];
    const double x = mark.ms / 1000.0;
    auto* line = new QCPItemStraightLine(plot_);
    line->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    line->point1->setCoords(x, 0);
    line->point2->setCoords(x, 1);
    auto* text = new QCPItemText(plot_);
    text->position->setTypeX(QCPItemPosition::ptPlotCoords);
    // x is in seconds on the time axis, and y is a fraction of the axis rect, so the label sits at
    // the top edge whatever the value range.
    text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    text->position->setCoords(x, 1.0);
    text->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    text->setColor(Qt::darkGray);
    text->setText(QtText(MarkText(mark)));
  }
}

void TrendWindow::FollowNewest() {
  // The newest span, or all since the trend began; the span fills from the left at first.
  const std::uint32_t spanMs = kTrendSpans[static_cast<std::size_t>(spanBox_->currentIndex())].ms;
  const double last = model_.LastTickMs() / 1000.0;
  // Span 60 s with the last tick at 25 s gives 0..60, so the span fills from the left; at 100 s it
  // gives 40..100. With "all" (0) and the last tick at 0.3 s, the range is 0..1.
  const double first = spanMs > 0 ? std::max(0.0, last - spanMs / 1000.0) : 0.0;
  const double span = std::max(spanMs > 0 ? spanMs / 1000.0 : last, kMinimumSpanSeconds);
  // Keeps this setRange from emitting rangeChanged.
  const QSignalBlocker quiet(plot_->xAxis);
  plot_->xAxis->setRange(first, first + span);
}

bool TrendWindow::SeriesShown(std::size_t series) const {
  // The list row's index is the series index.
  return seriesList_->item(static_cast<int>(series))->checkState() == Qt::Checked;
}

void TrendWindow::DrawSeries(int columns) {
  const QCPRange range = plot_->xAxis->range();
  // Clamped to 0, since dragging can move the range to before the trend began.
  const auto fromMs = static_cast<std::uint32_t>(std::max(0.0, range.lower * 1000.0));
  const auto toMs = static_cast<std::uint32_t>(std::max(0.0, range.upper * 1000.0));
  // The value range of the visible points of shown series, per axis, for autoscaling below.
  std::map<QCPAxis*, QCPRange> spread;
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    QCPGraph* graph = graphs_[i];
    const bool shown = SeriesShown(i);
    graph->setVisible(shown);
    if (shown) {
      graph->addToLegend();
    } else {
      graph->removeFromLegend();
      // The hidden data is dropped; it is rebuilt from the model once the series is ticked again.
      graph->data()->clear();
      continue;
    }
    const TrendSeries& series = model_.Series(i);
    const std::vector<DrawPoint> points = vfd::DrawSeries(series, fromMs, toMs, columns);
    QVector<QCPGraphData> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const DrawPoint& p : points) {
      line.append(QCPGraphData(p.seconds, p.value));
      // NaN points stay in the line but leave the axis range alone.
      if (std::isnan(p.value)) continue;
      auto [at, fresh] = spread.try_emplace(seriesAxes_[i], p.value, p.value);
      if (!fresh) at->second.expand(p.value);
    }
    // Passed as already sorted by time, so set does not sort again.
    graph->data()->set(line, true);
    const bool sparse = static_cast<int>(points.size()) * kSparsePxPerPoint < columns;
    graph->setScatterStyle(sparse ? QCPScatterStyle(QCPScatterStyle::ssDisc, 4)
                                  : QCPScatterStyle(QCPScatterStyle::ssNone));
    // A dense line is drawn thin and plain: a wide or smoothed stroke of thousands of points
    // takes a hundred times longer (trend_bench).
    const bool dense = static_cast<int>(points.size()) > columns;
    graph->setAntialiased(!dense);
    graph->setPen(QPen(SeriesColour(i), dense ? kDensePenWidth : kPenWidth));
    if (series.Info().steps) {
      // ValueAxisFor gave every step series' axis a text ticker, so the cast finds one.
      auto ticker = seriesAxes_[i]->ticker().dynamicCast<QCPAxisTickerText>();
      const auto& texts = series.LevelTexts();
      ticker->clear();
      for (std::size_t level = 0; level < texts.size(); ++level) {
        ticker->addTick(static_cast<double>(level), QtText(texts[level]));
      }
      // A step axis always spans its levels: 3 texts give 0..2, which the margin below widens to
      // -0.5..2.5.
      spread[seriesAxes_[i]] =
          QCPRange(0, std::max<double>(0, static_cast<double>(texts.size()) - 1));
    }
  }
  for (auto [axis, values] : spread) {
    // Values 10..30: 20 × 0.05 = 1, so the axis shows 9..31. A flat 5..5 gets the 0.5 floor:
    // 4.5..5.5. Axes with no visible numeric points keep their last range.
    const double margin = std::max(values.size() * kValueMargin, 0.5);
    axis->setRange(values.lower - margin, values.upper + margin);
  }
}

void TrendWindow::ShowAxesInUse() {
  std::map<QCPAxis*, bool> used;
  // Every unit axis starts as unused, so an axis whose series are all unticked is hidden; step
  // axes enter through the loop below.
  for (const auto& [unit, axis] : unitAxes_) used[axis] = false;
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    used[seriesAxes_[i]] = used[seriesAxes_[i]] || SeriesShown(i);
  }
  for (const auto& [axis, inUse] : used) axis->setVisible(inUse);
  // Before any series exists, no unit axis is known, so the default value axis is kept showing.
  if (graphs_.empty()) plot_->yAxis->setVisible(true);
}

void TrendWindow::ShowSilence() {
  QString text;
  // Empty before the first tick.
  if (model_.AnyTick()) {
    const std::optional<std::uint32_t> reply = model_.LastReplyMs();
    if (!reply) {
      text = QtText(kNoReplyYet);
    } else if (const std::uint32_t silent = model_.LastTickMs() - *reply;
               silent >= kSilenceShownMs) {
      text = QtText(kSilentSince) + QtText(FixedText(silent, 3, 4, 1, separator_)) + " s";
    }
  }
  silence_->setText(text);
}

void TrendWindow::ShowCursor(double seconds) {
  cursor_->point1->setCoords(seconds, 0);
  cursor_->point2->setCoords(seconds, 1);
  cursor_->setVisible(true);
  // Rounded to whole ms; positions left of the start count as 0.
  const auto ms = static_cast<std::uint32_t>(std::max(0L, std::lround(seconds * 1000.0)));
  // The time covered by 4 pixels at the current zoom: 0..60 s over 600 px is 0.1 s per px, so the
  // tolerance is 400 ms.
  const double perPx =
      plot_->xAxis->pixelToCoord(kCursorTolerancePx) - plot_->xAxis->pixelToCoord(0);
  const auto tolerance = static_cast<std::uint32_t>(std::max(0.0, perPx * 1000.0));
  QStringList parts{QtText(kCursorTime) + QtText(FixedText(ms, 3, 9, 3, separator_)) + " s (" +
                    started_.addMSecs(ms).toString("HH:mm:ss.zzz") + ")"};
  for (std::size_t i = 0; i < graphs_.size(); ++i) {
    if (!SeriesShown(i)) continue;
    const TrendSeries& series = model_.Series(i);
    // A series with no sample index found shows kNoValue.
    const std::optional<std::size_t> at = SampleAt(series, ms, tolerance);
    parts.append(
        graphs_[i]->name() + ": " +
        (at ? QtText(SampleText(series.Info(), series[*at].raw, separator_)) : QtText(kNoValue)));
  }
  // The same parts, on one line in the readout and one per line in the tooltip.
  readout_->setText(parts.join("   "));
  plot_->setToolTip(parts.join("\n"));
}

namespace {

// The clock time at ms since `start`, as the CSV files write it.
std::function<std::string(std::uint32_t)> ClockText(const QDateTime& start) {
  // The start's epoch ms as a system_clock point; the returned function adds ms to it and formats
  // the result as local time.
  const std::chrono::system_clock::time_point origin{
      std::chrono::milliseconds(start.toMSecsSinceEpoch())};
  return [origin, text = LocalTimeText()](std::uint32_t ms) mutable {
    return std::string(text(origin + std::chrono::milliseconds(ms)));
  };
}

}  // namespace

std::string TrendWindow::Title() const {
  // portName_ gives an empty name until SetPortName is called.
  return TrendTitle(model_, portName_(), ClockText(started_));
}

bool TrendWindow::ExportCsv(const QString& path) const {
  std::ofstream out(std::filesystem::path(path.toStdU16String()), std::ios::binary);
  if (!out) return false;
  CsvOptions options{
      .decimalSeparator = separator_, .timeText = ClockText(started_), .title = Title()};
  // The rows ticked in the list decide which series are written.
  for (std::size_t i = 0; i < graphs_.size(); ++i) options.series.push_back(SeriesShown(i));
  // Series that appeared since the last picture are written too.
  options.series.resize(model_.SeriesCount(), true);
  WriteTrendCsv(model_, options, out);
  out.flush();
  // Flushed first, so a failed write shows in the stream state and returns false.
  return static_cast<bool>(out);
}

bool TrendWindow::ExportPng(const QString& path) {
  // Brings the plot up to date before taking the picture.
  Refresh();
  // The picture says what it is of; the window shows it in its own title bar instead.
  auto* title = new QCPTextElement(plot_, QtText(Title()));
  // The title row exists only for the saved image; it is removed below, and simplify drops the
  // empty row so the window's layout is as it was.
  plot_->plotLayout()->insertRow(0);
  plot_->plotLayout()->addElement(0, 0, title);
  // Replot so that the layout includes the title before saving.
  plot_->replot();
  const bool saved = plot_->savePng(path);
  plot_->plotLayout()->remove(title);
  plot_->plotLayout()->simplify();
  plot_->replot();
  return saved;
}

void TrendWindow::SaveCsvAs() {
  const QString path = QFileDialog::getSaveFileName(this, QtText(kSaveCsvText),
                                                    QtText(kCsvDefaultName), QtText(kCsvFilter));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // An hour at 1 ms takes a few seconds.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = ExportCsv(path);
  // Restored before any warning, so the message box does not show the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!saved) QMessageBox::warning(this, QtText(kTrendTitle), QtText(kSaveFailed) + path);
}

void TrendWindow::SavePngAs() {
  const QString path = QFileDialog::getSaveFileName(this, QtText(kSavePngText),
                                                    QtText(kPngDefaultName), QtText(kPngFilter));
  if (!path.isEmpty() && !ExportPng(path)) {
    QMessageBox::warning(this, QtText(kTrendTitle), QtText(kSaveFailed) + path);
  }
}

TrendWindow* AttachTrend(QLabel& replyLabel, std::string decimalSeparator,
                         const std::function<void(TickObserver)>& observeTicks) {
  // Parented to the label's top-level window but made with Qt::Window, so it is a separate window
  // that the main window owns.
  auto* trend = new TrendWindow(std::move(decimalSeparator), replyLabel.window());
  // The observer holds a raw pointer; it stays valid because the window outlives the tick
  // observers.
  observeTicks([trend](const TickReport& report) { trend->Add(report); });
  QLabel* label = &replyLabel;
  label->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(label, &QWidget::customContextMenuRequested, trend, [label, trend](QPoint at) {
    auto* menu = new QMenu(label);
    // Each right-click makes a new menu, which is deleted when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QtText(kOpenTrendText), trend, &TrendWindow::Open);
    // And what the window gave the label (its watch table).
    menu->addActions(label->actions());
    menu->popup(label->mapToGlobal(at));
  });
  return trend;
}

}  // namespace vfd
