#pragma once

// The numerical derivative of a slot's curve at a parameter, as the text the slope, tangent and
// normal commands show and the derivative plot reads back. Window-free, so the command line can
// share it.

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/compiled_curve.h"
#include "expr/evaluator.h"
#include "expr/translator.h"

namespace qv {

// The difference step: rectangular and polar slots look h/2 either side, parametric ones h.
inline constexpr double kSlopeStep = 1e-5;

inline constexpr std::string_view kSlopeDoesNotExist = "DNE";
inline constexpr std::string_view kSlopeInfinite = "Infinite";

// The slope dy/dx of a curve at a parameter, as a number until it is shown.
struct Slope {
    enum class Kind : std::uint8_t {
        None,          // nothing to differentiate: an empty text or an unknown mode
        Value,         // `value`
        DoesNotExist,  // no slope there
        Infinite,      // the curve is vertical there
    };
    Kind kind = Kind::None;
    // The slope as it is shown: rounded to the 7 decimals of its text. 0 unless kind is Value.
    double value = 0.0;
    // The difference quotient itself, which the text is written from.
    double quotient = 0.0;

    bool exists() const { return kind == Kind::Value; }
};

Slope SlopeOf(CompiledCurve& curve, double q);

// The slope as the prompt line and the command line show it: written with "0.0000000", or
// "DNE", "Infinite", or "" for None.
std::string SlopeText(const Slope& slope);

// SlopeText(SlopeOf(curve, q)). `fText` is the F text (X(t) in parametric mode), `yText` the Y
// text.
std::string SlopeAt(CompiledCurve& curve, double q);
// The same for texts compiled for this one slope.
std::string SlopeAt(Evaluator& evaluator, PlotMode mode, std::string_view fText, std::string_view yText, double q);

// The number a slope text stands for; "DNE" and "Infinite" read as 0.
double SlopeTextValue(std::string_view slope);

}  // namespace qv
