#include "export/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/painter_surface.h"

namespace qv {
namespace {

// A grid line, an axis with a label, a wide curve of many short segments and a circle.
void PaintSmallGraph(PainterSurface& s) {
    s.Cls();
    s.foreColor = 0xC0C0C0;
    s.Line(0, 20, 120, 20);
    s.foreColor = 0;
    s.Line(0, 40, 120, 40);
    s.currentX = 50;
    s.currentY = 42;
    s.Print("2.5");
    s.foreColor = 0x0000FF;
    s.drawWidth = 2;
    s.currentX = 0;
    s.currentY = 40;
    for (int x = 1; x <= 120; ++x) s.LineTo(x, 40 - 30 * (x % 40) / 40.0);
    s.foreColor = 0xC000C0;
    s.Circle(80, 50, 17);
}

// The picture as the painter back end draws it on an image of the scaled size, smoothed.
QImage PaintedDirectly(int width, int height, double scale) {
    QImage image(static_cast<int>(width * scale), static_cast<int>(height * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    {
        PainterSurface surface(painter, width, height);
        PaintSmallGraph(surface);
    }
    painter.end();
    return image;
}

// The file holds exactly the smoothed picture at every scale the export offers: its encoding
// loses nothing.
TEST(PictureFile, PngHoldsThePaintedPicturePixelForPixel) {
    QTemporaryDir dir;
    for (double scale : {1.0, 2.0, 4.0}) {
        const QString path = dir.path() + "/graph.png";
        QString reason;
        ASSERT_TRUE(WritePicture({path, PictureFormat::Png, 120, 80, scale, PaintSmallGraph}, &reason))
            << reason.toStdString();
        const QImage read(path);
        ASSERT_EQ(read.size(), QSize(120, 80) * scale) << scale;
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), PaintedDirectly(120, 80, scale)) << scale;
    }
}

}  // namespace
}  // namespace qv
