#pragma once
// A main window for the tests: its open-failure messages are recorded instead of shown,
// and its timer is stopped so that only the test drives ticks.

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "qt_test_app.h"
#include "ui/window/tform1.h"

namespace vfd::testing {

struct TestForm {
  explicit TestForm(std::string portName = "/nonexistent/port", std::string separator = ".")
      : TestForm(FormOptions{std::move(portName), std::move(separator)}) {}
  explicit TestForm(FormOptions options) {
    TestApplication();
    form = std::make_unique<TForm1>(std::move(options), [this](const OpenFailure& failure) {
      messages.emplace_back(failure.text);
    });
    form->Timer1->stop();
  }

  TForm1& operator*() { return *form; }
  TForm1* operator->() { return form.get(); }

  std::vector<std::string> messages;
  std::unique_ptr<TForm1> form;
};

}  // namespace vfd::testing
