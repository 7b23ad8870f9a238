/*
 * Answers what Navigation and the tool session ask of the main window by reaching into the Parts
 * it holds, and wires the Calculus menu actions to tool functions that run on session_. Members
 * are built in declaration order: p_ and state_ exist before navigation_ and session_ take
 * references to them, and trace_ is last. The graph widget gets navigation_ and a describer that
 * reads the rows afresh each time it is asked. While state_ shows a tool waiting, key presses on
 * the window or the prompt box are forwarded to the graph.
 */
#include "app/graph_commands.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/function_rows.h"
#include "app/graph_description.h"
#include "app/graph_widget.h"
#include "app/interface_lock.h"
#include "app/main_menu.h"
#include "app/plot_controller.h"
#include "app/view_window_fields.h"
#include "expr/number_text.h"
#include "tools/derived_plot_tools.h"
#include "tools/length_tool.h"
#include "tools/polar_area_tool.h"
#include "tools/prompt_line.h"
#include "tools/rect_search_tools.h"
#include "tools/rect_sum_tools.h"
#include "tools/slope_tools.h"

namespace qv {

namespace {

// PointerShape::Default, and any value not listed, falls through to the arrow.
Qt::CursorShape CursorOf(PointerShape shape) {
    switch (shape) {
        case PointerShape::ZoomNeSw: return Qt::SizeBDiagCursor;
        case PointerShape::ZoomNS: return Qt::SizeVerCursor;
        case PointerShape::ZoomNwSe: return Qt::SizeFDiagCursor;
        case PointerShape::ZoomWE: return Qt::SizeHorCursor;
        case PointerShape::Pan: return Qt::SizeAllCursor;
        case PointerShape::Hidden: return Qt::BlankCursor;
        case PointerShape::Default: break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

// The session gets its own IniFile built from the settings file's path.
GraphCommands::GraphCommands(Parts parts, const MainMenu& menu, QObject* parent)
    : QObject(parent),
      p_(std::move(parts)),
      navigation_(*this, p_.surfaces, state_),
      session_({*this, p_.prompt, p_.surfaces, p_.pump, p_.evaluator, IniFile(p_.settingsFile), state_}) {
    p_.graph.SetNavigation(&navigation_);
    // The describer builds the four FunctionSlot values through Slot at each call, so the
    // description reflects the current rows and window.
    p_.graph.SetDescriber([this] {
        std::array<FunctionSlot, 4> rows;
        for (int slot = 0; slot < 4; ++slot) rows[static_cast<std::size_t>(slot)] = Slot(slot);
        return DescribeGraph(Window(), rows);
    });
    // Both filters feed eventFilter, which forwards key presses while a tool waits.
    p_.window.installEventFilter(this);
    p_.promptBox.installEventFilter(this);
    // Navigation is told to rest before the fields store a window.
    connect(&p_.fields, &ViewWindowFields::aboutToStore, this, [this] { navigation_.Rest(); });
    const std::pair<QAction*, SlopeCommand> commands[] = {
        {menu.slope, SlopeCommand::Slope}, {menu.tangent, SlopeCommand::Tangent}, {menu.normal, SlopeCommand::Normal}};
    for (const auto& [action, command] : commands) {
        // C++17 lambdas cannot capture a structured binding, hence the init-capture copying
        // command.
        connect(action, &QAction::triggered, this, [this, command = command] { RunSlopeCommand(session_, command); });
        action->setEnabled(true);
    }
    // Captureless lambdas convert to plain function pointers, which lets the signed and unsigned
    // sums share this table with the named tool functions.
    const std::pair<QAction*, void (*)(ToolSession&)> sumTools[] = {
        {menu.rectInteg, [](ToolSession& s) { RunRectangularSum(s, TrapezoidKind::Signed); }},
        {menu.rectArea, [](ToolSession& s) { RunRectangularSum(s, TrapezoidKind::Unsigned); }},
        {menu.polarArea, RunPolarArea},
        {menu.length, RunLength},
        {menu.plotSlope, RunDerivativePlot},
        {menu.plotIntegral, RunIntegralPlot}};
    for (const auto& [action, run] : sumTools) {
        connect(action, &QAction::triggered, this, [this, run = run] { run(session_); });
        action->setEnabled(true);
    }
    const std::pair<QAction*, RectSearch> searches[] = {
        {menu.rectZero, RectSearch::Zero}, {menu.rectMin, RectSearch::Minimum}, {menu.rectMax, RectSearch::Maximum}};
    for (const auto& [action, search] : searches) {
        connect(action, &QAction::triggered, this,
                [this, search = search] { RunRectSearch(session_, search); });
        action->setEnabled(true);
    }
    connect(menu.rectIntersect, &QAction::triggered, this, [this] { RunRectIntersection(session_); });
    menu.rectIntersect->setEnabled(true);
    // The shortcut T belongs to the graph: the menu is not where the focus is when it is typed.
    p_.graph.addAction(menu.trace);
    // The listener only re-emits each traced point as the tracedPointChanged signal.
    trace_.SetListener([this](int slot, double q, const SlotPoint& point) { emit tracedPointChanged(slot, q, point); });
    connect(menu.trace, &QAction::triggered, this, [this] {
        // A trace starts only when no tool is waiting; T pressed during another tool does nothing.
        if (!state_.active) trace_.Run(session_);
    });
    menu.trace->setEnabled(true);
}

// A key the focused control did not take reaches the window; the PromptLine is read-only and
// would drop typed text. Tab still moves the focus.
bool GraphCommands::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets every other event, and every key press while no tool waits, through
    // unchanged.
    if (!state_.active || event->type() != QEvent::KeyPress) return false;
    if (watched != &p_.window && watched != &p_.promptBox) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Tab and Backtab are let through so the focus can still move.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    // HandleKey's answer decides whether the key is eaten before the focused control sees it.
    return p_.graph.HandleKey(*key);
}

ViewWindow GraphCommands::Window() const { return p_.fields.window(); }

void GraphCommands::SetGraphPointer(PointerShape shape) { p_.graph.setCursor(CursorOf(shape)); }

bool GraphCommands::IsActiveWindow() const { return QApplication::activeWindow() == &p_.window; }

FunctionSlot GraphCommands::Slot(int slot) const {
    // Aggregate order is F text, Y text, settings, enabled tick.
    return {p_.rows.fText(slot), p_.rows.yText(slot), p_.settings[slot], p_.rows.checked(slot)};
}

// Only the F box is marked by this path.
void GraphCommands::MarkSlotSyntaxError(int slot) { p_.rows.MarkSyntaxError(slot, false); }

void GraphCommands::SetInterfaceEnabled(bool controls, bool graph, bool plotButton) {
    p_.lock.SetInterfaceEnabled(controls, graph, plotButton);
}

// The qualified name calls the free function qv::ConfineCursor; an unqualified call would resolve
// to this member and recurse.
void GraphCommands::ConfineCursor() { qv::ConfineCursor(*this); }

void GraphCommands::FocusGraph() { p_.graph.setFocus(); }

bool GraphCommands::SquareUnitsLocked() const { return p_.fields.squareLocked(); }

// The four current texts are copied and only first and first + 1 replaced, so the maximum's field
// must follow the minimum's and first must stay within 0..2; all four are then set together.
void GraphCommands::ShowLimits(int first, double min, double max) {
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = p_.fieldEdits[i]->text();
    texts[first] = QString::fromStdString(StandardText(min));
    texts[first + 1] = QString::fromStdString(StandardText(max));
    p_.fields.SetTexts(texts);
}

void GraphCommands::ShowXLimits(double min, double max) { ShowLimits(ViewWindowFields::Xmin, min, max); }

void GraphCommands::ShowYLimits(double min, double max) { ShowLimits(ViewWindowFields::Ymin, min, max); }

void GraphCommands::StoreWindow() {
    p_.fields.StoreWindow();
    // windowStored follows the store, so listeners see the stored window.
    emit windowStored();
}

void GraphCommands::RedrawAxes() { p_.redrawAxes(); }

void GraphCommands::ReportInvalidWindow() { p_.prompt.Show("Invalid Window", PromptBackground::Error); }

void GraphCommands::StopPlotting() { p_.plotter.StopPlotting(); }

void GraphCommands::ReplotEnabledSlots() { p_.plotter.ReplotAfterDrag(); }

ScreenPoint GraphCommands::CursorPos() const {
    // QCursor::pos is in global screen coordinates.
    const QPoint pos = QCursor::pos();
    return {pos.x(), pos.y()};
}

// Putting the pointer where it already is would only cost a round trip to the window system.
void GraphCommands::SetCursorPos(ScreenPoint p) {
    if (CursorPos() == p) return;
    QCursor::setPos(p.x, p.y);
}

ScreenRect GraphCommands::GraphOnScreen() const {
    // The widget's origin is mapped to global coordinates, so this rectangle is in the same space
    // as CursorPos and SetCursorPos.
    const QPoint origin = p_.graph.mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), p_.graph.width(), p_.graph.height()};
}

}  // namespace qv
