#pragma once

// Writes an opaque image as a PNG file of 8-bit RGB. Every row is stored as its difference to
// the row above (the PNG filter "Up") and packed by zlib in its run-length mode: a graph is white
// with thin lines, so most differences are runs of zeros, which pack as small as the best of all
// filters at a fraction of the time. Qt's own writer tries every filter on every row and keeps
// the best, which took three quarters of the time of a 4x export. The resolution (the image's
// dots per metre) is stored as Qt stores it.

class QImage;
class QIODevice;

namespace qv {

// False when the device refused the bytes; the alpha channel, if any, is left out.
bool WritePngImage(const QImage& image, QIODevice& device);

}  // namespace qv
