#include "app/window_placement.h"

#include <algorithm>

#include "app/main_layout.h"

namespace qv {

namespace {

constexpr QSize kLargestUnknownScreen{4096, 4096};

// One side: the minimum first, then the area, unless the area is below the minimum.
int FitSide(int stored, int minimum, int available) {
    const int atLeastMinimum = std::max(stored, minimum);
    return available >= minimum ? std::min(atLeastMinimum, available) : minimum;
}

// The window's start on one axis: centred, then moved so that it ends inside the area; when it
// is wider than the area its start is the area's.
int FitStart(int centred, int size, int areaStart, int areaSize) {
    return std::max(areaStart, std::min(centred, areaStart + areaSize - size));
}

}  // namespace

QRect PlaceWindow(QSize storedOuter, const QRect& available) {
    const QSize minimum = ApplyMinimumOuterSize({0, 0});
    if (available.isEmpty()) {
        // No screen to fit: a large screen's size bounds the window, so that a wild stored size
        // still cannot ask for gigabytes of graph surfaces.
        return {QPoint(0, 0), storedOuter.boundedTo(kLargestUnknownScreen).expandedTo(minimum)};
    }
    const QSize size(FitSide(storedOuter.width(), minimum.width(), available.width()),
                     FitSide(storedOuter.height(), minimum.height(), available.height()));
    // The same centre as a start has always used, so a size that fits opens where it did.
    const QPoint centred = available.center() - QPoint(size.width() / 2, size.height() / 2);
    return {QPoint(FitStart(centred.x(), size.width(), available.left(), available.width()),
                   FitStart(centred.y(), size.height(), available.top(), available.height())),
            size};
}

}  // namespace qv
