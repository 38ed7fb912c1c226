// Writes the window's icon for the desktop's icon theme: the 32 x 32 picture as PNG and
// the same pixels as SVG. Run by the build, so that the picture is drawn in one place.
//   icon_export OUT.png OUT.svg

#include <cstdio>
#include <fstream>

#include "packaging/icon_svg.h"
#include "panel/window/window_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_export OUT.png OUT.svg\n");
    return 2;
  }
  const QImage icon = vfd::WindowIconImage();
  if (!icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "icon_export: cannot write %s\n", argv[1]);
    return 1;
  }
  std::ofstream svg(argv[2]);
  svg << vfd::IconSvg(icon);
  if (!svg.flush()) {
    std::fprintf(stderr, "icon_export: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
