// The painter back end and the logs it paints from: the same calls give the same picture on a
// vector device as on the screen's surfaces.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

#include <string>
#include <vector>

#include "view/drawing_log.h"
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

// A log target that writes down what reaches it, one word per call.
class RecordingTarget : public LogTarget, public Surface {
public:
    Surface& Drawing() override { return *this; }
    void BeginBlock(double dx, double dy, double, double) override { Note("block " + Pair(dx, dy)); }
    void EndBlock() override { Note("end"); }
    void DrawImage(const QImage&) override { Note("image"); }
    int Width() const override { return 60; }
    int Height() const override { return 40; }
    void Cls() override {}
    void Line(double x1, double y1, double, double) override { Note("line " + Pair(x1, y1)); }
    void PSet(double x, double y) override { Note("dot " + Pair(x, y)); }
    void Circle(double, double, double) override {}
    void Print(std::string_view text) override { Note("text " + std::string(text)); }
    int TextWidth(std::string_view) const override { return 0; }
    int TextHeight(std::string_view) const override { return 0; }
    void StampGlyph(Glyph, int, int) override {}
    double FontSize() const override { return 8.25; }
    void SetFontSize(double) override {}

    std::vector<std::string> calls;

private:
    static std::string Pair(double a, double b) {
        return std::to_string(static_cast<int>(a)) + "," + std::to_string(static_cast<int>(b));
    }
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

std::vector<std::string> Replayed(const DrawingLog& log) {
    RecordingTarget target;
    log.Replay(target);
    return target.calls;
}

// Tools save and restore picPlot many times while runs add to its log; logs longer than one
// chunk, copied back and forth with texts and shifted blocks among their calls, replay every call
// once and in order, and a copy changes nothing in the log it came from.
TEST(PainterSurface, LongLogsSurviveCopiesInOrder) {
    SurfaceStack s(60, 40);
    std::vector<std::string> expected;
    const auto draw = [&](int count, int first) {
        for (int i = first; i < first + count; ++i) {
            if (i % 7 == 0) {
                s.picPlot.currentX = 0;
                s.picPlot.currentY = 0;
                s.picPlot.Print(std::to_string(i));
                expected.push_back("text " + std::to_string(i));
            } else {
                s.picPlot.PSet(i % 60, i % 40);
                expected.push_back("dot " + std::to_string(i % 60) + "," + std::to_string(i % 40));
            }
        }
    };
    const std::size_t chunk = DrawingLog::kChunkCommands;
    draw(static_cast<int>(2 * chunk + 5), 0);
    SavePlot(s);
    const std::vector<std::string> saved = expected;
    draw(static_cast<int>(chunk), 5000);  // a preview
    EXPECT_EQ(Replayed(s.picPlot.Log()), expected);
    RestorePlot(s, 0, 0);
    EXPECT_EQ(Replayed(s.picPlot.Log()), saved);
    expected = saved;
    draw(static_cast<int>(chunk + 3), 9000);
    EXPECT_EQ(s.picPlot.Log().Size(), expected.size());
    EXPECT_EQ(Replayed(s.picPlot.Log()), expected);
    EXPECT_EQ(Replayed(s.picStorage.Log()), saved);

    // A shifted copy puts the whole snapshot into one block.
    SavePlot(s);
    s.picPlot.Cls();
    RestorePlot(s, 3, 4);
    std::vector<std::string> shifted{"block 3,4"};
    shifted.insert(shifted.end(), expected.begin(), expected.end());
    shifted.push_back("end");
    EXPECT_EQ(Replayed(s.picPlot.Log()), shifted);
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

// A device that keeps nothing but what the painter hands its engine in each polyline call.
class PolylineCounter : public QPaintDevice {
public:
    PolylineCounter(int width, int height) : width_(width), height_(height) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    qsizetype total() const { return engine_.total; }
    qsizetype largest() const { return engine_.largest; }
    int calls() const { return engine_.calls; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            default:
                return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int count, PolygonDrawMode mode) override {
            if (mode != PolylineMode) return;
            total += count;
            largest = std::max<qsizetype>(largest, count);
            ++calls;
        }
        Type type() const override { return User; }
        qsizetype total = 0, largest = 0;
        int calls = 0;
    };
    int width_, height_;
    mutable Engine engine_;
};

// Points on a circle of radius 100 about (150, 150), joined one to the next.
void DrawCircle(Surface& surface, int segments, double turns = 1) {
    const double step = turns * 2 * M_PI / segments;
    surface.currentX = 250;
    surface.currentY = 150;
    for (int i = 1; i <= segments; ++i) surface.LineTo(150 + 100 * std::cos(i * step), 150 + 100 * std::sin(i * step));
}

// A finely sampled curve (a polar step of 1E-6 gives millions of points) must not reach the
// painter as one polyline of millions of points: points in one device pixel merge, and a long
// stroke goes out in pieces. Memory then follows the picture, not the sampling.
TEST(PainterSurface, AFinelySampledCurveReachesThePainterInFewPointsAndPieces) {
    PolylineCounter device(300, 300);
    {
        QPainter painter(&device);
        PainterSurface surface(painter, 300, 300);
        DrawCircle(surface, 2'000'000);
    }
    EXPECT_GE(device.total(), 600);  // the circle is still all there: about 630 pixels round
    EXPECT_LE(device.total(), 1300);
    EXPECT_EQ(device.calls(), 1);

    PolylineCounter scaled(2400, 2400);
    {
        QPainter painter(&scaled);
        painter.scale(8, 8);  // eight device pixels to the graph's pixel: more points are kept
        PainterSurface surface(painter, 300, 300);
        DrawCircle(surface, 2'000'000, 20);  // twenty turns over the same pixels
    }
    EXPECT_GE(scaled.total(), 20 * 4000);
    EXPECT_LE(scaled.largest(), 4096);
    EXPECT_GT(scaled.calls(), 20);
}

// Merging and pieces leave the picture as it was: the same circle drawn in 2000 segments and in
// two million differs in no pixel by more than a trace of antialiasing.
TEST(PainterSurface, MergedPointsKeepThePicture) {
    auto draw = [](int segments) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        {
            PainterSurface surface(painter, 300, 300);
            surface.foreColor = kRed;
            surface.drawWidth = 2;
            DrawCircle(surface, segments);
        }
        return image;
    };
    const QImage coarse = draw(2000), fine = draw(2'000'000);
    int differing = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const int d = std::abs(qGreen(coarse.pixel(x, y)) - qGreen(fine.pixel(x, y)));
            differing += d > 96;
        }
    }
    EXPECT_LE(differing, 10);
}

}  // namespace
}  // namespace qv
