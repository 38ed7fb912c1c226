/*
 * A separate window over the poll cycle's WatchList: a table, a row for adding an entry, a row of
 * editing buttons and a message label. Each button changes the list and then calls Refresh.
 * Refresh rebuilds the table's rows only when the list's revision differs from the one last shown,
 * and otherwise only rewrites the cell texts and colours. A 200 ms timer runs Refresh, but only
 * while the window is shown. AttachWatch creates the window and puts its opening action on the
 * reply label.
 */
#include "ui/window/watch_window.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/protocol/display_tables.h"
#include "engine/panel/form_description.h"
#include "engine/watch/watch_file.h"
#include "engine/watch/watch_row_text.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/row_table.h"
#include "ui/window/watch_texts.h"

namespace vfd {

namespace {

// 200 ms gives five refreshes a second.
constexpr int kRefreshMs = 200;  // the age column moves on visibly, at little cost

QPushButton* Button(std::string_view text, QWidget* parent) {
  return new QPushButton(QtText(text), parent);
}

}  // namespace

WatchWindow::WatchWindow(WatchList& list, std::string decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), list_(list), separator_(std::move(decimalSeparator)) {
  setObjectName("WatchWindow");
  setWindowTitle(QtText(kWatchTitle));
  BuildControls();
  resize(640, 420);
  refresh_ = new QTimer(this);
  refresh_->setInterval(kRefreshMs);
  // Created stopped; showEvent starts it.
  connect(refresh_, &QTimer::timeout, this, &WatchWindow::Refresh);
}

void WatchWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  table_ = MakeRowTable(kWatchColumns, this);
  SizeColumnsByCaller(*table_);
  layout->addWidget(table_);

  auto* adding = new QHBoxLayout;
  adding->addWidget(new QLabel(QtText(kAddressCaption), this));
  address_ = new QSpinBox(this);
  address_->setRange(kFirstDriveAddress, kLastDriveAddress);
  adding->addWidget(address_);
  adding->addWidget(new QLabel(QtText(kTypeCaption), this));
  type_ = new QComboBox(this);
  for (auto item : kDriveTypeItems) type_->addItem(QtText(item));
  type_->setCurrentIndex(kDefaultDriveType);
  adding->addWidget(type_);
  adding->addWidget(new QLabel(QtText(kParameterCaption), this));
  parameter_ = new QComboBox(this);
  // A stretch factor of 1 gives the parameter list all the spare width of the row.
  adding->addWidget(parameter_, 1);
  add_ = Button(kAddText, this);
  adding->addWidget(add_);
  layout->addLayout(adding);

  auto* editing = new QHBoxLayout;
  addAll_ = Button(kAddAllText, this);
  scan_ = Button(kScanText, this);
  up_ = Button(kUpText, this);
  down_ = Button(kDownText, this);
  remove_ = Button(kRemoveText, this);
  auto* save = Button(kSaveWatchText, this);
  auto* load = Button(kLoadWatchText, this);
  for (QPushButton* b : {addAll_, scan_, up_, down_, remove_, save, load}) editing->addWidget(b);
  layout->addLayout(editing);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  layout->addWidget(message_);

  // The first fill is for the default type; the connection below refills the list on each later
  // change of type.
  FillParameters();
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { FillParameters(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    list_.Add({static_cast<std::uint8_t>(address_->value()), SelectedType(),
               static_cast<std::uint8_t>(parameter_->currentIndex())});
    Refresh();
  });
  connect(addAll_, &QPushButton::clicked, this, [this] {
    list_.AddAllParameters(static_cast<std::uint8_t>(address_->value()), SelectedType());
    Refresh();
  });
  connect(scan_, &QPushButton::clicked, this, [this] {
    list_.AddStateScan(SelectedType());
    Refresh();
  });
  connect(up_, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveSelected(+1); });
  connect(remove_, &QPushButton::clicked, this, [this] {
    // currentRow is -1 when nothing is selected, and then nothing is removed.
    const int row = table_->currentRow();
    if (row < 0) return;
    list_.Remove(static_cast<std::size_t>(row));
    Refresh();
  });
  connect(save, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getSaveFileName(this, QtText(kSaveWatchText), QString(), QtText(kWatchFilter));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) Save(path);
  });
  connect(load, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getOpenFileName(this, QtText(kLoadWatchText), QString(), QtText(kWatchFilter));
    if (!path.isEmpty()) Load(path);
  });
}

void WatchWindow::FillParameters() {
  // The same position is kept across a change of type, clamped to the new list: index 40 with a
  // 30-item table becomes 29, and -1 on the first fill becomes 0.
  const int kept = parameter_->currentIndex();
  parameter_->clear();
  for (const ParameterRecord& record : ParameterTable(SelectedType())) {
    parameter_->addItem(QtText(record.name));
  }
  parameter_->setCurrentIndex(std::clamp(kept, 0, parameter_->count() - 1));
}

DriveType WatchWindow::SelectedType() const {
  return DriveTypeOfIndex(type_->currentIndex());
}

void WatchWindow::MoveSelected(int by) {
  const int row = table_->currentRow();
  // When Move refuses, nothing is redrawn.
  if (row < 0 || !list_.Move(static_cast<std::size_t>(row), by)) return;
  Refresh();
  // The selection follows the moved row, for example row 3 moved up becomes row 2.
  Select(static_cast<std::size_t>(row + by));
}

void WatchWindow::Select(std::size_t row) {
  table_->setCurrentCell(static_cast<int>(row), 0);
}

void WatchWindow::Open() {
  show();
  raise();
  activateWindow();
  Refresh();
}

void WatchWindow::Refresh() {
  const auto rows = static_cast<int>(list_.Size());
  // shownRevision_ starts at the largest 64-bit value, so the first Refresh rebuilds unless the
  // list's revision happens to be that value.
  const bool rowsChanged = list_.Revision() != shownRevision_;
  if (rowsChanged) {
    const int current = table_->currentRow();
    // setRowCount keeps the existing items; each new cell gets an empty item below, which ShowCell
    // then fills.
    table_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < table_->columnCount(); ++c) {
        if (table_->item(r, c) == nullptr) table_->setItem(r, c, new QTableWidgetItem);
      }
    }
    // The selection is kept only if that row still exists.
    if (current >= 0 && current < rows) Select(static_cast<std::size_t>(current));
    shownRevision_ = list_.Revision();
  }
  const auto now = std::chrono::steady_clock::now();
  // Silent rows use the disabled text brush, and the others the active one.
  const QBrush live = palette().brush(QPalette::Active, QPalette::Text);
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  for (int r = 0; r < rows; ++r) {
    const WatchRowText text = RowText(list_, static_cast<std::size_t>(r), now, separator_);
    // Matches the column order of kWatchColumns.
    const std::string* cells[] = {&text.address, &text.type, &text.parameter,
                                  &text.value,   &text.age,  &text.rate};
    for (int c = 0; c < table_->columnCount(); ++c) {
      ShowCell(*table_, r, c, QtText(*cells[c]), text.silent ? grey : live);
    }
  }
  // Rows come and go seldom: then the columns fit their texts again, narrower ones too.
  if (rowsChanged) FitColumns(*table_);
}

bool WatchWindow::Load(const QString& path) {
  // encodeName gives the path in the local file-system encoding.
  const auto entries = ReadWatchFile(QFile::encodeName(path).toStdString());
  if (!entries) {
    message_->setText(QtText(entries.Reason()));
    return false;
  }
  // The list is cleared only after a successful read, so a failed load leaves it as it was.
  list_.Clear();
  for (const WatchEntry& entry : *entries) list_.Add(entry);
  message_->clear();
  Refresh();
  return true;
}

bool WatchWindow::Save(const QString& path) {
  if (WriteWatchFile(QFile::encodeName(path).toStdString(), list_.Entries())) {
    message_->clear();
    return true;
  }
  message_->setText(QtText(kWatchSaveFailed) + " " + path);
  return false;
}

void WatchWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Columns fit their texts on each show, and the refresh runs only while the window is visible;
  // hideEvent stops it.
  FitColumns(*table_);
  refresh_->start();
}

void WatchWindow::hideEvent(QHideEvent* event) {
  refresh_->stop();
  QWidget::hideEvent(event);
}

void WatchWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another font or style measures the texts anew.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitColumns(*table_);
  }
}

WatchWindow* AttachWatch(QLabel& replyLabel, WatchList& list, std::string decimalSeparator) {
  // Its parent is the label's window, so it is deleted along with it.
  auto* watch = new WatchWindow(list, std::move(decimalSeparator), replyLabel.window());
  auto* open = new QAction(QtText(kOpenWatchText), &replyLabel);
  open->setObjectName("OpenWatchAction");
  open->setShortcut(QKeySequence(QtText(kWatchKey)));
  open->setShortcutContext(Qt::WindowShortcut);
  open->setShortcutVisibleInContextMenu(true);
  replyLabel.addAction(open);
  // F9 or the label's menu opens the window, brings it to the front and refreshes it.
  QObject::connect(open, &QAction::triggered, watch, &WatchWindow::Open);
  return watch;
}

}  // namespace vfd
