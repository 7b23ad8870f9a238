#pragma once

// The numerical derivative of a slot's curve at a parameter, as the text the slope, tangent and
// normal commands show and the derivative plot reads back. Window-free, so the command line can
// share it.

#include <string>
#include <string_view>

#include "expr/evaluator.h"
#include "expr/translator.h"

namespace qv {

// The difference step: rectangular and polar slots look h/2 either side, parametric ones h.
inline constexpr double kSlopeStep = 1e-5;

inline constexpr std::string_view kSlopeDoesNotExist = "DNE";
inline constexpr std::string_view kSlopeInfinite = "Infinite";

// The slope dy/dx at q written with "0.0000000", or "DNE" (no slope there), "Infinite" (the curve
// is vertical there), or "" (the F text, or in parametric mode the Y text, is empty, or the mode
// is unknown). `fText` is the F text (X(t) in parametric mode), `yText` the Y text.
std::string SlopeAt(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q);

// The number a slope text stands for; "DNE" and "Infinite" read as 0.
double SlopeTextValue(std::string_view slope);

}  // namespace qv
