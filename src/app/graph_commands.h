#pragma once

// The main window's side of the graph's mouse navigation and of the calculus tools: it answers
// what Navigation and the tool session ask of the window (fields, rows, lock, plotter, pointer)
// and connects the tool commands of the Calculus menu. While a tool waits, the keys typed
// anywhere in the window go to it.

#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "expr/slot_settings.h"
#include "tools/rect_search_tools.h"
#include "tools/tool_host.h"
#include "tools/tool_session.h"
#include "tools/trace_tool.h"
#include "view/navigation.h"

class QLineEdit;

namespace qv {

class FunctionRows;
class GraphWidget;
class InterfaceLock;
class PlotController;
class PromptLine;
class ViewWindowFields;
struct MainMenu;

class GraphCommands : public QObject, public ToolHost, public NavigationHost, public CursorAccess {
    Q_OBJECT
public:
    // Filled by name (designated initializers): several members share a type.
    struct Parts {
        QWidget& window;  // the main window
        GraphWidget& graph;
        ViewWindowFields& fields;
        std::array<QLineEdit*, 4> fieldEdits;
        FunctionRows& rows;
        const std::array<SlotSettings, 4>& settings;
        InterfaceLock& lock;
        PlotController& plotter;
        PromptLine& prompt;
        QWidget& promptBox;  // the PromptLine's line edit
        SurfaceStack& surfaces;
        EventPump& pump;
        Evaluator& evaluator;
        std::string settingsFile;
        std::function<void()> redrawAxes;  // DrawAxes for the current window, then composed
    };

    GraphCommands(Parts parts, const MainMenu& menu, QObject* parent = nullptr);

    Navigation& navigation() { return navigation_; }
    ToolSession& session() { return session_; }
    const PromptState& promptState() const { return state_; }

    // While Calculus > Trace runs, its dot moves to parameter q of the traced slot (a table row
    // chosen, say); false when no trace runs.
    bool MoveTraceTo(double q) { return trace_.MoveTo(q); }
    bool traceRunning() const { return trace_.running(); }

    // Shared by ToolHost and NavigationHost.
    ViewWindow Window() const override;
    void SetGraphPointer(PointerShape shape) override;
    bool IsActiveWindow() const override;

    // ToolHost
    FunctionSlot Slot(int slot) const override;
    void MarkSlotSyntaxError(int slot) override;
    void SetInterfaceEnabled(bool controls, bool graph, bool plotButton) override;
    void ConfineCursor() override;

    // NavigationHost
    void FocusGraph() override;
    bool SquareUnitsLocked() const override;
    void ShowXLimits(double min, double max) override;
    void ShowYLimits(double min, double max) override;
    void StoreWindow() override;
    void RedrawAxes() override;
    void ReportInvalidWindow() override;
    void StopPlotting() override;
    void ReplotEnabledSlots() override;

    // CursorAccess
    ScreenPoint CursorPos() const override;
    void SetCursorPos(ScreenPoint p) override;
    ScreenRect GraphOnScreen() const override;

protected:
    // While a tool waits, keys typed anywhere in the main window answer it, as if typed into the
    // graph: Esc always cancels, and a reader who has tabbed to the PromptLine can type there.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The window of a drag or of wheel and key steps is stored: that change is complete.
    void windowStored();
    // Calculus > Trace showed a point: the slot, the parameter and the point there (its
    // errorClass says whether the curve has a value).
    void tracedPointChanged(int slot, double q, const qv::SlotPoint& point);

private:
    void ShowLimits(int first, double min, double max);

    Parts p_;
    PromptState state_;
    Navigation navigation_;
    ToolSession session_;
    Trace trace_;
};

}  // namespace qv
