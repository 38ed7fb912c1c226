#pragma once
// The program's icon: a drive with its display showing a sine wave, 32 x 32 pixels in
// 16 colours. Used for the application and the window.

#include <QIcon>
#include <QImage>

namespace vfd {

inline constexpr int kIconSize = 32;

QImage WindowIconImage();
QIcon WindowIcon();

}  // namespace vfd
