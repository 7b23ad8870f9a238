#include "export/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "support/gui/small_graph.h"
#include "view/painter_surface.h"

namespace qv {
namespace {

using test::PaintSmallGraph;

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
