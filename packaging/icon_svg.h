#pragma once
// The program's icon as SVG, for the scalable size of the desktop's icon theme.

#include <QImage>
#include <string>

namespace vfd {

// One square per pixel (a row's run of one colour as one rectangle), so that the picture
// scales as sharp blocks; transparent pixels are left out.
std::string IconSvg(const QImage& image);

}  // namespace vfd
