// The painter back end and the logs it paints from: the same calls give the same picture on a
// vector device as on the screen's surfaces.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "view/painter_surface.h"
#include "view/surface_stack.h"

namespace qv {

namespace {

constexpr std::uint32_t kRed = 0x0000FF, kGrey = 0xC0C0C0;

// The display painted again from the logs, aliased so that pixels can be compared.
QImage Painted(const SurfaceStack& s) {
    QImage image(s.picDisplay.Width(), s.picDisplay.Height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    {
        PainterSurface surface(painter, image.width(), image.height());
        PaintDisplay(surface, s);
    }
    return image;
}

std::uint32_t At(const QImage& image, int x, int y) { return PixelToBgr(image.pixel(x, y)); }

TEST(PainterSurface, PaintsTheAxesThenThePlotWherePixelsLieOnScreen) {
    SurfaceStack s(60, 40);
    s.picAxes.foreColor = kGrey;
    s.picAxes.Line(0, 20, 60, 20);
    s.picPlot.foreColor = kRed;
    s.picPlot.drawWidth = 1;
    s.picPlot.Line(10, 0, 10, 40);
    const QImage image = Painted(s);
    EXPECT_EQ(At(image, 30, 20), kGrey);
    EXPECT_EQ(At(image, 10, 5), kRed);
    EXPECT_EQ(At(image, 10, 20), kRed);  // painted over the grid line
    EXPECT_EQ(At(image, 30, 5), 0xFFFFFFu);
    EXPECT_EQ(At(image, 11, 5), 0xFFFFFFu);
}

// A preview wiped by restoring the snapshot is gone from the log too.
TEST(PainterSurface, RestoredSnapshotReplacesTheLog) {
    SurfaceStack s(60, 40);
    s.picPlot.foreColor = kRed;
    s.picPlot.Line(10, 0, 10, 40);
    SavePlot(s);
    s.picPlot.foreColor = 0;
    s.picPlot.Line(0, 30, 60, 30);  // a preview
    RestorePlot(s, 0, 0);
    const QImage image = Painted(s);
    EXPECT_EQ(At(image, 10, 5), kRed);
    EXPECT_EQ(At(image, 40, 30), 0xFFFFFFu);
}

// A pan drag clears the plot and copies the snapshot shifted: the curves slide with it, and
// only inside the rectangle the copy covered.
TEST(PainterSurface, ShiftedSnapshotSlidesAndIsClipped) {
    SurfaceStack s(60, 40);
    s.picPlot.foreColor = kRed;
    s.picPlot.Line(10, 0, 10, 40);
    s.picPlot.Line(50, 0, 50, 40);
    SavePlot(s);
    s.picPlot.Cls();
    RestorePlot(s, 15, -10);
    s.picPlot.foreColor = 0;
    s.picPlot.PSet(2, 2);  // drawn after the copy, unshifted
    const QImage image = Painted(s);
    EXPECT_EQ(At(image, 25, 5), kRed);
    EXPECT_EQ(At(image, 10, 5), 0xFFFFFFu);
    EXPECT_EQ(At(image, 25, 35), 0xFFFFFFu);  // below the copied rectangle
    EXPECT_EQ(At(image, 2, 2), 0x000000u);
    EXPECT_EQ(s.picPlot.Point(25, 5), kRed);  // as the raster shows it
}

// A log that would grow without bound gives up; the picture then comes from the display's
// pixels, and clearing the surface starts a new log.
TEST(PainterSurface, TooManyCallsFallBackToTheDisplaysPixels) {
    SurfaceStack s(60, 40);
    s.picPlot.foreColor = kRed;
    for (std::size_t i = 0; i <= DrawingLog::kMaxCommands; ++i) s.picPlot.PSet(10, static_cast<double>(i % 30));
    EXPECT_FALSE(s.picPlot.Log().Complete());
    EXPECT_EQ(s.picPlot.Log().Size(), 0u);
    ComposeDisplay(s);
    EXPECT_EQ(At(Painted(s), 10, 5), kRed);
    s.picPlot.Cls();
    EXPECT_TRUE(s.picPlot.Log().Complete());
}

TEST(PainterSurface, TextSizesMatchTheScreensSurfaces) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterSurface surface(painter, 10, 10);
    const Canvas screen(10, 10);
    for (const char* text : {"-5", "1500m", "3/4", ""}) {
        EXPECT_EQ(surface.TextWidth(text), screen.TextWidth(text)) << text;
        EXPECT_EQ(surface.TextHeight(text), screen.TextHeight(text)) << text;
    }
}

}  // namespace
}  // namespace qv
