// Writes the window's icon for the desktop's icon theme: the 32 x 32 picture as PNG. Run by
// the build, so that the picture is drawn in one place. The scalable icon is a drawing of
// its own, drive-panel.svg.
//   icon_export OUT.png

#include <cstdio>

#include "ui/window/window_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_export OUT.png\n");
    return 2;
  }
  if (!vfd::WindowIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "icon_export: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
