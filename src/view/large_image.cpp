#include "view/large_image.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qv {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

void FreeLargeImage(void* data) { std::free(data); }

}  // namespace

// Below one large page, or where the system has no such advice, a plain image.
QImage LargeImage(int width, int height, QImage::Format format) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((static_cast<qsizetype>(width) * depth + 31) / 32) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    if (width > 0 && height > 0 && bytes >= kLargePage) {
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if (void* data = std::aligned_alloc(kLargePage, rounded)) {
            madvise(data, rounded, MADV_HUGEPAGE);  // advice only: the image works either way
            QImage image(static_cast<uchar*>(data), width, height, bytesPerLine, format, FreeLargeImage, data);
            if (!image.isNull()) return image;
            std::free(data);
        }
    }
#endif
    return QImage(width, height, format);
}

}  // namespace qv
