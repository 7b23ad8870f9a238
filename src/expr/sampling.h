#pragma once

// Where the curve of a slot lies at parameter q: x in rectangular mode, the angle a (radians) in
// polar mode, t in parametric mode. Callers that sample a slot more than once hold its
// CompiledCurve and ask it; this form translates and compiles the texts for one point.

#include <string_view>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/slot_settings.h"

namespace qv {

// `fText` is the slot's F text (or X(t)), `yText` its Y text (read in parametric mode only);
// the point CompiledCurve::At gives.
SlotPoint SampleSlot(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q);

// The point of a compiled slot.
inline SlotPoint SampleSlot(CompiledCurve& curve, double q) { return curve.At(q); }

}  // namespace qv
