#pragma once

// Images of the graph's size, in memory the system may back with large pages. Drawing a curve,
// clearing it and composing it touch a few pixels on each of many rows, each row thousands of
// bytes from the next: with small pages nearly every row costs a miss of the address cache.

#include <QImage>

namespace qv {

// An image of the given size and format, white or not (its pixels are not set).
QImage LargeImage(int width, int height, QImage::Format format);

}  // namespace qv
