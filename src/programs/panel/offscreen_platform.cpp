/*
 * Sets QT_QPA_PLATFORM to offscreen in the process environment.
 */
#include "programs/panel/offscreen_platform.h"

#include <QByteArray>
#include <QtGlobal>

namespace vfd {

void SelectOffscreenPlatform() {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

}  // namespace vfd
