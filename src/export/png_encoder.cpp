/*
 * Encodes a QImage as an 8-bit RGB PNG. The image is converted to RGB32, then the signature, IHDR
 * and, when the image has a density, pHYs are written. Each row is then filtered against the row
 * above, compressed by one zlib stream in run-length mode, and sent out as IDAT chunks of up to
 * kChunkBytes, closed by IEND. Every step returns false on a short write, and the caller stops at
 * the first false.
 */
#include "export/png_encoder.h"

#include <zlib.h>

#include <QIODevice>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

namespace qv {

namespace {

// The eight bytes every PNG file starts with.
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kBitDepth = 8, kColourTypeRgb = 2, kFilterUp = 2;
// Compressed bytes gathered before they go out as one IDAT chunk.
constexpr std::size_t kChunkBytes = 1 << 16;

// PNG stores its integers big-endian.
void PutUint32(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

bool WriteBytes(QIODevice& device, const unsigned char* data, std::size_t size) {
    // A short write counts as a failure.
    return device.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

// Length, type, data and the CRC of type and data.
bool WriteChunk(QIODevice& device, const char (&type)[5], const unsigned char* data, std::size_t size) {
    std::array<unsigned char, 8> head{};
    PutUint32(head.data(), static_cast<std::uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<unsigned char>(type[i]);
    // The CRC covers the type and the data but not the length.
    uLong crc = crc32(0, head.data() + 4, 4);
    // An empty chunk such as IEND passes no data pointer to zlib.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    std::array<unsigned char, 4> tail{};
    PutUint32(tail.data(), static_cast<std::uint32_t>(crc));
    return WriteBytes(device, head.data(), head.size()) && (size == 0 || WriteBytes(device, data, size)) &&
           WriteBytes(device, tail.data(), tail.size());
}

bool WriteHeader(QIODevice& device, const QImage& image) {
    std::array<unsigned char, 13> header{};
    PutUint32(header.data(), static_cast<std::uint32_t>(image.width()));
    PutUint32(header.data() + 4, static_cast<std::uint32_t>(image.height()));
    header[8] = kBitDepth;
    header[9] = kColourTypeRgb;  // compression, filter method and interlace stay 0
    if (!WriteBytes(device, kSignature.data(), kSignature.size()) ||
        !WriteChunk(device, "IHDR", header.data(), header.size())) {
        return false;
    }
    // An image without a positive density gets no pHYs chunk, and a viewer then picks its own.
    if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) return true;
    std::array<unsigned char, 9> physical{};
    PutUint32(physical.data(), static_cast<std::uint32_t>(image.dotsPerMeterX()));
    PutUint32(physical.data() + 4, static_cast<std::uint32_t>(image.dotsPerMeterY()));
    physical[8] = 1;  // the unit is the metre
    return WriteChunk(device, "pHYs", physical.data(), physical.size());
}

// Row y as filter byte and R, G, B differences to the row above (to zeros for the first row).
void FilterRow(const QImage& image, int y, std::vector<unsigned char>& row) {
    // RGB32 pixels are 32-bit values 0xffRRGGBB, so the shifts pick red, green and blue whatever
    // the memory byte order.
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    const auto* above = y > 0 ? reinterpret_cast<const std::uint32_t*>(image.constScanLine(y - 1)) : nullptr;
    unsigned char* out = row.data();
    *out++ = kFilterUp;
    for (int x = 0; x < image.width(); ++x) {
        // Each difference keeps only its low byte, which is subtraction modulo 256. A red of 0x10
        // under 0x30 gives 0xE0. In the first row the differences are the raw values.
        const std::uint32_t p = pixels[x], a = above != nullptr ? above[x] : 0;
        *out++ = static_cast<unsigned char>((p >> 16) - (a >> 16));
        *out++ = static_cast<unsigned char>((p >> 8) - (a >> 8));
        *out++ = static_cast<unsigned char>(p - a);
    }
}

// The image data: the filtered rows through zlib, in IDAT chunks of kChunkBytes.
class ImageData {
public:
    // Window bits of 15 give the zlib wrapper PNG requires. If initialisation fails, ready_ stays
    // false and every Add refuses.
    explicit ImageData(QIODevice& device) : device_(device), out_(kChunkBytes) {
        // In run-length mode the level changes nothing; zlib only needs a valid one.
        ready_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) == Z_OK;
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
    }
    ~ImageData() {
        if (ready_) deflateEnd(&stream_);
    }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    bool Add(std::vector<unsigned char>& bytes, bool last) {
        if (!ready_) return false;
        stream_.next_in = bytes.data();
        stream_.avail_in = static_cast<uInt>(bytes.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        // Whenever the output buffer fills, it goes out as one IDAT chunk and deflate continues
        // with the emptied buffer.
        for (;;) {
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR) return false;
            if (stream_.avail_out == 0 && !Emit()) return false;
            // For a middle row, consumed input with output room left means deflate has nothing
            // pending. The last row loops until the stream ends.
            if (last ? result == Z_STREAM_END : stream_.avail_in == 0 && stream_.avail_out > 0) break;
        }
        // After Z_FINISH, the partly filled buffer goes out as the final IDAT.
        return !last || Emit();
    }

private:
    bool Emit() {
        // Bytes produced since the last chunk; an empty buffer writes no chunk.
        const std::size_t size = out_.size() - stream_.avail_out;
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        return size == 0 || WriteChunk(device_, "IDAT", out_.data(), size);
    }

    QIODevice& device_;
    std::vector<unsigned char> out_;
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

bool WritePngImage(const QImage& source, QIODevice& device) {
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || !WriteHeader(device, image)) return false;
    // One filter byte plus three bytes per pixel, reused for every row: a width of 100 gives 301
    // bytes.
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(image.width()));
    ImageData data(device);
    for (int y = 0; y < image.height(); ++y) {
        FilterRow(image, y, row);
        // The last row is marked so that deflate finishes the stream with it.
        if (!data.Add(row, y == image.height() - 1)) return false;
    }
    return WriteChunk(device, "IEND", nullptr, 0);
}

}  // namespace qv
