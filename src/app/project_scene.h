#pragma once

// A project's graph without a window: the stored view window, grid settings and check marks,
// and the enabled function slots, read from the file into the same objects the main window
// uses, and painted by the same DrawAxes and PlotSlot on any back end.

#include <array>
#include <string>

#include "document/document_schema.h"
#include "document/ini_file.h"
#include "expr/slot_settings.h"
#include "view/axes.h"
#include "view/grid_settings.h"
#include "view/plotter.h"
#include "view/view_window.h"

namespace qv {

class Evaluator;
class Surface;

struct ProjectScene {
    ViewWindow window;
    GridSettings grid;
    GridMenu menu;
    std::array<FunctionSlot, kSlotCount> functions;  // texts as stored, the variable letter's case made plain
};

// Missing keys take their defaults, as when the main window loads the file.
ProjectScene ReadProjectScene(const IniFile& project, Evaluator& evaluator);

// The slots, as digits 1 to 4, that stopped on a syntax error and that were cut at the sample
// limit.
struct ScenePainted {
    std::string syntaxErrors;
    std::string cut;
};

// Paints the scene on a surface of any size: the axes, then every enabled slot, each of at most
// `maxSamples` parameter steps. With square units locked the Y range is fitted to the surface's
// proportions, as the window does when resized.
ScenePainted PaintProjectScene(Surface& surface, const ProjectScene& scene, Evaluator& evaluator,
                               long long maxSamples = kMaxSlotSamples, bool reliable = false);

}  // namespace qv
