/*
 * Reads a project's view window, grid, check marks and function slots from an IniFile into a
 * ProjectScene. It paints that scene onto a Surface, axes first and the enabled slots over them.
 * Painting runs without a window, so the plotter gets a pump whose yields only count and never
 * process events.
 */
#include "app/project_scene.h"

#include "app/working_file_loader.h"
#include "document/slot_document.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "expr/translator.h"
#include "view/event_pump.h"
#include "view/surface.h"

namespace qv {

namespace wf = working_file;

namespace {

// Nothing to yield to: no window waits for events while a picture is painted.
class NoYield : public EventPump {
public:
    void yieldBusy() override { countYield(); }
    void yieldWaiting() override { countYield(); }
};

double StoredLimit(const IniFile& file, const IniKey& key) { return ReadLeadingNumber(file.readText(key)); }

}  // namespace

ProjectScene ReadProjectScene(const IniFile& file, Evaluator& evaluator) {
    ProjectScene scene;
    scene.window = {StoredLimit(file, wf::kXmin), StoredLimit(file, wf::kXmax), StoredLimit(file, wf::kYmin),
                    StoredLimit(file, wf::kYmax)};
    scene.grid = ReadGridSettings(file);
    scene.menu = {file.readFlag(wf::kRectGrid), file.readFlag(wf::kPolarGrid), file.readFlag(wf::kSquareUnits)};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        scene.functions[static_cast<std::size_t>(slot)] = ReadFunctionSlot(file, slot, evaluator);
    }
    return scene;
}

ScenePainted PaintProjectScene(Surface& surface, const ProjectScene& scene, Evaluator& evaluator, long long maxSamples,
                               bool reliable) {
    const ViewWindow window =
        scene.menu.squareUnits ? SquareWindow(scene.window, surface.Width(), surface.Height()) : scene.window;
    DrawAxes(surface, window, scene.grid, scene.menu, evaluator);
    // The mask pen is set after DrawAxes, so it applies to the curves only.
    surface.drawMode = DrawMode::MaskPen;
    NoYield pump;
    const bool active = true;
    ScenePainted painted;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const FunctionSlot& s = scene.functions[static_cast<std::size_t>(slot)];
        if (!s.enabled) continue;
        const PlotSlotResult result = PlotSlot(s, {surface, window, evaluator, pump, active, reliable}, maxSamples);
        // Slot index 0 to 3 becomes the digit '1' to '4'; syntax errors in slot indices 1 and 3
        // read "24".
        const char digit = static_cast<char>('1' + slot);
        if (result.outcome == PlotSlotResult::Outcome::SyntaxError) painted.syntaxErrors += digit;
        if (result.outcome == PlotSlotResult::Outcome::Cut) painted.cut += digit;
    }
    return painted;
}

}  // namespace qv
