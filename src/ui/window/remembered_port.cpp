#include "ui/window/remembered_port.h"

#include <QSettings>
#include <QString>

#include "services/core_loop/qt_text.h"

namespace vfd {
namespace {

// Named here rather than by the application object: --scan reads it with none running.
QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "drive-panel", "drive-panel");
}

constexpr char kPortKey[] = "port";

}  // namespace

std::optional<std::string> RememberedPort() {
  const QString name = Store().value(kPortKey).toString();
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

void RememberPort(const std::string& name) {
  QSettings store = Store();
  store.setValue(kPortKey, QtText(name));
  store.sync();
}

std::string PortToOpen(const std::optional<std::string>& given, const std::string& fallback) {
  if (given) return *given;
  return RememberedPort().value_or(fallback);
}

}  // namespace vfd
