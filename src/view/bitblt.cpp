#include "view/bitblt.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Clips one axis of the transfer: shifts the start of both rectangles past any part that lies
// before 0 on either surface and shortens the run to what fits on both.
bool ClipAxis(long long& dst, long long& src, long long& length, long long dstSize, long long srcSize) {
    const long long skip = std::max({0LL, -dst, -src});
    dst += skip;
    src += skip;
    length -= skip;
    length = std::min({length, dstSize - dst, srcSize - src});
    return length > 0;
}

template <typename Combine>
void Transfer(QImage& dst, const QImage& src, long long x, long long y, long long sx, long long sy,
              long long width, long long height, Combine combine) {
    for (long long j = 0; j < height; ++j) {
        auto* d = reinterpret_cast<std::uint32_t*>(dst.scanLine(static_cast<int>(y + j))) + x;
        const auto* s = reinterpret_cast<const std::uint32_t*>(src.constScanLine(static_cast<int>(sy + j))) + sx;
        for (long long i = 0; i < width; ++i) d[i] = combine(d[i], s[i]);
    }
}

// A copy between two logged surfaces carries the source's calls along.
void CopyLog(Canvas& destination, int x, int y, int width, int height, const Canvas& source, int sx, int sy) {
    if (!destination.KeepsLog() || !source.KeepsLog()) return;
    destination.Log().Copy(source.Log(), x - sx, y - sy, width, height, destination.Width(), destination.Height());
}

}  // namespace

// Positions and sizes are logical; both surfaces are expected at the destination's scale.
void BitBlt(Canvas& destination, int x, int y, int width, int height, const Canvas& source, int sx,
            int sy, RasterOp op) {
    if (op == RasterOp::SrcCopy) CopyLog(destination, x, y, width, height, source, sx, sy);
    long long dx = destination.ToDevice(x), dy = destination.ToDevice(y);
    long long srcX = destination.ToDevice(sx), srcY = destination.ToDevice(sy);
    long long w = destination.ToDevice(width), h = destination.ToDevice(height);
    if (!ClipAxis(dx, srcX, w, destination.DeviceWidth(), source.DeviceWidth())) return;
    if (!ClipAxis(dy, srcY, h, destination.DeviceHeight(), source.DeviceHeight())) return;
    QImage& dst = destination.ImageForWriting();
    const QImage& src = source.Image();
    // The pixels carry an opaque alpha byte: AND keeps it, OR NOT would clear it, so it is set
    // again.
    switch (op) {
    case RasterOp::SrcCopy:
        for (long long j = 0; j < h; ++j) {
            std::memmove(dst.scanLine(static_cast<int>(dy + j)) + dx * 4, src.constScanLine(static_cast<int>(srcY + j)) + srcX * 4,
                         static_cast<std::size_t>(w) * 4);
        }
        break;
    case RasterOp::MergePaint:
        Transfer(dst, src, dx, dy, srcX, srcY, w, h,
                 [](std::uint32_t d, std::uint32_t s) { return (d | ~s) | 0xFF000000u; });
        break;
    case RasterOp::SrcAnd:
        Transfer(dst, src, dx, dy, srcX, srcY, w, h, [](std::uint32_t d, std::uint32_t s) { return d & s; });
        break;
    }
    destination.MarkChanged(dx, dy, dx + w - 1, dy + h - 1);
}

void CopyTiles(Canvas& destination, const Canvas& source, const std::vector<QRect>& tiles) {
    CopyLog(destination, 0, 0, destination.Width(), destination.Height(), source, 0, 0);
    const QImage& src = source.Image();
    const QRect both = QRect(0, 0, destination.DeviceWidth(), destination.DeviceHeight()).intersected(src.rect());
    for (const QRect& tile : tiles) {
        const QRect part = tile.intersected(both);
        if (part.isEmpty()) continue;
        QImage& dst = destination.ImageForWriting();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::memcpy(dst.scanLine(y) + part.left() * 4, src.constScanLine(y) + part.left() * 4,
                        static_cast<std::size_t>(part.width()) * 4);
        }
        destination.MarkChanged(part.left(), part.top(), part.right(), part.bottom());
    }
}

}  // namespace qv
