#pragma once

// Geometry of the main window: the controls' design positions and the rules that re-lay the
// graph, the prompt line and the function rows when the window changes size. Pure functions of
// sizes, so the rules can be checked without a window. All values are pixels of the client area
// (the central widget) unless named "outer".

#include <QRect>
#include <QSize>

#include "expr/plot_mode.h"

namespace qv {

constexpr int kTwipsPerPixel = 15;
constexpr int kMinimumOuterTwips = 7000;
constexpr QSize kDefaultOuterSize{612, 553};

// Design positions of the fixed controls.
namespace design {
constexpr QRect kLabelXmin{3, 10, 33, 17};
constexpr QRect kLabelXmax{3, 33, 33, 17};
constexpr QRect kLabelYmin{139, 10, 33, 17};
constexpr QRect kLabelYmax{139, 34, 33, 17};
constexpr QRect kTxtXmin{40, 8, 89, 17};
constexpr QRect kTxtXmax{40, 32, 89, 17};
constexpr QRect kTxtYmin{176, 8, 89, 17};
constexpr QRect kTxtYmax{176, 32, 89, 17};
constexpr QRect kCmdPlot{96, 68, 105, 25};
constexpr int kDisplayLeft = 5;
constexpr int kDisplayTop = 116;
constexpr int kPromptHeight = 25;
constexpr int kRowPitch = 24;
}  // namespace design

// The controls of function row i at design time (rows are 24 pixels apart).
struct FunctionRowGeometry {
    QRect chkF, boxF, lblF, txtF, boxP, lblP, txtP, cmdFsettings;
};
FunctionRowGeometry DesignRowGeometry(int row);

// Each outer side below the minimum of 7000 twips grows to it; larger sides stay.
QSize ApplyMinimumOuterSize(QSize outer);

// The graph, the two separator lines under the menu bar and the prompt line for a client size.
struct GraphLayout {
    QRect display;        // picDisplay; every graph surface has its size
    int menuLineEnd = 0;  // x where linMenu1 and linMenu2 end
    QRect prompt;         // txtMessage
};
GraphLayout LayoutGraph(QSize client);

// Row i for a client width: a parametric row splits its width between the F box and the Y box;
// other modes give the F box all of it. Tops and heights stay at their design values.
FunctionRowGeometry LayoutFunctionRow(int row, int clientWidth, PlotMode plotMode);

}  // namespace qv
