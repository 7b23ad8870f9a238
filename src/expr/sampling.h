#pragma once

// Where the curve of a slot lies at parameter q: x in rectangular mode, the angle a (radians) in
// polar mode, t in parametric mode. The texts are translated anew on every call; the
// evaluator's cache of compiled expressions keeps that cheap.

#include <string_view>

#include "expr/evaluator.h"
#include "expr/slot_settings.h"
#include "expr/translator.h"

namespace qv {

// `fText` is the slot's F text (or X(t)), `yText` its Y text (read in parametric mode only).
// An empty text gives (0, 0) with class 0. In parametric mode a syntax error in either text gives
// class 2, otherwise a domain error in either gives class 1. The enabled flag and the domain are
// the caller's business.
SlotPoint SampleSlot(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q);

}  // namespace qv
