#pragma once

// The PlotMode of a FunctionSlot: the variable letter of its texts and how a parameter becomes a
// point of its curve.

namespace qv {

// The values are the numbers a document stores. A document may hold any whole number there, and
// such a mode is kept as read (it changes nothing and draws nothing), so a PlotMode is not always
// one of the three names: code that acts on a mode tests for the names it knows.
enum class PlotMode : int {
    Rectangular = 1,  // F(x)
    Polar = 2,        // r(a)
    Parametric = 3,   // X(t), Y(t)
    // A comparison of two sides in x and y, drawn as the set of points where it holds. Older
    // versions keep such a slot as read and draw nothing; it is not one of the curve modes
    // below, which have a parameter and domain keys.
    Relation = 4,
};

inline constexpr PlotMode kPlotModes[] = {PlotMode::Rectangular, PlotMode::Polar, PlotMode::Parametric};

constexpr bool IsKnownPlotMode(PlotMode mode) {
    return mode == PlotMode::Rectangular || mode == PlotMode::Polar || mode == PlotMode::Parametric;
}

// Only where a mode crosses into or out of a stored or typed number: the document's keys and
// values, and the command line's --mode.
constexpr int PlotModeNumber(PlotMode mode) { return static_cast<int>(mode); }
constexpr PlotMode PlotModeFromNumber(int number) { return static_cast<PlotMode>(number); }

}  // namespace qv
