#include "export/png_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>

namespace qv {
namespace {

// Pixels that repeat nothing, so no filter or run packs them away.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    }
    return image;
}

// White with a grey grid, a black axis and a red diagonal: what a graph looks like.
QImage GraphLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % 16 == 0 || y % 16 == 0) image.setPixel(x, y, 0xFFC0C0C0u);
            if (y == height / 2) image.setPixel(x, y, 0xFF000000u);
            if (x == y) image.setPixel(x, y, 0xFFFF0000u);
        }
    }
    return image;
}

QByteArray Encoded(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePngImage(image, buffer));
    return bytes;
}

// What Qt's reader makes of the file is the image written, pixel for pixel, at every size
// (one pixel, one row, one column, odd widths) and with data long enough for several chunks.
TEST(PngEncoder, ReadsBackAsTheSameImage) {
    struct Case {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        {"one pixel", Noise(1, 1)},          {"one row", Noise(7, 1)},
        {"one column", Noise(1, 9)},         {"odd sizes", Noise(33, 17)},
        {"several chunks", Noise(200, 150)}, {"graph", GraphLike(321, 200)},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Encoded(c.image);
        QImage read;
        ASSERT_TRUE(read.loadFromData(bytes, "PNG")) << c.name;
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), c.image) << c.name;
    }
    EXPECT_GE(Encoded(Noise(200, 150)).count("IDAT"), 2);
}

TEST(PngEncoder, KeepsTheResolutionAndPacksAGraphSmall) {
    QImage image = GraphLike(800, 600);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(7560);
    const QByteArray bytes = Encoded(image);
    QImage read;
    ASSERT_TRUE(read.loadFromData(bytes, "PNG"));
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 7560);
    EXPECT_LT(bytes.size(), 800 * 600 * 3 / 20);  // far below the 1.4 MB of raw pixels
}

// Colours come from the pixels whatever the image's format; alpha is left out.
TEST(PngEncoder, WritesOtherFormatsAsTheirOpaqueColours) {
    QImage image(4, 2, QImage::Format_RGB888);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(3, 1, QColor(250, 0, 128));
    QImage read;
    ASSERT_TRUE(read.loadFromData(Encoded(image), "PNG"));
    EXPECT_EQ(read.pixelColor(0, 0), QColor(10, 200, 30));
    EXPECT_EQ(read.pixelColor(3, 1), QColor(250, 0, 128));
    EXPECT_FALSE(read.hasAlphaChannel());
}

// A device that takes the first `limit` bytes and refuses the rest, as a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (written_ + size > limit_) return -1;
        written_ += size;
        return size;
    }

private:
    qint64 limit_, written_ = 0;
};

TEST(PngEncoder, ReportsADeviceThatRefusesTheBytes) {
    for (qint64 limit : {0, 20, 40, 70000}) {
        FillingDevice device(limit);
        EXPECT_FALSE(WritePngImage(Noise(200, 150), device)) << limit;
    }
    FillingDevice roomy(1 << 20);
    EXPECT_TRUE(WritePngImage(Noise(200, 150), roomy));
    EXPECT_FALSE(WritePngImage(QImage(), roomy));
}

}  // namespace
}  // namespace qv
