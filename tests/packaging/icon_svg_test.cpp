// The icon theme's scalable icon is a drawing: a few shapes that scale smoothly, no grid of
// one-unit squares, and well-formed for every reader of SVG.

#include <gtest/gtest.h>

#include <QFile>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <string>

namespace vfd {
namespace {

// VFD_ICON_SVG is a macro holding the icon's path.
TEST(IconSvg, IsAWellFormedDrawingOfFewShapes) {
  QFile file(VFD_ICON_SVG);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  std::map<std::string, int> elements;
  QRectF viewBox;
  int unitSquares = 0;
  while (!xml.atEnd()) {
    // Only start elements are counted, keyed by local name; text, comments and end tags are
    // skipped.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const std::string name = xml.name().toString().toStdString();
    ++elements[name];
    const QXmlStreamAttributes attributes = xml.attributes();
    if (name == "svg") {
      EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
      // The viewBox is split on single spaces, so it must be four numbers separated by single
      // spaces.
      const QStringList box = attributes.value("viewBox").toString().split(' ');
      ASSERT_EQ(box.size(), 4);
      viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    }
    // A rect exactly 1 by 1 counts as one pixel-like square.
    if (name == "rect" && attributes.value("width") == QStringLiteral("1") &&
        attributes.value("height") == QStringLiteral("1")) {
      ++unitSquares;
    }
  }
  // The reader stops at the first malformed spot, so checking for an error after the loop covers
  // the whole file.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(elements["svg"], 1);
  EXPECT_EQ(viewBox.width(), viewBox.height()) << "a square icon";
  EXPECT_GE(viewBox.width(), 32);
  EXPECT_EQ(unitSquares, 0);
  int shapes = 0;
  for (const char* shape : {"rect", "path", "circle", "ellipse", "polygon", "line"}) {
    // std::map's operator[] gives 0 for a shape the file never uses.
    shapes += elements[shape];
  }
  EXPECT_GE(shapes, 3);
  EXPECT_LE(shapes, 40) << "a drawing, not pixels";
  EXPECT_GE(elements["path"] + elements["circle"], 1) << "curves, not only boxes";
}

}  // namespace
}  // namespace vfd
