#pragma once
// Acting on a window that the code under test shows and then waits on (a file dialog, the
// open-failure message), from inside the loop it waits in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace vfd::testing {

// One poll; it posts a copy of itself for the next, so nothing is left once it is done (a
// poll that held a pointer to itself would never be freed).
struct ShownPoll {
  std::function<QWidget*()> find;
  std::function<void(QWidget&)> step;
  int polls = 0;

  void operator()() {
    if (QWidget* widget = find()) {
      step(*widget);
    } else if (++polls < 5000) {
      QTimer::singleShot(1, *this);
    } else {
      ADD_FAILURE() << "nothing shown";
      QApplication::closeAllWindows();  // ends the loop the test waits in
    }
  }
};

// Runs `step` on the first widget `find` returns, polling every millisecond from inside
// whatever loop runs meanwhile; gives up after a few seconds.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> step) {
  QTimer::singleShot(0, ShownPoll{std::move(find), std::move(step)});
}

}  // namespace vfd::testing
