#pragma once
// The watch table ("Figyelés"): a row for every watched value, with its value as the reply
// label would show it, its age and its updates a second; a silent row in grey. Rows are added
// by address and parameter, a drive's whole table at once, or the state word of every address;
// they are removed, moved, saved and loaded here.

#include <QWidget>
#include <string>
#include <vector>

#include "engine/watch/watch_list.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QLabel;

namespace vfd {

class WatchWindow : public QWidget {
 public:
  // `list` is the poll cycle's and outlives the window.
  WatchWindow(WatchList& list, std::string decimalSeparator, QWidget* parent = nullptr);

  // Shows the window in front, its rows up to date.
  void Open();
  // Brings the rows up to date with the list.
  void Refresh();
  // Replaces the list by the file's entries; false (and the reason shown) when it cannot.
  bool Load(const QString& path);
  bool Save(const QString& path);

  QTableWidget* Table() const { return table_; }
  QSpinBox* AddressBox() const { return address_; }
  QComboBox* TypeBox() const { return type_; }
  QComboBox* ParameterBox() const { return parameter_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* AddAllButton() const { return addAll_; }
  QPushButton* ScanButton() const { return scan_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* RemoveButton() const { return remove_; }
  QLabel* MessageLabel() const { return message_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void FillParameters();
  DriveType SelectedType() const;
  void MoveSelected(int by);
  void Select(std::size_t row);

  WatchList& list_;
  std::string separator_;
  std::uint64_t shownRevision_ = ~std::uint64_t{0};

  QTableWidget* table_ = nullptr;
  QSpinBox* address_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* parameter_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* addAll_ = nullptr;
  QPushButton* scan_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* remove_ = nullptr;
  QLabel* message_ = nullptr;
  QTimer* refresh_ = nullptr;
};

// Gives the main window its watch table: "Figyelés…" on the reply label (its right-click menu)
// and on its key. Owned by the label's window; hidden until opened.
WatchWindow* AttachWatch(QLabel& replyLabel, WatchList& list, std::string decimalSeparator);

}  // namespace vfd
