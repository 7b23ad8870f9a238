/*
 * Computes pixel rectangles for the main window from sizes alone. It derives each function row's
 * design layout by shifting it down by the row pitch, enforces a minimum outer size measured in
 * twips, and stretches the graph, the prompt line and the row widths to the client size.
 */
#include "app/main_layout.h"

#include <algorithm>

#include "expr/number_text.h"

namespace qv {

namespace {

// 7000 twips at 15 per pixel is 466.67 pixels; the integer sum (7000 + 7) / 15 rounds it to the
// nearest whole pixel, 467.
constexpr int kMinimumOuterPixels =
    static_cast<int>((kMinimumOuterTwips + kTwipsPerPixel / 2) / kTwipsPerPixel);

// The test is made in twips: a side of 466 pixels (6990 twips) grows to 467, while a side of 467
// pixels (7005 twips) stays as it is.
int MinimumSide(int side) {
    return side * kTwipsPerPixel < kMinimumOuterTwips ? kMinimumOuterPixels : side;
}

// Widths computed with a division land on whole pixels the way every whole-number conversion
// of the program does: nearest, ties to even.
int WholePixels(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

FunctionRowGeometry DesignRowGeometry(int row) {
    const int dy = design::kRowPitch * row;
    return {
        .chkF = {271, 9 + dy, 17, 17},
        .boxF = {288, 7 + dy, 141, 21},
        .lblF = {288, 8 + dy, 41, 19},
        .txtF = {328, 8 + dy, 97, 19},
        .boxP = {436, 7 + dy, 146, 21},
        .lblP = {440, 8 + dy, 41, 19},
        .txtP = {480, 8 + dy, 97, 19},
        .cmdFsettings = {584, 9 + dy, 17, 17},
    };
}

QSize ApplyMinimumOuterSize(QSize outer) {
    return {MinimumSide(outer.width()), MinimumSide(outer.height())};
}

GraphLayout LayoutGraph(QSize client) {
    const int width = client.width();
    const int height = client.height();
    GraphLayout layout;
    // Below the minimum size (for the moment until the window has grown back) nothing is negative.
    layout.display = QRect(design::kDisplayLeft, design::kDisplayTop, std::max(0, width - 10),
                           std::max(0, height - design::kDisplayTop - design::kPromptHeight - 5));
    layout.menuLineEnd = width;
    layout.prompt = QRect(0, height - design::kPromptHeight, width, design::kPromptHeight);
    return layout;
}

FunctionRowGeometry LayoutFunctionRow(int row, int clientWidth, PlotMode plotMode) {
    FunctionRowGeometry g = DesignRowGeometry(row);
    const int cw = clientWidth;
    if (plotMode == PlotMode::Parametric) {
        // For a client width of 600, the F text gets (600 - 328) / 2 - 40 = 96 pixels. The Y label
        // then starts 10 pixels after it, and the Y text runs to 30 pixels from the right edge.
        g.txtF.setWidth(WholePixels((cw - g.txtF.left()) / 2.0 - 40));
        g.lblP.moveLeft(g.txtF.left() + g.txtF.width() + 10);
        g.txtP.moveLeft(g.lblP.left() + g.lblP.width());
        g.txtP.setWidth(cw - g.txtP.left() - 30);
        g.boxP.moveLeft(g.lblP.left() - 1);
        g.boxP.setWidth(g.txtP.width() + g.lblP.width() + 2);
    } else {
        g.txtF.setWidth(cw - g.txtF.left() - 30);
    }
    g.boxF.setWidth(g.txtF.width() + g.lblF.width());
    g.cmdFsettings.moveLeft(cw - 23);
    return g;
}

}  // namespace qv
