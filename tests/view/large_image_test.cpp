// Images made for large pages behave as any image: their size and format, writes to them, and
// copies that part from them at the first write.

#include <gtest/gtest.h>

#include <QImage>

#include "view/large_image.h"

namespace qv {
namespace {

TEST(LargeImage, BehavesAsAPlainImageAboveAndBelowALargePage) {
    for (const QSize size : {QSize(3, 2), QSize(1921, 1001), QSize(3840, 2000)}) {
        QImage image = LargeImage(size.width(), size.height(), QImage::Format_RGB32);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.bytesPerLine(), QImage(size, QImage::Format_RGB32).bytesPerLine());
        image.fill(0xFFFFFFFFu);
        const QImage copy = image;
        image.setPixel(size.width() - 1, size.height() - 1, 0xFF000000u);
        EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), 0xFF000000u);
        EXPECT_EQ(copy.pixel(size.width() - 1, size.height() - 1), 0xFFFFFFFFu);
        EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    }
}

}  // namespace
}  // namespace qv
