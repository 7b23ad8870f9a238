#pragma once

// The graph's five surfaces of one size and the copies between them. The visible picDisplay is
// only ever written by ComposeDisplay: the AND of picAxes (grid, axes, labels) and picPlot
// (curves, tool marks, annotations). picStorage and picStorage2 hold snapshots of picPlot that
// previews are wiped with.

#include <cstdint>
#include <string_view>

#include <QRect>

#include "view/canvas.h"

namespace qv {

struct SurfaceStack {
    explicit SurfaceStack(int width = 1, int height = 1, double scale = 1);

    // Gives all five graph surfaces the new size (logical pixels) and scale, white.
    void Resize(int width, int height);
    void Resize(int width, int height, double scale);

    // picAxes, picPlot and the snapshots log their drawing calls, so that what the display
    // shows can be painted again on a vector back end.
    Canvas picDisplay, picAxes, picPlot, picStorage, picStorage2;
};

void ComposeDisplay(SurfaceStack& surfaces);
// The same within the rectangle `area` of the images (device pixels) only.
void ComposeDisplay(SurfaceStack& surfaces, const QRect& area);
// What ComposeDisplay shows, painted again from the logs: white, then the axes, then the plot
// on top. When a log gave up (too many calls), the display's pixels are painted instead.
void PaintDisplay(LogTarget& target, const SurfaceStack& surfaces);
void SavePlot(SurfaceStack& surfaces);
// The snapshot back onto picPlot shifted by (dx, dy); the band it no longer covers keeps what
// picPlot held.
void RestorePlot(SurfaceStack& surfaces, std::int32_t dx, std::int32_t dy);
void SavePlotStage(SurfaceStack& surfaces);
void RestorePlotStage(SurfaceStack& surfaces, std::int32_t dx, std::int32_t dy);
// An arrow whose tip lands on (x, y): side "L" or "l" points left (triangle to the right of the
// point), "R" or "r" points right. Any other text draws nothing.
void DrawBoundArrow(SurfaceStack& surfaces, std::int32_t x, std::int32_t y, std::string_view side);

}  // namespace qv
