#pragma once
// The terminal command boxes' tool tips, kept in step with the poll interval in force.

#include <QCheckBox>
#include <QTimer>
#include <functional>
#include <string>

namespace vfd {

// Sets each command box's tool tip now and again whenever `timer`'s interval changes.
void KeepCommandToolTips(QTimer& timer, std::function<QCheckBox*(int box)> boxes,
                         std::string separator);

}  // namespace vfd
