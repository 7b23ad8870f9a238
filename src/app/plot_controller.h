#pragma once

// The Plot action: validates and stores the window, locks the main window except the Plot
// button (whose caption offers the cancel), clears the plot and redraws the axes, then draws
// every ticked row one after the other. A second click while the run goes on (the click arrives
// through the run's own yields) cancels it. PlottingActive lives here.

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "app/function_rows.h"
#include "view/plotter.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace qv {

class EventPump;
class Evaluator;
class InterfaceLock;
class PromptLine;
class ViewWindowFields;
struct SurfaceStack;

class PlotController : public QObject {
    Q_OBJECT
public:
    // Filled by name (designated initializers): two members share a callback type.
    struct Parts {
        ViewWindowFields& fields;
        FunctionRows& rows;
        const FunctionRows::Settings& settings;
        InterfaceLock& lock;
        PromptLine& prompt;
        QLineEdit* promptBox;  // the PromptLine's box
        QPushButton* plotButton;
        QWidget* pointerOwner;  // the main window: a busy pointer while a slot is drawn
        SurfaceStack& surfaces;
        Evaluator& evaluator;
        EventPump& pump;
        std::function<void()> drawAxes;    // picAxes for the current window and grid settings
        std::function<void()> composeNow;  // picDisplay brought up to date at once
    };

    explicit PlotController(Parts parts, QObject* parent = nullptr);

    // The Plot action: a plot run, or the cancel of the running one.
    void Plot();

    // The replot that ends a zoom or pan drag: every ticked row drawn over picPlot as the drag
    // left it, with the graph left enabled so that a new press cancels the run.
    void ReplotAfterDrag();

    // A frame of a parameter's new value: picPlot cleared and every ticked row drawn at once,
    // without yielding, for the current window. The rows' curves are kept from frame to frame
    // and only take the new values (a row whose text or mode changed is compiled again). Nothing
    // is drawn while a plot run goes on.
    void DrawParameterFrame();

    bool plottingActive() const { return plottingActive_; }
    // View > Reliable Curves: the next runs draw curves from enclosures.
    void SetReliable(bool on) { reliable_ = on; }
    // A run in progress stops at its next point (a press that starts a drag); caption "Plot".
    void StopPlotting();

signals:
    // A Plot has ended (run through, cancelled or refused): the graph may show something new.
    void plotted();

private:
    void RunSlots();
    // Every ticked row drawn in turn, each under "Plotting..." and the busy pointer; with
    // `untilStopped` no row starts once the run has been stopped.
    void PlotTickedRows(bool untilStopped);
    // One ticked row drawn with the current window.
    PlotSlotResult DrawRow(int slot);
    // What the PromptLine, the row and the pointer show after a row has been drawn: a syntax
    // error on the PromptLine and in the row.
    void ReportRow(int slot, const PlotSlotResult& result);
    void ReportSyntaxError(int slot, const PlotSlotResult& result);
    // Tells of a slot cut at the sample limit, or of a relation's undecided pixels, once the run
    // has ended, unless an error is shown.
    void ReportCutSlot();

    // A row's curve as the last parameter frame compiled it.
    struct KeptCurve {
        std::string fText, yText;
        PlotMode mode = PlotMode::Rectangular;
        CompiledCurve curve;
        bool made = false;
    };
    CompiledCurve& CurveOf(int slot, const FunctionSlot& row);

    Parts parts_;
    std::array<KeptCurve, kSlotCount> kept_;
    bool plottingActive_ = false;
    int cutSlot_ = -1;         // the last slot of the run cut at the sample limit
    bool errorShown_ = false;  // a syntax error of the run is on the PromptLine
    bool reliable_ = false;
    std::string undecided_;  // the last relation's undecided pixels, told after the run
};

}  // namespace qv
