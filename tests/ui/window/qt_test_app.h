#pragma once
// The one QApplication of the window tests, headless unless a platform was chosen.

#include <QApplication>

namespace vfd::testing {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "test_window";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: widgets of a failed test may outlive the test, and Qt's own
  // statics go before ours at exit.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace vfd::testing
