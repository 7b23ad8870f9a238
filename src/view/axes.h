#pragma once

// The axes renderer: repaints picAxes with the polar grid, the rectangular grid, the axes,
// their tick marks and number labels. It reads only its arguments and touches no other
// surface; the display shows the result at its next composition.

#include "view/surface.h"
#include "view/grid_settings.h"
#include "view/pi_label.h"
#include "view/surface_stack.h"
#include "view/view_window.h"

namespace qv {

// The check marks of the grid menu and the square-units lock.
struct GridMenu {
    bool rectangular = true;
    bool polar = false;
    bool squareUnits = true;
};

// Repaints `axes` (picAxes, or the background of a picture painted on a vector back end). A
// window whose X range (or Y range) is empty or not finite draws nothing that needs a position
// along that range; it never fails.
void DrawAxes(Surface& axes, const ViewWindow& window, const GridSettings& grid, const GridMenu& menu,
              Evaluator& evaluator);
// Repaints surfaces.picAxes.
void DrawAxes(SurfaceStack& surfaces, const ViewWindow& window, const GridSettings& grid, const GridMenu& menu,
              Evaluator& evaluator);

// Circles (or ellipses) around the origin and radial lines every 15 degrees, when "Polar" is
// checked.
void DrawPolarGrid(Surface& axes, const ViewWindow& window, const GridMenu& menu);

}  // namespace qv
